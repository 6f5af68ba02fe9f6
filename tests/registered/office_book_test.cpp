// The address books in the office's database: two PCs at once, each with its own connection, on a
// private PostgreSQL server.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <barrier>
#include <exception>
#include <thread>

#include "history/history_schema.h"
#include "history/print_history.h"
#include "platform/error.h"
#include "registered/book_store.h"
#include "registered/office_book.h"
#include "support/private_postgres.h"

namespace zelvora {
namespace {

BookEntry Payer(const QString& name, const QString& zip = QStringLiteral("100-0001")) {
    return {name, {zip, name + QStringLiteral(" 様")}, {QStringLiteral("東京都千代田区"), {}}};
}

std::vector<BookEntry> Payers(int count, const QString& prefix) {
    std::vector<BookEntry> entries;
    for (int n = 0; n < count; ++n) {
        entries.push_back(Payer(prefix + QString::number(n)));
    }
    return entries;
}

class OfficeBookTest : public testing::Test {
  protected:
    void SetUp() override {
        const QString failure = PrivatePostgres::Start();
        if (!failure.isEmpty()) {
            GTEST_SKIP() << "the private PostgreSQL server cannot start: " << failure.toStdString();
        }
        location_ = ParseHistoryUrl(PrivatePostgres::NewDatabaseUrl());
    }

