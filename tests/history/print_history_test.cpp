// The print history's store, run as one suite on SQLite and on a private PostgreSQL server.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>
#include <barrier>
#include <thread>

#include "history/history_schema.h"
#include "history/print_guard.h"
#include "history/print_history.h"
#include "platform/error.h"
#include "registered/office_book.h"
#include "slip/slip_json.h"
#include "slip/slip_rows.h"
#include "support/private_postgres.h"

namespace zelvora {
namespace {

// The parameter of the suite. SetUp turns it into a location, and from there on a test body asks
// for it again only where the two databases need different SQL or where roles and server
// connections are tested.
enum class Backend { Sqlite, Postgres };

// Builds a slip whose payee is the account, since CheckBox1 is set. The account is cut at its
// hyphens, so "00120-3-12345" fills Ekouza1 with "00120", Ekouza2 with "3" and Ekouza3 with
// "12345"; value() gives an empty string for a part that is not there instead of failing. Without
// a subscriber, Ekanyu still holds one empty line.
SlipRecord Slip(const QString& account, const QString& amount, const QString& subscriber = {}) {
    SlipRecord slip;
    slip.CheckBox1 = true;
    const QStringList parts = account.split(QLatin1Char('-'));
    slip.Ekouza1 = parts.value(0);
    slip.Ekouza2 = parts.value(1);
    slip.Ekouza3 = parts.value(2);
    slip.Ekanyu = {subscriber};
    slip.CheckBox2 = true;
    slip.SEkingaku = amount;
    return slip;
}

// The positions are left at their defaults, so the JSON expected of an entry has to be built with
// PrintPositions{} too. Tests use the output name mainly as a label to tell which recorded print
// was found.
PrintedSlip Printed(const SlipRecord& slip, const QString& output = QStringLiteral("Office"),
                    int copies = 1) {
    return {slip, PrintPositions{}, output, copies};
}

// Reads an ISO time. The callers end theirs in "Z", which makes the result UTC, so the expected
// times do not depend on the zone of the machine.
QDateTime At(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Joins both threads; a failure in either fails the test, with its message.
void JoinReportingFailures(std::thread (&threads)[2], std::exception_ptr (&failures)[2]) {
    // Both threads are joined before either failure is looked at: the join is what makes it sound
    // to read the exception a thread stored, and a std::thread destroyed while still joinable
    // would end the whole program.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::exception_ptr& failure : failures) {
        try {
            // A thread that ended normally leaves its pointer null, and rethrowing a null
            // exception_ptr is undefined, hence the check.
            if (failure) {
                std::rethrow_exception(failure);
            }
        } catch (const Error& error) {
            ADD_FAILURE() << error.message().toStdString();
        }
    }
}

// Gives each test a history of its own, which the tests rely on when they count every entry in it.
// No table exists when a body starts: the first PrintHistory opened on location_ makes them, so a
// test that wants to prepare the tables by raw SQL first opens and closes one.
class PrintHistoryTest : public testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres) {
            const QString failure = PrivatePostgres::Start();
            if (!failure.isEmpty()) {
                // A skip in SetUp returns here and the test body is not run, so no test sees a
                // location_ that was left unset.
                GTEST_SKIP() << "the private PostgreSQL server cannot start: "
                             << failure.toStdString();
            }
            setting_ = PrivatePostgres::NewDatabaseUrl();
        } else {
            // The directory exists but the file does not yet; opening the history creates it.
            setting_ = dir_.filePath(QStringLiteral("history.sqlite3"));
        }
        location_ = SettingLocation(setting_);
    }

    // A connection of the test's own, beside the program's.
    template <typename Use>
    void WithConnection(Use use, const QString& database = {}) {
        // The name is fixed, so uses of this helper must follow one another and never nest: adding
        // a connection under a name already taken replaces the earlier one.
        const QString name = QStringLiteral("test-raw");
        {
            // The handle lives in an inner block because Qt wants every QSqlDatabase and query of
            // a connection gone before removeDatabase is called; otherwise it warns that the
            // connection is still in use and the queries stop working.
            QSqlDatabase db = QSqlDatabase::addDatabase(
                GetParam() == Backend::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
                name);
            // SQLite is given the file. PostgreSQL is given the history's own database unless the
            // caller names another, which is needed when the history's database is itself made to
            // refuse connections. The host, port and user set below mean nothing to the SQLite
            // driver.
            db.setDatabaseName(GetParam() == Backend::Sqlite ? location_.file
                               : database.isEmpty()          ? location_.database
                                                             : database);
            db.setHostName(location_.host);
            db.setPort(location_.port);
            db.setUserName(location_.user);
            // A fatal assertion only returns from the function it stands in. Here that is the
            // helper, and inside a callback it is the lambda, so the test body carries on after
            // either and fails at its end.
            ASSERT_TRUE(db.open());
            use(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // Removed with the fixture. The histories are locals of the test bodies, so they have closed
    // the SQLite file before the directory is deleted.
    QTemporaryDir dir_;
    // Kept beside the parsed location because a separate program started by a test has to be given
    // the setting as text.
    QString setting_;  // the location as the user sets it
    // What setting_ parses to. Tests that log in as another role copy it and change only the user.
    HistoryLocation location_;
};

TEST_P(PrintHistoryTest, RecordsEachSlipOfAJobWithWhereWhenAndWhat) {
    SlipRecord first = Slip(QStringLiteral("00120-3-11111"), QStringLiteral("1000"),
                            QStringLiteral("株式会社ゼルヴォラ"));
    first.Maddres = {QStringLiteral("東京都千代田区"), QStringLiteral("1-1")};
    PrintHistory history(location_);
    // Two slips in one job share one time, so their order in a search cannot come from the time
    // alone. The jobs are also recorded out of order, the oldest last, so that the time of
    // printing and not the order of recording must decide.
    history.Record({Printed(first, QStringLiteral("/tmp/a.pdf"), 3),
                    Printed(Slip(QStringLiteral("00120-3-22222"), QStringLiteral("2000")))},
                   At("2026-12-16T01:32:00Z"));
    history.Record({Printed(Slip(QStringLiteral("00120-3-33333"), QStringLiteral("3000")))},
                   At("2026-12-16T02:00:00Z"));
    // An empty job is accepted and leaves no entry: the total below is 2 + 1 + 0 + 1 = 4.
    history.Record({}, At("2026-12-16T03:00:00Z"));
    // A slip that names no payee and no amount is a print all the same.
    history.Record({Printed(SlipRecord{})}, At("2026-12-15T00:00:00Z"));

    const std::vector<HistoryEntry> entries = history.Search({});
    ASSERT_EQ(entries.size(), 4u);
    // Newest first; within a job, the later slip first.
    EXPECT_EQ(entries[0].slip.value(QStringLiteral("Ekouza3")).toString(), QStringLiteral("33333"));
    EXPECT_EQ(entries[1].slip.value(QStringLiteral("Ekouza3")).toString(), QStringLiteral("22222"));
    // Of the two slips of the 01:32 job the second is listed first, so the first slip, with its
    // three copies and its own output, is at index 2.
    const HistoryEntry& entry = entries[2];
    EXPECT_EQ(entry.printedAt, At("2026-12-16T01:32:00Z"));
    // Checked apart from the time itself, because two QDateTime values are equal when they name
    // the same instant, whatever zone each is expressed in.
    EXPECT_EQ(entry.printedAt.timeSpec(), Qt::UTC);
    EXPECT_EQ(entry.output, QStringLiteral("/tmp/a.pdf"));
    EXPECT_EQ(entry.copies, 3);
    EXPECT_EQ(entry.version, QStringLiteral(ZELVORA_VERSION));
    // The slip as `zelvora-cli show` gives it, and read back whole.
    EXPECT_EQ(entry.slip, SlipJson(first, PrintPositions{}));
    // The JSON comparison above shows what is stored; this one shows that nothing of the slip is
    // lost on the way back.
    EXPECT_EQ(SlipFromJson(entry.slip), first);

    // Another program opening the same history sees the same.
    PrintHistory again(location_);
    // The first history is still open here, so this also shows that a second connection can open
    // and read beside it.
    EXPECT_EQ(again.Search({}).size(), 4u);
}

TEST_P(PrintHistoryTest, GuardFindsTheLatestPrintToTheSamePayeeOfTheSameAmount) {
    PrintHistory history(location_);
    // CheckBox1 is not set here, so the payee key is built from the name and postal code instead
    // of the account.
    SlipRecord toRecipient;
    toRecipient.Ename = QStringLiteral("山田 太郎");
    toRecipient.Ezip = QStringLiteral("100-0001");
    toRecipient.SEkingaku = QStringLiteral("5000");
    // The same payee and amount are recorded twice, in October and in December. A look-up from
    // September has both in its window and must give the later one, "Second".
    history.Record({Printed(Slip(QStringLiteral("00120-3-12345"), QStringLiteral("5000")),
                            QStringLiteral("First"))},
                   At("2026-10-01T00:00:00Z"));
    history.Record({Printed(Slip(QStringLiteral("00120-3-12345"), QStringLiteral("5000")),
                            QStringLiteral("Second")),
                    Printed(toRecipient, QStringLiteral("Recipient"))},
                   At("2026-12-01T00:00:00Z"));

    // Differs from the recorded slip only in a wide blank and a full-width postal code without its
    // hyphen. Both are reduced to the same key, 山田太郎 with 1000001, so the look-up must still
    // match; the slip after it ends in 1000002 and must not.
    SlipRecord sameRecipient = toRecipient;
    sameRecipient.Ename = QStringLiteral("山田　太郎");
    sameRecipient.Ezip = QStringLiteral("１０００００１");
    SlipRecord otherZip = toRecipient;
    otherZip.Ezip = QStringLiteral("100-0002");
    const struct {
        const char* name;
        SlipRecord slip;
        QDateTime since;
        const char* found;  // the output of the entry found, nullptr for none
    } cases[] = {
        {"same account and amount", Slip(QStringLiteral("00120-3-12345"), QStringLiteral("5000")),
         At("2026-09-01T00:00:00Z"), "Second"},
        {"written in full width",
         Slip(QStringLiteral("００１２０-３-１２３４５"), QStringLiteral("５０００")),
         At("2026-09-01T00:00:00Z"), "Second"},
        {"only the older print in the window",
         Slip(QStringLiteral("00120-3-12345"), QStringLiteral("5000")), At("2026-12-01T00:00:01Z"),
         nullptr},
        {"since is inclusive", Slip(QStringLiteral("00120-3-12345"), QStringLiteral("5000")),
         At("2026-12-01T00:00:00Z"), "Second"},
        {"another amount", Slip(QStringLiteral("00120-3-12345"), QStringLiteral("5001")),
         At("2026-09-01T00:00:00Z"), nullptr},
        {"another account", Slip(QStringLiteral("00120-3-12346"), QStringLiteral("5000")),
         At("2026-09-01T00:00:00Z"), nullptr},
        {"the recipient, blanks and widths aside", sameRecipient, At("2026-09-01T00:00:00Z"),
         "Recipient"},
        {"the recipient at another postal code", otherZip, At("2026-09-01T00:00:00Z"), nullptr},
        {"a slip that names nobody", SlipRecord{}, At("2026-09-01T00:00:00Z"), nullptr},
    };
    // The window boundary is tried on both sides of the December print: a start at exactly its
    // time finds it, a start one second later finds nothing. The empty slip has an empty payee key
    // and must match nothing, though prints lie in its window.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<HistoryEntry> earlier = history.FindEarlier(c.slip, c.since);
        if (c.found == nullptr) {
            EXPECT_FALSE(earlier.has_value());
        } else {
            ASSERT_TRUE(earlier.has_value());
            EXPECT_EQ(earlier->output, QString::fromUtf8(c.found));
            // One time serves all the cases, because both outputs that can be found, "Second" and
            // "Recipient", belong to the December job.
            EXPECT_EQ(earlier->printedAt, At("2026-12-01T00:00:00Z"));
        }
    }
    // Pins the default window to 90 days: from 1 October to 30 December is 30 days left of
    // October, 30 of November and 30 of December. The time of day is kept.
    EXPECT_EQ(GuardSince(kDefaultGuardDays, At("2026-12-30T10:00:00Z")),
              At("2026-10-01T10:00:00Z"));
}

TEST_P(PrintHistoryTest, SearchKeepsTextAndLocalDatesAndPages) {
    PrintHistory history(location_);
    SlipRecord recipient;
    // The name holds a percent sign, an underscore and one backslash (written twice for C++), the
    // characters that have a meaning in an SQL LIKE pattern, so a search that does not escape them
    // gives wrong results below.
    recipient.Ename = QStringLiteral("Suzuki 100%_\\");
    recipient.Maddres = {QStringLiteral("大阪府大阪市")};
    recipient.SEkingaku = QStringLiteral("777");
    // Local days: the test runs in whatever zone the machine has.
    const QDateTime day1 = QDateTime(QDate(2026, 12, 1), QTime(23, 30)).toUTC();
    const QDateTime day2 = QDateTime(QDate(2026, 12, 2), QTime(0, 30)).toUTC();
    const QDateTime day3 = QDateTime(QDate(2026, 12, 3), QTime(12, 0)).toUTC();
    history.Record({Printed(Slip(QStringLiteral("00120-3-11111"), QStringLiteral("1000"),
                                 QStringLiteral("株式会社ゼルヴォラ")))},
                   day1);
    history.Record({Printed(recipient)}, day2);
    history.Record({Printed(Slip(QStringLiteral("00999-3-22222"), QStringLiteral("25000"),
                                 QStringLiteral("ゼルヴォラ商店")))},
                   day3);

    // Writes each entry found as one word, in the order found: the account's last part for the
    // account slips, the name for the recipient slip. The other of the two is empty in each, so
    // joining them is unambiguous.
    const auto accounts = [&history](const HistoryFilter& filter) {
        QStringList found;
        for (const HistoryEntry& entry : history.Search(filter)) {
            found << entry.slip.value(QStringLiteral("Ekouza3")).toString() +
                         entry.slip.value(QStringLiteral("Ename")).toString();
        }
        return found.join(QLatin1Char(','));
    };
    // A null date leaves that end of the range open.
    const QDate none;
    const struct {
        const char* name;
        HistoryFilter filter;
        const char* expected;
    } cases[] = {
        {"everything, newest first", {}, "22222,Suzuki 100%_\\,11111"},
        {"subscriber's name", {none, none, QStringLiteral("ゼルヴォラ")}, "22222,11111"},
        {"recipient's name in any case and width",
         {none, none, QStringLiteral("ＳＵＺＵＫＩ")},
         "Suzuki 100%_\\"},
        {"address", {none, none, QStringLiteral("大阪市")}, "Suzuki 100%_\\"},
        {"account number as written", {none, none, QStringLiteral("00999-3")}, "22222"},
        {"amount", {none, none, QStringLiteral("250")}, "22222"},
        {"wildcards are plain characters", {none, none, QStringLiteral("0%_\\")}, "Suzuki 100%_\\"},
        {"a wildcard that matches nothing as itself", {none, none, QStringLiteral("1_0")}, ""},
        {"nothing found", {none, none, QStringLiteral("存在しない")}, ""},
        {"since a local day", {QDate(2026, 12, 2), none, {}}, "22222,Suzuki 100%_\\"},
        {"until a local day, inclusive", {none, QDate(2026, 12, 2), {}}, "Suzuki 100%_\\,11111"},
        {"one day", {QDate(2026, 12, 1), QDate(2026, 12, 1), {}}, "11111"},
        {"dates and text", {QDate(2026, 12, 2), none, QStringLiteral("ゼルヴォラ")}, "22222"},
        {"first page", {none, none, {}, 2, 0}, "22222,Suzuki 100%_\\"},
        {"second page", {none, none, {}, 2, 2}, "11111"},
        {"offset without a limit", {none, none, {}, -1, 1}, "Suzuki 100%_\\,11111"},
    };
    // Text is matched anywhere in the searchable fields, so "250" finds the amount 25000. "1_0"
    // must find nothing: taken as a wildcard, the underscore would match the 1000 of the first
    // slip. A limit of 2 with offset 2 gives the third entry alone, and a limit of -1 means no
    // limit, so that an offset can be used by itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accounts(c.filter), QString::fromUtf8(c.expected));
    }
}

