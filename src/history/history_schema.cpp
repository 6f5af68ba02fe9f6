#include "history/history_schema.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <utility>
#include <vector>

#include "history/payee_key.h"
#include "platform/error.h"
#include "slip/slip_json.h"

namespace zelvora::history {

namespace {

// Any number of this program's own: the PostgreSQL lock that lets one program at a time change
// the tables.
constexpr qint64 kMigrationLock = 0x5A454C56;

// Version 1: one row per printed slip, with its time (milliseconds since 1970, UTC), where it
// went, the copies, the program's version and the slip as `zelvora-cli show` gives it.
void CreateVersion1(const QSqlDatabase& db) {
    const QString id = IsPostgres(db) ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                                      : QStringLiteral("INTEGER PRIMARY KEY");
    Exec(db, QStringLiteral("CREATE TABLE prints (id %1, printed_at BIGINT NOT NULL, "
                            "output TEXT NOT NULL, copies INTEGER NOT NULL, "
                            "version TEXT NOT NULL, slip TEXT NOT NULL)")
                 .arg(id));
    Exec(db, QStringLiteral("CREATE INDEX prints_by_time ON prints (printed_at)"));
}

// Version 2: what the guard and the search compare, taken from the slip once (the rows that
// version 1 wrote get theirs from their slip), with the guard's index and the search's: the
// search reads the small index newest first instead of every slip.
void AddVersion2(const QSqlDatabase& db) {
    for (const char* column : {"payee_key", "amount", "search_text"}) {
        Exec(db, QStringLiteral("ALTER TABLE prints ADD COLUMN %1 TEXT NOT NULL DEFAULT ''")
                     .arg(QLatin1String(column)));
    }
    // Read first, then written: a PostgreSQL connection runs one statement's rows at a time.
    std::vector<std::pair<QVariant, SlipRecord>> rows;
    QSqlQuery read = Exec(db, QStringLiteral("SELECT id, slip FROM prints"));
    while (read.next()) {
        rows.emplace_back(
            read.value(0),
            SlipFromJson(QJsonDocument::fromJson(read.value(1).toString().toUtf8()).object()));
    }
    read.finish();
    QSqlQuery update(db);
    update.prepare(QStringLiteral(
        "UPDATE prints SET payee_key = ?, amount = ?, search_text = ? WHERE id = ?"));
    for (const auto& [id, slip] : rows) {
        update.addBindValue(NotNull(PayeeKey(slip)));
        update.addBindValue(NotNull(AmountKey(slip)));
        update.addBindValue(NotNull(SearchText(slip)));
        update.addBindValue(id);
        if (!update.exec()) {
            throw SqlFailure{update.lastError().text()};
        }
    }
    Exec(db, QStringLiteral("CREATE INDEX prints_by_payee ON prints (payee_key, amount, "
                            "printed_at)"));
    Exec(db, QStringLiteral("CREATE INDEX prints_search ON prints (printed_at, id, search_text)"));
    // The search's index begins with the time: the first version's index of the time alone would
    // only cost every record a write.
    Exec(db, QStringLiteral("DROP INDEX prints_by_time"));
}

// Version 3: a slip is claimed before it is drawn and settled after, so each row has a status
// (and, for a spoiled slip, why); who printed it (login and host), and the job it belongs to, so
// that a job's own claims never stand against each other. Rows of earlier versions were recorded
// once printed. The version table says from which version on a program may still write, so that a
// later version that only adds columns or tables is used by this one.
void AddVersion3(const QSqlDatabase& db) {
    Exec(db, QStringLiteral("ALTER TABLE prints ADD COLUMN status TEXT NOT NULL DEFAULT '%1'")
                 .arg(QLatin1String(kPrinted)));
    for (const char* column : {"printed_by", "job", "reason"}) {
        Exec(db, QStringLiteral("ALTER TABLE prints ADD COLUMN %1 TEXT NOT NULL DEFAULT ''")
                     .arg(QLatin1String(column)));
    }
    Exec(db, QStringLiteral("ALTER TABLE schema_version ADD COLUMN writable_from INTEGER NOT NULL "
                            "DEFAULT 1"));
}

// Version 4: the claims still open, found at once by their job, so that the claims of a program
// that died are told apart without reading every print.
void AddVersion4(const QSqlDatabase& db) {
    Exec(db, QStringLiteral("CREATE INDEX prints_claimed ON prints (job) WHERE status = '%1'")
                 .arg(QLatin1String(kClaimed)));
}

// Version 5: the address books an office keeps beside the history, one row per entry: which book
// ("payers", "subscribers"), the registration name, the plain values and the lines as JSON arrays
// of text, and a revision that every change raises, so that a PC's change of an entry it read
// earlier is refused once another PC has changed it. Rows are read in the order of their ids.
void AddVersion5(const QSqlDatabase& db) {
    const QString id = IsPostgres(db) ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                                      : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    Exec(db, QStringLiteral("CREATE TABLE %1 (id %2, book TEXT NOT NULL, name TEXT NOT NULL, "
                            "field_values TEXT NOT NULL, lines TEXT NOT NULL, "
                            "revision INTEGER NOT NULL DEFAULT 1)")
                 .arg(QLatin1String(kBookEntriesTable), id));
    Exec(db, QStringLiteral("CREATE INDEX book_entries_by_book ON %1 (book, id)")
                 .arg(QLatin1String(kBookEntriesTable)));
}

using Step = void (*)(const QSqlDatabase&);
// Index i brings version i to version i + 1.
constexpr Step kSteps[kSchemaVersion] = {CreateVersion1, AddVersion2, AddVersion3, AddVersion4,
                                         AddVersion5};

void CreateVersionTable(const QSqlDatabase& db) {
    Exec(db,
         QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"));
}

void SetVersion(const QSqlDatabase& db, int version) {
    Exec(db, QStringLiteral("DELETE FROM schema_version"));
    if (version >= 3) {
        Exec(db,
             QStringLiteral("INSERT INTO schema_version (version, writable_from) VALUES (?, ?)"),
             {version, kWritableFrom});
    } else {
        Exec(db, QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"), {version});
    }
}

// The oldest version of this program that can still write a database of version (past this
// program's own): what its version table says.
int WritableFrom(const QSqlDatabase& db) {
    QSqlQuery query = Exec(db, QStringLiteral("SELECT MAX(writable_from) FROM schema_version"));
    return query.next() ? query.value(0).toInt() : 0;
}

}  // namespace

QSqlQuery Exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ok = false;
    if (values.isEmpty()) {
        ok = query.exec(sql);
    } else {
        ok = query.prepare(sql);
        for (const QVariant& value : values) {
            query.addBindValue(value);
        }
        ok = ok && query.exec();
    }
    if (!ok) {
        throw FailureOf(query.lastError());
    }
    return query;
}

SqlFailure FailureOf(const QSqlError& error) {
    // PostgreSQL's states of a statement that ran out of its time or could not have its lock in
    // time; SQLite's codes are numbers that never look like these.
    static const QStringList timedOut = {QStringLiteral("57014"), QStringLiteral("55P03")};
    // libpq says its reasons in lines of their own, with a tab: one line in a message.
    return {error.text().simplified(), timedOut.contains(error.nativeErrorCode())};
}

QString NotNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

bool IsPostgres(const QSqlDatabase& db) {
    return db.driver()->dbmsType() == QSqlDriver::PostgreSQL;
}

void BeginWrite(const QSqlDatabase& db) {
    Exec(db, IsPostgres(db) ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

void Commit(const QSqlDatabase& db) {
    Exec(db, QStringLiteral("COMMIT"));
}

void Rollback(const QSqlDatabase& db) noexcept {
    QSqlQuery query(db);
    query.exec(QStringLiteral("ROLLBACK"));
}

int SchemaVersion(const QSqlDatabase& db) {
    if (!db.tables().contains(QStringLiteral("schema_version"))) {
        return 0;
    }
    QSqlQuery query = Exec(db, QStringLiteral("SELECT MAX(version) FROM schema_version"));
    return query.next() ? query.value(0).toInt() : 0;
}

void Migrate(const QSqlDatabase& db, const QString& described) {
    // Most opens find the tables as they should be and need no lock; a later version that this
    // one can still write is used as it is.
    const int found = SchemaVersion(db);
    if (found == kSchemaVersion || (found > kSchemaVersion && WritableFrom(db) <= kSchemaVersion)) {
        return;
    }
    BeginWrite(db);
    try {
        if (IsPostgres(db)) {
            Exec(db, QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kMigrationLock});
        }
        CreateVersionTable(db);
        // Read again under the lock: another program may have just brought it up.
        QSqlQuery query = Exec(db, QStringLiteral("SELECT MAX(version) FROM schema_version"));
        const int version = query.next() ? query.value(0).toInt() : 0;
        query.finish();
        if (version > kSchemaVersion) {
            if (WritableFrom(db) <= kSchemaVersion) {
                Rollback(db);
                return;
            }
            throw Error(QStringLiteral("印刷履歴 %1 はこの Zelvora より新しい版で作られています"
                                       "（形式 %2、この版が扱えるのは %3 まで）")
                            .arg(described)
                            .arg(version)
                            .arg(kSchemaVersion));
        }
        for (int step = version; step < kSchemaVersion; ++step) {
            kSteps[step](db);
        }
        if (version != kSchemaVersion) {
            SetVersion(db, kSchemaVersion);
        }
        Commit(db);
    } catch (...) {
        Rollback(db);
        throw;
    }
}

void CreateFirstVersion(const QSqlDatabase& db) {
    BeginWrite(db);
    CreateVersionTable(db);
    CreateVersion1(db);
    SetVersion(db, 1);
    Commit(db);
}

}  // namespace zelvora::history