    // Statements on a connection of the test's own, as the office's administrator.
    void AsAdministrator(const QStringList& statements) const {
        const QString name = QStringLiteral("office-book-test");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(location_.host);
            db.setPort(location_.port);
            db.setUserName(location_.user);
            db.setDatabaseName(location_.database);
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery query(db);
            for (const QString& statement : statements) {
                EXPECT_TRUE(query.exec(statement))
                    << statement.toStdString() << ": " << query.lastError().text().toStdString();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }

    // A location whose server does not answer: the same database behind a socket that is not
    // there.
    HistoryLocation Unreachable() const {
        HistoryLocation gone = location_;
        gone.host = QStringLiteral("/nonexistent-socket-folder");
        return gone;
    }

    HistoryLocation location_;
};

std::exception_ptr Catching(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

void Rethrow(const std::exception_ptr& failure) {
    if (!failure) {
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const Error& error) {
        ADD_FAILURE() << error.message().toStdString();
    }
}

// What one PC writes, another reads as it was written: names, values and lines, an empty last
// line and no lines at all included; the order is the order of adding.
TEST_F(OfficeBookTest, WhatOnePcWritesAnotherReads) {
    const std::vector<BookEntry> entries = {
        Payer(QStringLiteral("山田")),
        {QStringLiteral("=HYPERLINK(\"x\")"), {QString(), QStringLiteral("名前")}, {}},
        {QStringLiteral("空行"), {QStringLiteral("1"), QStringLiteral("2")}, {QString()}},
    };
    OfficeBook here(PayersBook(), location_);
    EXPECT_EQ(here.Count(), 0);
    EXPECT_EQ(here.Append(entries), 0);
    EXPECT_EQ(here.Append({Payer(QStringLiteral("後"))}), 3);

    OfficeBook there(PayersBook(), location_);
    std::vector<BookEntry> expected = entries;
    expected.push_back(Payer(QStringLiteral("後")));
    EXPECT_EQ(there.Entries(), expected);
    EXPECT_EQ(there.Names(),
              (QStringList{QStringLiteral("山田"), QStringLiteral("=HYPERLINK(\"x\")"),
                           QStringLiteral("空行"), QStringLiteral("後")}));

    // Entry 1 keeps its name whatever the fields say; deleting moves the later ones up.
    there.Overwrite(1, Payer(QStringLiteral("別名"), QStringLiteral("200-0002")));
    there.Delete(0);
    OfficeBook again(PayersBook(), location_);
    ASSERT_EQ(again.Count(), 3);
    EXPECT_EQ(again.Entry(0).name, QStringLiteral("=HYPERLINK(\"x\")"));
    EXPECT_EQ(again.Entry(0).values.value(0), QStringLiteral("200-0002"));

    // The two books keep apart.
    EXPECT_EQ(OfficeBook(SubscribersBook(), location_).Count(), 0);
}

// Two PCs adding at once, each on its own connection, lose nothing; near the limit, exactly the
// free places are taken, however the adds interleave, and the others are refused as full.
TEST_F(OfficeBookTest, TwoPcsAddingAtOnceLoseNothingAndNeverPassTheLimit) {
    constexpr int kFree = 30;
    constexpr int kTries = 25;  // each: two PCs try more than there is room for
    OfficeBook(PayersBook(), location_)
        .Append(Payers(kMaxBookCount - kFree, QStringLiteral("既存")));

    std::barrier start(2);
    int added[2] = {0, 0};
    int refused[2] = {0, 0};
    std::exception_ptr failures[2];
    std::thread pcs[2];
    for (int pc = 0; pc < 2; ++pc) {
        pcs[pc] = std::thread([&, pc] {
            failures[pc] = Catching([&] {
                OfficeBook book(PayersBook(), location_);
                start.arrive_and_wait();
                for (int n = 0; n < kTries; ++n) {
                    try {
                        book.Append({Payer(QStringLiteral("PC%1-%2").arg(pc).arg(n))});
                        ++added[pc];
                    } catch (const Error& error) {
                        EXPECT_TRUE(error.message().contains(QStringLiteral("10000 件まで")))
                            << error.message().toStdString();
                        ++refused[pc];
                    }
                }
            });
        });
    }
    for (std::thread& pc : pcs) {
        pc.join();
    }
    Rethrow(failures[0]);
    Rethrow(failures[1]);

    EXPECT_EQ(added[0] + added[1], kFree);
    EXPECT_EQ(refused[0] + refused[1], 2 * kTries - kFree);
    const OfficeBook after(PayersBook(), location_);
    EXPECT_EQ(after.Count(), kMaxBookCount);
    // Each PC's adds are all there, in the order it made them.
    for (int pc = 0; pc < 2; ++pc) {
        const QString prefix = QStringLiteral("PC%1-").arg(pc);
        QStringList mine;
        for (const QString& name : after.Names()) {
            if (name.startsWith(prefix)) {
                mine.append(name);
            }
        }
        ASSERT_EQ(mine.size(), added[pc]);
        for (int n = 0; n < added[pc]; ++n) {
            EXPECT_EQ(mine.at(n), prefix + QString::number(n));
        }
    }
}

// Each PC's change of an entry it read earlier touches that entry only: two PCs changing two
// entries of the same old list keep both changes, and an entry that one PC added meanwhile stays.
TEST_F(OfficeBookTest, ChangesOfDifferentEntriesFromOldListsAreAllKept) {
    OfficeBook(PayersBook(), location_).Append(Payers(3, QStringLiteral("P")));
    OfficeBook first(PayersBook(), location_);
    OfficeBook second(PayersBook(), location_);
    OfficeBook third(PayersBook(), location_);

    first.Overwrite(0, Payer(QString(), QStringLiteral("111-1111")));
    second.Overwrite(2, Payer(QString(), QStringLiteral("333-3333")));
    third.Append({Payer(QStringLiteral("新"))});
    first.Delete(1);

    const OfficeBook after(PayersBook(), location_);
    ASSERT_EQ(after.Names(),
              (QStringList{QStringLiteral("P0"), QStringLiteral("P2"), QStringLiteral("新")}));
    EXPECT_EQ(after.Entry(0).values.value(0), QStringLiteral("111-1111"));
    EXPECT_EQ(after.Entry(1).values.value(0), QStringLiteral("333-3333"));
}

// A change of an entry that another PC changed or deleted after this one read it is refused
// saying so, and leaves the other PC's entry as it left it; the refusing book then shows the book
// as it is, so that the same command made again knowingly goes through.
TEST_F(OfficeBookTest, AChangeOfAnEntryAnotherPcChangedOrDeletedIsRefusedSayingSo) {
    const struct {
        const char* name;
        bool otherDeletes;
        bool thisDeletes;
        const char* told;
    } cases[] = {
        {"update after update", false, false, "変更されました。上書きしていません"},
        {"update after delete", true, false, "削除されました。上書きしていません"},
        {"delete after update", false, true, "変更されました。削除していません"},
        {"delete after delete", true, true, "削除されました。削除していません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        location_ = ParseHistoryUrl(PrivatePostgres::NewDatabaseUrl());
        OfficeBook(PayersBook(), location_).Append(Payers(2, QStringLiteral("P")));
        OfficeBook here(PayersBook(), location_);
        OfficeBook other(PayersBook(), location_);
        if (c.otherDeletes) {
            other.Delete(0);
        } else {
            other.Overwrite(0, Payer(QString(), QStringLiteral("999-9999")));
        }

        try {
            if (c.thisDeletes) {
                here.Delete(0);
            } else {
                here.Overwrite(0, Payer(QString(), QStringLiteral("111-1111")));
            }
            ADD_FAILURE() << "not refused";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("登録払込人「P0」")))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.told)))
                << error.message().toStdString();
        }
        const OfficeBook after(PayersBook(), location_);
        EXPECT_EQ(here.Entries(), after.Entries());
        if (c.otherDeletes) {
            EXPECT_EQ(after.Names(), QStringList{QStringLiteral("P1")});
        } else {
            ASSERT_EQ(after.Count(), 2);
            EXPECT_EQ(after.Entry(0).values.value(0), QStringLiteral("999-9999"));
            // Made again on what it now shows, the change goes through.
            here.Overwrite(0, Payer(QString(), QStringLiteral("111-1111")));
            EXPECT_EQ(OfficeBook(PayersBook(), location_).Entry(0).values.value(0),
                      QStringLiteral("111-1111"));
        }
    }
}