TEST_P(PrintHistoryTest, MigratesAFirstVersionDatabase) {
    const SlipRecord slip =
        Slip(QStringLiteral("00120-3-12345"), QStringLiteral("5000"), QStringLiteral("ゼルヴォラ"));
    // The old tables are made and filled by raw SQL before any PrintHistory opens the database,
    // since opening it is what migrates it.
    WithConnection([&](QSqlDatabase& db) {
        history::CreateFirstVersion(db);
        QSqlQuery insert(db);
        // These columns hold no payee key, amount key, search text or status. Whatever the guard
        // and the search need for this row, the migration has to work out from the slip's JSON or
        // fill in by default.
        insert.prepare(
            QStringLiteral("INSERT INTO prints (printed_at, output, copies, version, "
                           "slip) VALUES (?, ?, ?, ?, ?)"));
        // Times are stored as milliseconds since the epoch, so the raw row must use the same unit
        // to fall inside the window looked up below.
        insert.addBindValue(At("2026-12-01T00:00:00Z").toMSecsSinceEpoch());
        insert.addBindValue(QStringLiteral("Office"));
        insert.addBindValue(2);
        insert.addBindValue(QStringLiteral("1.1"));
        insert.addBindValue(QString::fromUtf8(
            QJsonDocument(SlipJson(slip, PrintPositions{})).toJson(QJsonDocument::Compact)));
        ASSERT_TRUE(insert.exec());
        EXPECT_EQ(history::SchemaVersion(db), 1);
    });

    PrintHistory history(location_);
    // Finding the old row by payee and amount shows that it got its keys, and the search by
    // subscriber further down that it got its text. A migration that only added columns would open
    // without error and leave old prints unseen by the guard.
    const std::optional<HistoryEntry> earlier =
        history.FindEarlier(slip, At("2026-11-01T00:00:00Z"));
    ASSERT_TRUE(earlier.has_value());
    EXPECT_EQ(earlier->version, QStringLiteral("1.1"));
    EXPECT_EQ(earlier->copies, 2);
    EXPECT_EQ(history.Search({QDate(), QDate(), QStringLiteral("ゼルヴォラ")}).size(), 1u);
    WithConnection(
        [](QSqlDatabase& db) { EXPECT_EQ(history::SchemaVersion(db), history::kSchemaVersion); });
}

