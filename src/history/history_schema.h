#pragma once

// The print history's tables, the same on SQLite and PostgreSQL, and the steps that bring a
// database of any earlier version up to this program's.
#include <QString>
#include <QVariantList>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace zelvora::history {

// The version this program writes. A database of a later one is used as it is when its version
// table says this version may still write it, and refused otherwise.
inline constexpr int kSchemaVersion = 5;
// The oldest version that can write a database of this version: an older one records a slip only
// once it was printed and knows no claims. The open claims' index of version 4 and the address
// books' table of version 5 are only added, so version 3 still writes the prints.
inline constexpr int kWritableFrom = 3;

// A print's status: claimed before its pages are drawn, then printed or not printed; a printed
// slip can be marked spoiled. Claimed, printed and unknown ones count for the guard.
inline constexpr char kClaimed[] = "claimed";
inline constexpr char kPrinted[] = "printed";
inline constexpr char kNotPrinted[] = "not-printed";
inline constexpr char kUnknown[] = "unknown";
inline constexpr char kSpoiled[] = "spoiled";

// The office's address books (version 5): one row per entry, in the order they were added.
inline constexpr char kBookEntriesTable[] = "book_entries";

// A statement that failed, with the database's own reason; unanswered when the server ran out
// of the time it was given (or did not answer the connection in time).
struct SqlFailure {
    QString reason;
    bool unanswered = false;
};

// The failure a statement's error stands for.
SqlFailure FailureOf(const QSqlError& error);

// Runs sql with values bound to its "?" in order; throws SqlFailure.
QSqlQuery Exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

bool IsPostgres(const QSqlDatabase& db);

// A value for a NOT NULL text column: an empty text is "", never NULL (a slip that names no payee
// or amount is still recorded).
QString NotNull(const QString& text);

// Starts a transaction that writes: on SQLite it takes the write lock at once, so that two
// writers wait for each other (busy timeout) instead of failing halfway.
void BeginWrite(const QSqlDatabase& db);
void Commit(const QSqlDatabase& db);
// Ends a failed transaction; never throws.
void Rollback(const QSqlDatabase& db) noexcept;

// The version the database holds, 0 for a new one.
int SchemaVersion(const QSqlDatabase& db);

// Brings the database up to kSchemaVersion in one transaction (two programs opening a new
// database at once create its tables once). Throws SqlFailure, and Error for a database of a
// later version.
void Migrate(const QSqlDatabase& db, const QString& described);

// Only the first version's tables, as an older Zelvora left them: for tests of the migrations.
void CreateFirstVersion(const QSqlDatabase& db);

}  // namespace zelvora::history