// Copying a PC's book in skips what is there already, so that a second run adds nothing; the
// limit holds for it as for any add.
TEST_F(OfficeBookTest, AppendingWhatIsMissingTwiceAddsNothingTheSecondTime) {
    OfficeBook office(PayersBook(), location_);
    office.Append({Payer(QStringLiteral("共有"))});
    const std::vector<BookEntry> here = {Payer(QStringLiteral("共有")), Payer(QStringLiteral("A")),
                                         Payer(QStringLiteral("共有"), QStringLiteral("1"))};
    EXPECT_EQ(office.AppendMissing(here), 2);
    EXPECT_EQ(office.AppendMissing(here), 0);
    EXPECT_EQ(OfficeBook(PayersBook(), location_).Count(), 3);

    office.Append(Payers(kMaxBookCount - 4, QStringLiteral("X")));
    EXPECT_THROW(office.AppendMissing({Payer(QStringLiteral("B")), Payer(QStringLiteral("C"))}),
                 Error);
    EXPECT_EQ(OfficeBook(PayersBook(), location_).Count(), kMaxBookCount - 1);
    EXPECT_THROW(office.Append({{QStringLiteral("長い"), {}, QStringList(kMaxBookCount + 1)}}),
                 Error);
}

// An entry is kept as the state file keeps it, so that a book reads the same from either store and
// a copy from one to the other finds what it holds; and a book is held to the size of a state
// file.
TEST_F(OfficeBookTest, EntriesAndTheBooksSizeAreKeptAsInTheStateFile) {
    const BookEntry odd{
        QStringLiteral("二\n行\r名"),
        {QStringLiteral("1\r\n2"), QStringLiteral("N") + QChar(0) + QStringLiteral("UL")},
        {QStringLiteral("a\nb"), QString()}};
    QTemporaryDir dir;
    Book state(PayersBook(), dir.filePath(QStringLiteral("zelvora.ini")));
    state.Append({odd});
    OfficeBook office(PayersBook(), location_);
    office.Append({odd});
    EXPECT_EQ(OfficeBook(PayersBook(), location_).Entries(), state.Entries());
    EXPECT_EQ(office.AppendMissing(state.Entries()), 0);

    const QString big(9 * 1024 * 1024, QLatin1Char('x'));
    office.Append({{QStringLiteral("大"), {}, {big}}});
    EXPECT_THROW(office.Append({{QStringLiteral("もう一つ"), {}, {big}}}), Error);
    office.Overwrite(1, {{}, {}, {big + QStringLiteral("y")}});  // in place of itself
    try {
        office.Overwrite(0, {{}, {}, {big}});
        ADD_FAILURE() << "written";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("上限（16 MiB")))
            << error.message().toStdString();
    }
    EXPECT_EQ(OfficeBook(PayersBook(), location_).Names(),
              (QStringList{QStringLiteral("二 行 名"), QStringLiteral("大")}));
}

// A server that cannot be reached is said, naming the location, when the book is opened; with
// the books kept there nothing is read from nor written to the state file instead.
TEST_F(OfficeBookTest, AServerThatCannotBeReachedIsSaidAndTheStateFileIsNotUsed) {
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("zelvora.ini"));
    HistorySettings settings;
    settings.booksWithHistory = true;
    settings.location = Unreachable().Describe();
    try {
        OpenBook(PayersBook(), state, settings);
        ADD_FAILURE() << "opened";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("登録払込人を ") +
                                               Unreachable().Describe() +
                                               QStringLiteral(" から読めません: ")))
            << error.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(state));

    // A book whose server goes away meanwhile says so at its next change, and keeps what it had.
    OfficeBook book(PayersBook(), location_);
    book.Append({Payer(QStringLiteral("前"))});
    AsAdministrator(
        {QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                        "WHERE application_name = 'zelvora'")});
    try {
        book.Append({Payer(QStringLiteral("後"))});
        ADD_FAILURE() << "written";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(location_.Describe()))
            << error.message().toStdString();
    }
    EXPECT_EQ(book.Names(), QStringList{QStringLiteral("前")});
    EXPECT_EQ(OfficeBook(PayersBook(), location_).Names(), QStringList{QStringLiteral("前")});
}