// A later version that says this one can still write it is used as it is (one PC upgraded
// first); one that says this one cannot is refused before anything prints.
TEST_P(PrintHistoryTest, UsesALaterCompatibleVersionAndRefusesAnIncompatibleOne) {
    { PrintHistory history(location_); }
    // The boundary case: writable_from equals this program's own version, the highest value with
    // which it may still write.
    WithConnection([](QSqlDatabase& db) {
        QSqlQuery update(db);
        ASSERT_TRUE(
            update.exec(QStringLiteral("UPDATE schema_version SET version = 99, writable_from = %1")
                            .arg(history::kSchemaVersion)));
    });
    {
        // Opening is not enough: the record and the look-up show that the program really works on
        // tables marked with a higher version.
        PrintHistory history(location_);
        const SlipRecord slip = Slip(QStringLiteral("00120-3-12345"), QStringLiteral("5000"),
                                     QStringLiteral("ゼルヴォラ"));
        history.Record({{slip, {}, QStringLiteral("Office"), 1}});
        EXPECT_TRUE(history.FindEarlier(slip, At("2026-01-01T00:00:00Z")).has_value());
    }
    WithConnection([](QSqlDatabase& db) {
        EXPECT_EQ(history::SchemaVersion(db), 99);  // left as the later program made it
        QSqlQuery update(db);
        // Now 99 is required to write, more than this program's version. The version itself is
        // unchanged, so it is writable_from alone that decides between using and refusing the
        // history.
        ASSERT_TRUE(update.exec(QStringLiteral("UPDATE schema_version SET writable_from = 99")));
    });
    // Written as a try block and not as EXPECT_THROW because the message matters: it has to name
    // the location and tell the user that a newer version is needed.
    try {
        PrintHistory history(location_);
        FAIL() << "opened";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(location_.Describe()))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("新しい版")))
            << error.message().toStdString();
    }
}

TEST_P(PrintHistoryTest, AJobThatCannotBeRecordedWholeRecordsNothing) {
    { PrintHistory history(location_); }
    // The database refuses one slip of the job, as a full disk or a lost server would.
    WithConnection([this](QSqlDatabase& db) {
        // The trigger looks at the output name, so the test chooses which slip of a job fails. It
        // is made after the tables exist and before the history under test is opened.
        QSqlQuery query(db);
        if (GetParam() == Backend::Sqlite) {
            ASSERT_TRUE(query.exec(QStringLiteral(
                "CREATE TRIGGER refuse BEFORE INSERT ON prints WHEN NEW.output = 'refused' "
                "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")));
        } else {
            // PostgreSQL triggers call a function, so one is made first. RETURN NEW matters: a
            // BEFORE trigger that returns null makes the server skip the row silently, and the
            // accepted slips would vanish too.
            ASSERT_TRUE(query.exec(QStringLiteral(
                "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.output = 'refused' "
                "THEN RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$ "
                "LANGUAGE plpgsql")));
            ASSERT_TRUE(
                query.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON prints "
                                          "FOR EACH ROW EXECUTE FUNCTION refuse()")));
        }
    });
    PrintHistory history(location_);
    const SlipRecord slip = Slip(QStringLiteral("00120-3-12345"), QStringLiteral("5000"));
    try {
        // The first slip is acceptable and the second is refused, so by the time of the failure
        // one insert of the job may already have gone through and has to be undone.
        history.Record({Printed(slip), Printed(slip, QStringLiteral("refused"))});
        FAIL() << "recorded";
    } catch (const Error& error) {
        // The message begins with the program's own words and the location, and ends with what the
        // database said, so that the user learns both which history failed and why.
        EXPECT_TRUE(error.message().startsWith(
            QStringLiteral("印刷履歴 %1 に記録できません: ").arg(location_.Describe())))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("refused by the test")));
    }
    EXPECT_TRUE(history.Search({}).empty());
    // The connection goes on working after the failed job.
    history.Record({Printed(slip)});
    // Would fail if the broken job had left its transaction open, or if its first slip had stayed
    // and now counted beside this one.
    EXPECT_EQ(history.Search({}).size(), 1u);
}

// The guard's look-up is prepared once and run for every slip of a batch: between two look-ups it
// holds on to nothing, so that what another program records meanwhile is seen, and this one can
// still record.
TEST_P(PrintHistoryTest, GuardLookUpsLeaveTheHistoryFreeForWriters) {
    const SlipRecord first = Slip(QStringLiteral("00120-3-1"), QStringLiteral("1000"));
    const SlipRecord second = Slip(QStringLiteral("00120-3-2"), QStringLiteral("2000"));
    const QDateTime since = At("2026-01-01T00:00:00Z");
    PrintHistory guard(location_);
    guard.Record({Printed(first, QStringLiteral("Guard"))}, At("2026-12-01T00:00:00Z"));
    // Found, not found, found: the prepared query is run again after each kind of ending, and the
    // last run stops on a row. On SQLite a statement that still stands on a row keeps its read
    // transaction open, which is the state the steps below would run into.
    ASSERT_TRUE(guard.FindEarlier(first, since).has_value());
    ASSERT_FALSE(guard.FindEarlier(second, since).has_value());
    ASSERT_TRUE(guard.FindEarlier(first, since).has_value());

    // A temporary, so the other program's connection is closed again at the end of the statement
    // and only what the guard itself holds can be in the way afterwards.
    PrintHistory(location_).Record({Printed(second, QStringLiteral("Other"))},
                                   At("2026-12-02T00:00:00Z"));
    EXPECT_NO_THROW(guard.Record({Printed(first, QStringLiteral("Guard"))}));
    // The same look-up for this payee found nothing before, so a result shows that the query reads
    // the present state and not a view kept from its earlier run.
    const std::optional<HistoryEntry> seen = guard.FindEarlier(second, since);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->output, QStringLiteral("Other"));
    EXPECT_EQ(guard.Search({}).size(), 3u);
}

TEST_P(PrintHistoryTest, TwoWritersAtOnceLoseNothing) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "a std::thread that opened a connection crashes in Qt 6.4's MinGW build as "
                    "it ends (under Wine); the program itself starts no threads";
#endif
    constexpr int kJobs = 40;
    // Opening happens inside the thread for two reasons: a Qt database connection may only be used
    // in the thread that made it, and both writers then try to create the tables at the same time,
    // which is part of what is tested.
    const auto write = [this](const QString& output) {
        // Each writer opens its own connection, as two programs would, both on a new database.
        PrintHistory history(location_);
        for (int job = 0; job < kJobs; ++job) {
            history.Record(
                {Printed(Slip(QStringLiteral("00120-3-1"), QString::number(job)), output),
                 Printed(Slip(QStringLiteral("00120-3-2"), QString::number(job)), output)});
        }
    };
    std::exception_ptr failures[2];
    std::thread writers[2];
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, since the loop has moved on by the time the thread reads
        // it; the rest is captured by reference and outlives the threads because they are joined
        // below.
        writers[i] = std::thread([&, i] {
            try {
                write(QStringLiteral("writer %1").arg(i));
            } catch (...) {
                // An exception that left a thread's function would end the whole test program, so
                // it is stored and reported after the join.
                failures[i] = std::current_exception();
            }
        });
    }
    JoinReportingFailures(writers, failures);
    PrintHistory history(location_);
    // Two writers, two slips a job and 40 jobs each: 160 entries. A job lost to a lock, or half of
    // one, shows as a lower number.
    EXPECT_EQ(history.Search({}).size(), 2u * 2u * kJobs);
    EXPECT_EQ(history.Search({QDate(), QDate(), QStringLiteral("writer 1")}).size(), 0u)
        << "the output is no search field";
}

// Two programs that both checked a payee and found nothing claim it at the same moment: the
// claims take turns on the payee, so exactly one passes and the other is told of its claim.
TEST_P(PrintHistoryTest, OfTwoProgramsClaimingOnePayeeAtOnceExactlyOnePasses) {
    constexpr int kRounds = 25;
    { PrintHistory history(location_); }  // the tables, made once
    const QDateTime since = At("2026-01-01T00:00:00Z");
    // Used twice in each round. The first wait lets neither program claim before both have looked,
    // which forces the race; the second keeps either from starting the next round while the other
    // is still claiming.
    std::barrier bothChecked(2);
    // Per round and program: claimed, or the status of the print it was told of.
    std::vector<std::array<QString, 2>> outcome(kRounds);
    std::exception_ptr failures[2];
    std::thread programs[2];
    for (int i = 0; i < 2; ++i) {
        programs[i] = std::thread([&, i] {
            try {
                PrintHistory history(location_);
                // The names must differ. Claims of one job do not stand against each other, so
                // with the same name both programs could pass.
                const QString job = QStringLiteral("job %1").arg(i);
                for (int round = 0; round < kRounds; ++round) {
                    // The amount is part of the guard's key, so 1000, 1001 and so on give every
                    // round a payee and amount that nobody has claimed yet.
                    const SlipRecord slip =
                        Slip(QStringLiteral("00120-3-7"), QString::number(1000 + round));
                    const std::optional<HistoryEntry> earlier = history.FindEarlier(slip, since);
                    // Tells Claim what this program knew when it checked: the id of the print it
                    // saw, or 0 for none. Claim reports a conflict when a print stands that is not
                    // the one given here.
                    QHash<QString, qint64> seen{{GuardKey(slip), earlier ? earlier->id : 0}};
                    bothChecked.arrive_and_wait();
                    std::vector<ClaimConflict> conflicts;
                    const std::vector<qint64> claims =
                        history.Claim({Printed(slip)}, job, seen, since, conflicts);
                    // Each thread writes only its own element, and the vector has its full size
                    // before the threads start, so no lock is needed.
                    outcome[static_cast<size_t>(round)][static_cast<size_t>(i)] =
                        conflicts.empty() ? QStringLiteral("claimed")
                                          : QStringLiteral("told: ") + conflicts[0].earlier.status;
                    EXPECT_EQ(claims.size(), conflicts.empty() ? 1u : 0u);
                    bothChecked.arrive_and_wait();
                }
            } catch (...) {
                failures[i] = std::current_exception();
                // Without this the other program would wait at the barrier for ever. Dropping out
                // also lowers the number expected in later rounds, so the other one can finish
                // alone.
                bothChecked.arrive_and_drop();
            }
        });
    }
    JoinReportingFailures(programs, failures);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        QStringList both = {outcome[static_cast<size_t>(round)][0],
                            outcome[static_cast<size_t>(round)][1]};
        // Either program may win a round, so the pair is sorted before it is compared. The loser
        // is told of a print with the status "claimed", that is of the winner's claim and not of a
        // settled print.
        both.sort();
        EXPECT_EQ(both, (QStringList{"claimed", "told: claimed"}));
    }
    // One entry a round: the program that was refused left no row behind.
    EXPECT_EQ(PrintHistory(location_).Search({}).size(), static_cast<size_t>(kRounds));
}