// Where the books are: the state file unless the setting is on; then the history's database, and
// a history that is no database is refused rather than taken for the state file.
TEST_F(OfficeBookTest, TheSettingAndTheLocationChooseTheStore) {
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("zelvora.ini"));
    const struct {
        const char* name;
        bool on;
        QString location;
        const char* where;  // "state", "office" or "refused"
    } cases[] = {
        {"off, database", false, location_.Describe(), "state"},
        {"off, default file", false, QString(), "state"},
        {"on, database", true, location_.Describe(), "office"},
        {"on, default file", true, QString(), "refused"},
        {"on, a file", true, dir.filePath(QStringLiteral("h.sqlite3")), "refused"},
        {"on, unreadable URL", true, QStringLiteral("postgresql://a:pw@h/db"), "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HistorySettings settings;
        settings.booksWithHistory = c.on;
        settings.location = c.location;
        try {
            const std::unique_ptr<BookStore> book = OpenBook(PayersBook(), state, settings);
            EXPECT_EQ(book->Where(), QString::fromLatin1(c.where) == QLatin1String("state")
                                         ? QDir::toNativeSeparators(state)
                                         : location_.Describe());
        } catch (const Error& error) {
            EXPECT_STREQ(c.where, "refused") << error.message().toStdString();
            EXPECT_FALSE(error.message().contains(QStringLiteral("pw")));
        }
    }
    // The variable counts as the location.
    qputenv(kHistoryUrlVariable, location_.Describe().toUtf8());
    HistorySettings settings;
    settings.booksWithHistory = true;
    EXPECT_EQ(OpenBook(PayersBook(), state, settings)->Where(), location_.Describe());
    qunsetenv(kHistoryUrlVariable);
    EXPECT_FALSE(QFileInfo::exists(state));
}

// The books' table is only added: the database stays writable by a Zelvora that knows only the
// history, and a history made before the books gets the table on its next opening.
TEST_F(OfficeBookTest, TheBooksTableIsAddedToAnOlderHistoryThatStaysWritableByOlderPrograms) {
    { PrintHistory history(location_); }
    AsAdministrator({QStringLiteral("DROP TABLE book_entries"),
                     QStringLiteral("UPDATE schema_version SET version = 4")});
    // The server's notices on the way (tables that already exist) never reach the user raw.
    testing::internal::CaptureStderr();
    OfficeBook(SubscribersBook(), location_)
        .Append({{QStringLiteral("K"), {"00120", "3", "45678"}, {QStringLiteral("株式会社")}}});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    AsAdministrator(
        {QStringLiteral("DO $$ BEGIN IF (SELECT MAX(version) FROM schema_version) <> 5 "
                        "OR (SELECT MAX(writable_from) FROM schema_version) <> 3 THEN "
                        "RAISE EXCEPTION 'version'; END IF; END $$")});
    EXPECT_EQ(OfficeBook(SubscribersBook(), location_).Entry(0).values,
              (QStringList{"00120", "3", "45678"}));
}

// A row that something else wrote reads as well as it can, never more values than the layout has
// nor more lines than the limit.
TEST(OfficeBookRowTest, ARowWrittenWronglyReadsAsWellAsItCan) {
    const struct {
        const char* values;
        const char* lines;
        QStringList expectedValues;
        QStringList expectedLines;
    } cases[] = {
        {R"(["1","a"])", R"(["x",""])", {"1", "a"}, {"x", ""}},
        {"", "", {"", ""}, {}},
        {"not json", "{\"a\":1}", {"", ""}, {}},
        {R"(["1","a","extra"])", R"([1,null,"y"])", {"1", "a"}, {"", "", "y"}},
        {R"([["nested"]])", "[]", {"", ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        const BookEntry entry =
            EntryFromRow(PayersBook(), QStringLiteral("n"), QString::fromUtf8(c.values),
                         QString::fromUtf8(c.lines));
        EXPECT_EQ(entry.values, c.expectedValues);
        EXPECT_EQ(entry.lines, c.expectedLines);
    }
    QStringList many(kMaxBookCount + 5, QStringLiteral("l"));
    EXPECT_EQ(EntryFromRow(PayersBook(), {}, {}, JsonTextArray(many)).lines.size(), kMaxBookCount);
}

}  // namespace
}  // namespace zelvora