// A claim counts for the guard as a print does until it is settled; one settled not printed is
// kept but no longer counts; a job's own claims never stand against each other.
TEST_P(PrintHistoryTest, AClaimCountsForTheGuardUntilItIsSettled) {
    PrintHistory history(location_);
    const QDateTime since = At("2026-01-01T00:00:00Z");
    const SlipRecord slip = Slip(QStringLiteral("00120-3-8"), QStringLiteral("3000"));
    // Stands for a program that checked when nothing was recorded. It is deliberately used again
    // later, when it has become out of date.
    const QHash<QString, qint64> nothingSeen{{GuardKey(slip), 0}};
    std::vector<ClaimConflict> conflicts;
    // A row that repeats another of the same job, printed as the user chose.
    std::vector<qint64> claims = history.Claim({Printed(slip), Printed(slip)}, QStringLiteral("a"),
                                               nothingSeen, since, conflicts);
    ASSERT_EQ(claims.size(), 2u);
    ASSERT_TRUE(conflicts.empty());
    std::optional<HistoryEntry> found = history.FindEarlier(slip, since);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->status, QStringLiteral("claimed"));
    EXPECT_EQ(found->printedBy, PrintedByHere());

    // The second argument gives the copies printed, slip by slip from the start of the job. Empty
    // means that no slip was handed over, so both claims become "not-printed": the rows are kept,
    // but the guard no longer finds them.
    history.Settle(claims, {});  // cancelled before its first page
    EXPECT_FALSE(history.FindEarlier(slip, since).has_value());
    ASSERT_EQ(history.Search({}).size(), 2u);
    EXPECT_EQ(history.Search({}).front().status, QStringLiteral("not-printed"));

    claims = history.Claim({Printed(slip, QStringLiteral("Office"), 3)}, QStringLiteral("b"),
                           nothingSeen, since, conflicts);
    ASSERT_TRUE(conflicts.empty());
    // The claim was made for three copies; settling replaces that by the two that were drawn. A
    // slip printed in part still counts as printed for the guard.
    history.Settle(claims, {2});  // two of its three copies drawn
    found = history.FindEarlier(slip, since);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->status, QStringLiteral("printed"));
    EXPECT_EQ(found->copies, 2);
    // Another job that checked before that print must not pass; one that saw it may.
    EXPECT_TRUE(
        history.Claim({Printed(slip)}, QStringLiteral("c"), nothingSeen, since, conflicts).empty());
    ASSERT_EQ(conflicts.size(), 1u);
    // The conflict names the very print that stands in the way. Giving its id as seen, as the next
    // claim does, is how a user who knows of the earlier print can go ahead.
    EXPECT_EQ(conflicts[0].earlier.id, found->id);
    EXPECT_EQ(history
                  .Claim({Printed(slip)}, QStringLiteral("d"), {{GuardKey(slip), found->id}}, since,
                         conflicts)
                  .size(),
              1u);
}

// An office's role that may read the history but not write it: the guard still looks, and the
// claim, made before any page is drawn, says why it cannot record, so that the user is told
// before anything prints.
TEST_P(PrintHistoryTest, ARoleThatCannotWriteIsToldAtTheClaim) {
    if (GetParam() != Backend::Postgres) {
        GTEST_SKIP() << "roles are PostgreSQL's";
    }
    { PrintHistory history(location_); }
    // Roles belong to the whole server and not to one database, so the database's name is added to
    // keep the role of this test apart from others on the same server.
    const QString reader = QStringLiteral("reader_") + location_.database;
    WithConnection([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(reader)));
        // This grant covers only tables that exist when it is run, which is why a history was
        // opened once before it.
        ASSERT_TRUE(query.exec(
            QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(reader)));
    });
    HistoryLocation readOnly = location_;
    readOnly.user = reader;
    // Opening must succeed with the right to read alone; a program that tried to write while
    // opening would fail here and not at the claim.
    PrintHistory history(readOnly);
    const SlipRecord slip = Slip(QStringLiteral("00120-3-9"), QStringLiteral("9000"));
    const QDateTime since = At("2026-01-01T00:00:00Z");
    EXPECT_FALSE(history.FindEarlier(slip, since).has_value());
    std::vector<ClaimConflict> conflicts;
    try {
        history.Claim({Printed(slip)}, QStringLiteral("job"), {{GuardKey(slip), 0}}, since,
                      conflicts);
        FAIL() << "claimed without the right to write";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("に記録できません")))
            << error.message().toStdString();
    }
}

// A spoiled slip (jammed, misaligned) is kept with its reason but no longer stands against its
// reprint; only a printed slip can be spoiled.
TEST_P(PrintHistoryTest, ASpoiledSlipNoLongerCountsForTheGuard) {
    PrintHistory history(location_);
    const QDateTime since = At("2026-01-01T00:00:00Z");
    const SlipRecord slip = Slip(QStringLiteral("00120-3-6"), QStringLiteral("6000"));
    history.Record({Printed(slip)});
    const std::optional<HistoryEntry> printed = history.FindEarlier(slip, since);
    ASSERT_TRUE(printed.has_value());
    std::vector<ClaimConflict> conflicts;
    // The print above already stands against this slip, so the claim passes only because its id is
    // given as seen. It supplies a row that is claimed but not yet printed.
    const std::vector<qint64> claimed = history.Claim(
        {Printed(slip)}, QStringLiteral("j"), {{GuardKey(slip), printed->id}}, since, conflicts);
    ASSERT_EQ(claimed.size(), 1u);
    // Neither can be spoiled: the first is only claimed, the second is assumed not to exist. The
    // type is written out because the two items of the list must have the same one.
    for (const qint64 id : {claimed[0], qint64{99999}}) {
        SCOPED_TRACE(id);
        EXPECT_THROW(history.Spoil(id, QStringLiteral("紙詰まり")), Error);
    }
    // Settled as not printed, so that it stops counting. Otherwise the look-up after the spoiling
    // would find this claim, and the test could not show that the spoiled print is no longer
    // found.
    history.Settle(claimed, {});

    history.Spoil(printed->id, QStringLiteral("紙詰まり"));
    EXPECT_FALSE(history.FindEarlier(slip, since).has_value());
    const std::vector<HistoryEntry> entries = history.Search({});
    const auto spoiled = std::find_if(entries.begin(), entries.end(),
                                      [&](const HistoryEntry& e) { return e.id == printed->id; });
    ASSERT_NE(spoiled, entries.end());
    EXPECT_EQ(spoiled->status, QStringLiteral("spoiled"));
    EXPECT_EQ(spoiled->reason, QStringLiteral("紙詰まり"));
    // Spoiling works once: the status is no longer "printed", so a second reason cannot replace
    // the first.
    EXPECT_THROW(history.Spoil(printed->id, QStringLiteral("again")), Error);
}

// The rights the README gives an office's printing role are enough to claim, settle, read and
// mark spoiled, and to change the address books, and too few to delete a print.
TEST_P(PrintHistoryTest, ThePrintingRoleOfTheReadmeCanPrintAndCannotDelete) {
    if (GetParam() != Backend::Postgres) {
        GTEST_SKIP() << "roles are PostgreSQL's";
    }
    { PrintHistory history(location_); }  // the administrator's first start makes the tables
    const QString role = QStringLiteral("print_") + location_.database;
    WithConnection([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        for (const QString& statement : {
                 // In all the statements %1 is the role and %2 the database. UPDATE is granted
                 // column by column, so the role can settle or spoil a print but not alter what
                 // was printed. The sequences need a grant of their own because inserting a row
                 // takes its id from them.
                 QStringLiteral("CREATE ROLE %1 LOGIN"),
                 QStringLiteral("GRANT CONNECT ON DATABASE %2 TO %1"),
                 QStringLiteral("GRANT USAGE ON SCHEMA public TO %1"),
                 QStringLiteral("GRANT SELECT ON schema_version TO %1"),
                 QStringLiteral("GRANT SELECT, INSERT ON prints TO %1"),
                 QStringLiteral("GRANT UPDATE (status, copies, reason) ON prints TO %1"),
                 QStringLiteral("GRANT USAGE ON SEQUENCE prints_id_seq TO %1"),
                 QStringLiteral("GRANT SELECT, INSERT, DELETE ON book_entries TO %1"),
                 QStringLiteral("GRANT UPDATE (field_values, lines, revision) ON book_entries "
                                "TO %1"),
                 QStringLiteral("GRANT USAGE ON SEQUENCE book_entries_id_seq TO %1"),
             }) {
            ASSERT_TRUE(query.exec(statement.arg(role, location_.database)))
                << query.lastError().text().toStdString();
        }
    });
    HistoryLocation printing = location_;
    printing.user = role;
    {
        PrintHistory history(printing);
        const SlipRecord slip = Slip(QStringLiteral("00120-3-5"), QStringLiteral("5000"));
        const QDateTime since = At("2026-01-01T00:00:00Z");
        EXPECT_FALSE(history.FindEarlier(slip, since).has_value());
        std::vector<ClaimConflict> conflicts;
        // Claiming uses the right to insert, settling the right to update status and copies, and
        // spoiling the right to update the reason, so this sequence exercises the grants on
        // prints.
        const std::vector<qint64> claims = history.Claim({Printed(slip)}, QStringLiteral("job"),
                                                         {{GuardKey(slip), 0}}, since, conflicts);
        ASSERT_EQ(claims.size(), 1u);
        history.Settle(claims, {1});
        history.Spoil(claims[0], QStringLiteral("用紙違い"));
        ASSERT_EQ(history.Search({}).size(), 1u);
    }
    {
        // The address books kept beside the history: added, changed and deleted entry by entry.
        OfficeBook book(PayersBook(), printing);
        const BookEntry payer{QStringLiteral("P"), {QStringLiteral("1"), {}}, {}};
        // Two equal entries are added, the first is changed and the second deleted, which leaves
        // one entry that no longer equals payer. AppendMissing therefore finds payer missing and
        // adds it, returning 1, and the book ends with 2 entries.
        book.Append({payer, payer});
        book.Overwrite(0, {{}, {QStringLiteral("2"), {}}, {QStringLiteral("東京都")}});
        book.Delete(1);
        EXPECT_EQ(book.AppendMissing({payer}), 1);
        EXPECT_EQ(book.Count(), 2);
    }
    const QString name = QStringLiteral("test-printing-role");
    {
        // Opened by hand because WithConnection logs in as the user of location_, who made the
        // tables and could delete from them. The point here is what the printing role is refused
        // when it goes round the program.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setDatabaseName(printing.database);
        db.setHostName(printing.host);
        db.setPort(printing.port);
        db.setUserName(printing.user);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_FALSE(query.exec(QStringLiteral("DELETE FROM prints")));
        EXPECT_FALSE(query.exec(QStringLiteral("DROP TABLE prints")));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The server drops the program's connection while its pages print (a restart, a network cut):
// the job's slips are still settled, on a new connection.
TEST_P(PrintHistoryTest, AConnectionDroppedDuringAJobIsMadeAgainToSettleIt) {
    if (GetParam() != Backend::Postgres) {
        GTEST_SKIP() << "a server's connection";
    }
    PrintJob job;
    job.document = Slip(QStringLiteral("00120-3-4"), QStringLiteral("4000"));
    job.output = QStringLiteral("Office");
    job.copies = 2;
    JobHistory history(HistoryUse{true, 90, location_.Describe()});
    ASSERT_TRUE(history.Failure().isEmpty()) << history.Failure().toStdString();
    // The check comes before the claim, as in a real job: the claim is judged against what the
    // check saw, here nothing.
    history.BeginPass();
    EXPECT_TRUE(history.Problems(job.document, 0).empty());
    const JobHistory::ClaimOutcome claim = history.Claim(job);
    ASSERT_TRUE(claim.failure.isEmpty() && claim.conflicts.empty());
    // Ends the sessions that carry the program's name, leaving out the one that runs the query. It
    // reaches every database of the server, which is acceptable only because the server is private
    // to the tests.
    WithConnection([](QSqlDatabase& db) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral(
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = "
            "'zelvora' AND pid <> pg_backend_pid()")));
    });
    // An empty string means success. The connection that made the claim is gone, so the settling
    // has to connect again and still find the claim by what the job history remembers.
    EXPECT_EQ(history.Settle(job, 2), QString());
    const std::vector<HistoryEntry> entries = PrintHistory(location_).Search({});
    // Still one entry: the claim's own row was settled, and no second one was recorded in its
    // place.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].status, QStringLiteral("printed"));
    EXPECT_EQ(entries[0].copies, 2);
}

// The connection drops mid-job and stays down: the job's claims stay, counted by the guard, and
// the user is told which rows printed and which did not.
TEST_P(PrintHistoryTest, AConnectionThatStaysDownLeavesTheClaimsAndNamesThePrintedRows) {
    if (GetParam() != Backend::Postgres) {
        GTEST_SKIP() << "a server's connection";
    }
    const SlipRows rows =
        ParseSlipRows("金額\n1000\n2000\n3000\n", QStringLiteral("rows.csv"), false);
    PrintJob job;
    job.document = Slip(QStringLiteral("00120-3-4"), QStringLiteral("4000"));
    job.rows = &rows;
    job.output = QStringLiteral("Office");
    JobHistory history(HistoryUse{true, 90, location_.Describe()});
    ASSERT_TRUE(history.Failure().isEmpty()) << history.Failure().toStdString();
    ASSERT_TRUE(history.Claim(job).failure.isEmpty());
    const auto allowConnections = [this](bool allow) {
        WithConnection(
            [&](QSqlDatabase& db) {
                QSqlQuery query(db);
                // This only refuses new connections and leaves the open ones alone, so the
                // program's sessions are ended separately. The order matters: ended first, a
                // session could be opened again before the door is shut.
                ASSERT_TRUE(query.exec(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                                           .arg(location_.database, allow ? "true" : "false")))
                    << query.lastError().text().toStdString();
                ASSERT_TRUE(
                    query.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM "
                                              "pg_stat_activity WHERE application_name = "
                                              "'zelvora' AND pid <> pg_backend_pid()")));
                // Ended once the server says so, not when asked.
                for (bool ended = false; !ended;) {
                    // Ending a session only sends it a signal. Without the wait, the settling
                    // below could still slip through on the old connection and succeed.
                    ASSERT_TRUE(
                        query.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE "
                                                  "application_name = 'zelvora'")));
                    ended = query.next() && query.value(0).toInt() == 0;
                }
            },
            QStringLiteral("postgres"));
    };
    allowConnections(false);
    // Two slips were printed when the connection failed. Connections are allowed again straight
    // afterwards, before anything is asserted, so that the history can be read back.
    const QString failure = history.Settle(job, 2);
    allowConnections(true);
    ASSERT_FALSE(failure.isEmpty());
    const QString told = UnrecordedJobText(job, 2, failure);
    EXPECT_TRUE(told.contains(QStringLiteral("印刷した行: 2〜3 行目\n印刷していない行: 4 行目")))
        << told.toStdString();
    PrintHistory reopened(location_);
    const std::vector<HistoryEntry> entries = reopened.Search({});
    ASSERT_EQ(entries.size(), 3u);
    // The exact status is left open, since a claim whose program lost its connection may by now
    // have been marked as unknown. What matters is that neither outcome was invented for it.
    for (const HistoryEntry& entry : entries) {
        EXPECT_NE(entry.status, QStringLiteral("printed"));
        EXPECT_NE(entry.status, QStringLiteral("not-printed"));
    }
    // The third slip was never printed, yet its claim still counts: with the outcome unrecorded,
    // the guard has to warn once too often rather than miss a second payment.
    EXPECT_TRUE(reopened.FindEarlier(rows.SlipAt(job.document, 2), GuardSince(30)).has_value());
}

// A program that claimed a slip and was killed before it settled it: while it ran its claim was
// its own; after, whoever opens the history sees it as unknown, counted by the guard until a
// person settles it.
TEST_P(PrintHistoryTest, AClaimLeftByAKilledProgramIsUnknownAndCounted) {
    const SlipRecord slip = Slip(QStringLiteral("00120-3-8"), QStringLiteral("3000"));
    const QDateTime since = GuardSince(30);
    // A separate process is needed because the claim has to lose its owner without any clean-up
    // code being run, which a thread or an object in this program cannot imitate.
    QProcess claimer;
    claimer.start(QStringLiteral(ZELVORA_CLAIM_AND_WAIT),
                  {setting_, QStringLiteral("00120-3-8"), QStringLiteral("3000")});
    ASSERT_TRUE(claimer.waitForStarted());
    // Waits for a whole line, since output may arrive in pieces. If 30 seconds pass without any,
    // the loop ends, the text read converts to 0, and the assertion on the id fails with what the
    // program wrote to its error output.
    while (!claimer.canReadLine() && claimer.waitForReadyRead(30000)) {
    }
    const qint64 id = claimer.readLine().trimmed().toLongLong();
    ASSERT_GT(id, 0) << claimer.readAllStandardError().toStdString();
    // Gives the status only if the guard finds this very claim. "none" therefore means that the
    // claim no longer counts, not that its row is gone.
    const auto statusNow = [&](PrintHistory& history) {
        const std::optional<HistoryEntry> found = history.FindEarlier(slip, since);
        return found && found->id == id ? found->status : QStringLiteral("none");
    };
    {
        PrintHistory history(location_);
        // The owner is still running, so its claim must be left alone. Marking it here would make
        // another program's job in progress look abandoned.
        EXPECT_EQ(history.MarkAbandonedClaims(), 0);
        EXPECT_EQ(statusNow(history), QStringLiteral("claimed"));
    }

    claimer.kill();
    ASSERT_TRUE(claimer.waitForFinished());
    PrintHistory history(location_);
    // The server ends the dead program's session as soon as it notices the closed connection.
    QElapsedTimer waited;
    waited.start();
    // Tries again every 20 ms for at most 10 seconds, because when the dead program's session
    // disappears is not in the test's hands. If the claim is still not marked by then, the
    // comparison below fails.
    while (statusNow(history) == QStringLiteral("claimed") && waited.elapsed() < 10000) {
        QThread::msleep(20);
        history.MarkAbandonedClaims();
    }
    EXPECT_EQ(statusNow(history), QStringLiteral("unknown"));
    const std::optional<HistoryEntry> found = history.FindEarlier(slip, since);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(EarlierPrintProblem(*found).problem.contains(QStringLiteral("分かりません")));

    // The person's answer is that it was not printed, so the claim stops counting. It can be given
    // once: the second call throws, even though it gives the other answer.
    history.SettleByHand(id, false);
    EXPECT_EQ(statusNow(history), QStringLiteral("none"));
    EXPECT_THROW(history.SettleByHand(id, true), Error);
}

// A job larger than one statement's part is still claimed whole or not at all: a print that now
// stands against its last slip leaves none of it claimed; seen again, every slip is claimed, in
// the job's order; and the guard's look-up of many payees at once finds each one's latest.
TEST_P(PrintHistoryTest, AJobOfManyPartsIsClaimedWholeOrNotAtAll) {
    constexpr int kSlips = 450;
    PrintHistory history(location_);
    const QDateTime since = At("2026-01-01T00:00:00Z");
    std::vector<PrintedSlip> job;
    QHash<QString, qint64> seen;
    QStringList keys;
    for (int i = 0; i < kSlips; ++i) {
        const SlipRecord slip = Slip(QStringLiteral("00120-3-%1").arg(i), QStringLiteral("1000"));
        job.push_back(Printed(slip));
        seen.insert(GuardKey(slip), 0);
        keys << GuardKey(slip);
    }
    std::vector<ClaimConflict> conflicts;
    // Another job takes the last slip of all, so the conflict shows only after the earlier slips
    // of the large job have been dealt with. That is the worst case for leaving part of it
    // claimed.
    const std::vector<qint64> other =
        history.Claim({job.back()}, QStringLiteral("other"), {{keys.back(), 0}}, since, conflicts);
    ASSERT_EQ(other.size(), 1u);

    EXPECT_TRUE(history.Claim(job, QStringLiteral("job"), seen, since, conflicts).empty());
    ASSERT_EQ(conflicts.size(), 1u);
    // Slips are counted from 0 over the whole job and not within a part, so the last of 450 is
    // 449.
    EXPECT_EQ(conflicts[0].slip, kSlips - 1);
    EXPECT_EQ(conflicts[0].earlier.id, other[0]);
    EXPECT_EQ(history.Search({}).size(), 1u);

    // As if the user had been shown the other claim and gone ahead: with its id as seen, the same
    // job passes. The conflicts left from the refused attempt must be gone after it.
    seen[keys.back()] = other[0];
    const std::vector<qint64> claims =
        history.Claim(job, QStringLiteral("job"), seen, since, conflicts);
    EXPECT_TRUE(conflicts.empty());
    ASSERT_EQ(claims.size(), static_cast<size_t>(kSlips));
    // Ids in rising order show that the claims come back in the order of the slips, which Settle
    // depends on to match copies to claims by position.
    EXPECT_TRUE(std::is_sorted(claims.begin(), claims.end()));
    const QHash<QString, HistoryEntry> latest = history.FindEarlier(keys, since);
    ASSERT_EQ(latest.size(), kSlips);
    for (int i = 0; i < kSlips; ++i) {
        SCOPED_TRACE(i);
        // The last payee has two claims, the other job's and this one's. Only the later may be
        // given, so the look-up of many keys must choose the latest for each key and not just any
        // match.
        EXPECT_EQ(latest.value(keys[i]).id, claims[static_cast<size_t>(i)]);
        EXPECT_EQ(latest.value(keys[i]).slip, history.FindEarlier(job[i].slip, since)->slip);
    }
    EXPECT_TRUE(
        history.FindEarlier(QStringList{GuardKey(Slip("00120-3-9999", "1"))}, since).isEmpty());
}

// A rows job of more than one look-up's part: the guard finds the rows printed before at their
// own rows, and a row printed elsewhere after the check stops the claim at that row.
TEST_P(PrintHistoryTest, ARowsJobIsGuardedRowForRowBeyondOnePart) {
    // The one column gives each row its own third account part, 100000 to 100449, so every slip
    // has a different payee and a match can only belong to its own row.
    QByteArray text = "口座番号3\n";
    for (int i = 0; i < 450; ++i) {
        text += QByteArray::number(100000 + i) + '\n';
    }
    const SlipRows rows = ParseSlipRows(text, QStringLiteral("rows.csv"), false);
    PrintJob job;
    job.document = Slip(QStringLiteral("00120-3-0"), QStringLiteral("1000"));
    job.rows = &rows;
    job.output = QStringLiteral("Office");
    // Rows at the start, in the middle and at the very end, so that an index counted from the
    // start of a part and not of the job would show as a wrong row.
    PrintHistory(location_).Record(
        {Printed(job.SlipAt(5)), Printed(job.SlipAt(250)), Printed(job.SlipAt(449))});

    JobHistory history(HistoryUse{true, 90, location_.Describe()});
    ASSERT_TRUE(history.Failure().isEmpty()) << history.Failure().toStdString();
    const JobProblems found = job.Problems(SlipPageMetrics(100), &history);
    std::vector<qsizetype> printedBefore;
    for (const SlipProblems& slip : found.slips) {
        // A slip can have problems of other kinds, so only those raised by the guard are counted.
        if (std::any_of(slip.problems.begin(), slip.problems.end(), IsGuardProblem)) {
            printedBefore.push_back(slip.slip);
        }
    }
    EXPECT_EQ(printedBefore, (std::vector<qsizetype>{5, 250, 449}));

    // Recorded after the check, so the job history does not know of it. The three earlier prints
    // were seen by the check and no longer stop the claim; this one does.
    PrintHistory(location_).Record({Printed(job.SlipAt(300))});
    const JobHistory::ClaimOutcome claim = history.Claim(job);
    ASSERT_EQ(claim.conflicts.size(), 1u);
    EXPECT_EQ(claim.conflicts[0].slip, 300);
    EXPECT_EQ(claim.conflicts[0].line, 302);
    EXPECT_EQ(PrintHistory(location_).Search({}).size(), 4u);  // nothing of the job claimed
}

// Settling a job's claims gives each slip its own end, whether its claims are numbered one
// after another or with another job's claim between them, and leaves the other job's claim be.
TEST_P(PrintHistoryTest, SettlingGivesEachClaimItsOwnEndAndNoOtherJobs) {
    PrintHistory history(location_);
    PrintHistory other(location_);
    const QDateTime since = At("2026-01-01T00:00:00Z");
    // Claims slips for the accounts numbered from first on, each with three copies. The callers
    // use 0 to 3, 10, and 20 to 23, which do not overlap, so no claim can conflict with another.
    const auto claimOf = [&](PrintHistory& into, const QString& job, int first, int count) {
        std::vector<PrintedSlip> slips;
        QHash<QString, qint64> seen;
        for (int i = first; i < first + count; ++i) {
            const SlipRecord slip =
                Slip(QStringLiteral("00120-3-%1").arg(i), QStringLiteral("1000"));
            slips.push_back(Printed(slip, QStringLiteral("Office"), 3));
            seen.insert(GuardKey(slip), 0);
        }
        std::vector<ClaimConflict> conflicts;
        std::vector<qint64> claims = into.Claim(slips, job, seen, since, conflicts);
        EXPECT_TRUE(conflicts.empty());
        EXPECT_EQ(claims.size(), static_cast<size_t>(count));
        return claims;
    };
    std::vector<qint64> claims = claimOf(history, QStringLiteral("a"), 0, 4);
    // Made between the two claims of the first history so that its id falls in the middle of
    // theirs. Settling by a range from the lowest to the highest id would wrongly take it in.
    const std::vector<qint64> between = claimOf(other, QStringLiteral("b"), 10, 1);
    const std::vector<qint64> later = claimOf(history, QStringLiteral("a2"), 20, 4);
    claims.insert(claims.end(), later.begin(), later.end());
    // Three alike, two alike across the other job's claim, two of their own, and one never
    // handed over.
    const std::vector<int> copies{3, 3, 3, 2, 2, 1, 3};
    // There are eight claims but seven numbers. The fourth and fifth claims both have 2 copies
    // though the other job's id lies between them, and the eighth has no number, which means it
    // was not printed.
    history.Settle(claims, copies);

    QHash<qint64, HistoryEntry> entries;
    for (const HistoryEntry& entry : PrintHistory(location_).Search({})) {
        entries.insert(entry.id, entry);
    }
    // Four, one and four claims. Settling changes rows and neither adds nor removes any.
    ASSERT_EQ(entries.size(), 9);
    for (size_t i = 0; i < claims.size(); ++i) {
        const HistoryEntry& entry = entries.value(claims[i]);
        if (i < copies.size()) {
            EXPECT_EQ(entry.status, QStringLiteral("printed")) << i;
            EXPECT_EQ(entry.copies, copies[i]) << i;
        } else {
            EXPECT_EQ(entry.status, QStringLiteral("not-printed")) << i;
        }
    }
    // The other job's claim keeps both its status and its three copies, so it can still be settled
    // by its own job.
    EXPECT_EQ(entries.value(between[0]).status, QStringLiteral("claimed"));
    EXPECT_EQ(entries.value(between[0]).copies, 3);
}

// Runs every test once for each database, with a new fixture each time. The last argument replaces
// the running number at the end of a test's name, so that a failure or a filter names the
// database; such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, PrintHistoryTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const testing::TestParamInfo<Backend>& backend) {
                             return backend.param == Backend::Sqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace
}  // namespace zelvora
