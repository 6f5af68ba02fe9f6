/*
 * Keeps an address book as rows of a PostgreSQL table, with a copy in memory that answers all
 * reading. Every write goes through Change: it opens a transaction, takes the book's lock, runs
 * the given step, commits or rolls back, and reads the rows again either way. Adding goes through
 * Insert, which checks the limits under that lock; overwriting and deleting go through ChangeRow,
 * which touches a row only if its revision is still the one read. Steps inside a transaction throw
 * SqlFailure for database faults, and Change turns it into an Error naming the book and the place.
 */
#include "registered/office_book.h"

#include <QAtomicInteger>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "history/history_connection.h"
#include "history/history_schema.h"
#include "platform/error.h"
#include "platform/ini_file.h"

namespace zelvora {

namespace {

using history::Exec;
using history::SqlFailure;

// Two programs adding to one book take turns: a lock of the transaction on the book. The class
// keeps these locks apart from the history's and any other program's.
constexpr int kBookLockClass = 0x5A42;

// Qt keeps connections by name for the whole process, and adding one under a name in use replaces
// the earlier one. The counter gives each open book its own; relaxed order is enough, as only
// uniqueness matters.
QString NextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("zelvora-books-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString Table() {
    return QLatin1String(history::kBookEntriesTable);
}

// The entry as the state file would keep it: every value and line one line of text without NUL
// (which PostgreSQL's text cannot hold either), as the JSON arrays of its row.
struct StoredRow {
    QString name;
    QString values;
    QString lines;
    // Counts UTF-8 bytes, not characters, so 登 is 3. The brackets, quotes and commas of the JSON
    // count too: one value "a" is stored as ["a"], 5 bytes.
    qint64 Bytes() const {
        return name.toUtf8().size() + values.toUtf8().size() + lines.toUtf8().size();
    }
};

StoredRow Stored(const BookEntry& entry) {
    QStringList values;
    for (const QString& value : entry.values) {
        values.append(SingleLine(value));
    }
    QStringList lines;
    for (const QString& line : entry.lines) {
        lines.append(SingleLine(line));
    }
    // The name is the one text here that could be a null QString, which Qt binds as SQL NULL; the
    // arrays are at least "[]".
    return {SingleLine(history::NotNull(entry.name)), JsonTextArray(values), JsonTextArray(lines)};
}

// Never fails: text that is not a JSON array gives no texts, and an element that is not a string
// gives an empty one, so ["a", 5] becomes "a" and "". Elements past most are dropped.
QStringList TextsOf(const QString& json, qsizetype most) {
    QStringList texts;
    const QJsonArray array = QJsonDocument::fromJson(json.toUtf8()).array();
    for (qsizetype i = 0; i < array.size() && i < most; ++i) {
        texts.append(array.at(i).toString());
    }
    return texts;
}

}  // namespace

BookEntry EntryFromRow(const BookLayout& layout, const QString& name, const QString& values,
                       const QString& lines) {
    BookEntry entry;
    entry.name = name;
    const auto fields = static_cast<qsizetype>(layout.fields.size());
    entry.values = TextsOf(values, fields);
    // Value i must belong to field i of the layout whatever the row holds: with three fields,
    // ["a"] is filled up to "a", "", "", and a fourth value has already been cut off.
    while (entry.values.size() < fields) {
        entry.values.append(QString());
    }
    entry.lines = TextsOf(lines, kMaxBookCount);
    return entry;
}

QString JsonTextArray(const QStringList& texts) {
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

OfficeBook::OfficeBook(const BookLayout& layout, const HistoryLocation& location)
    : layout_(&layout), location_(location), connection_(NextConnectionName()) {
    const auto openError = [this](const QString& reason) {
        return Error(QStringLiteral("%1を %2 から読めません: %3")
                         .arg(layout_->caption, location_.Describe(), reason));
    };
    if (location_.kind != HistoryLocation::Kind::Postgres) {
        throw openError(QStringLiteral("登録簿は PostgreSQL のデータベースにだけ保存できます"));
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        throw openError(
            QStringLiteral("データベースのドライバ QPSQL がありません（libqt6sql6-psql）"));
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
    // The destructor does not run for an object whose constructor throws, so both handlers must
    // take the connection out of Qt's list themselves.
    try {
        // The history's own options and time limits: the books wait no longer than its guard.
        history::OpenHistoryDatabase(db_, location_);
        history::Migrate(db_, location_.Describe());
        Show(ReadRows());
    } catch (const SqlFailure& failure) {
        // db_ is emptied first because removeDatabase expects that no handle to the connection is
        // left.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
        throw openError(failure.reason);
    } catch (...) {
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
        throw;
    }
}

OfficeBook::~OfficeBook() {
    db_.close();
    // The same order as after a failed opening: the member lets go of the connection before its
    // name is removed.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

// The order by id defines an entry's index: entry n is row n of this result. Database faults leave
// as SqlFailure, for the caller to put into words.
std::vector<OfficeBook::Row> OfficeBook::ReadRows() const {
    // Past the limit nothing is read, as in a state file whose count is too large.
    QSqlQuery query = Exec(db_,
                           QStringLiteral("SELECT id, revision, name, field_values, lines FROM %1 "
                                          "WHERE book = ? ORDER BY id LIMIT %2")
                               .arg(Table())
                               .arg(kMaxBookCount),
                           {layout_->storeKey});
    std::vector<Row> rows;
    while (query.next()) {
        rows.push_back({query.value(0).toLongLong(), query.value(1).toLongLong(),
                        EntryFromRow(*layout_, query.value(2).toString(), query.value(3).toString(),
                                     query.value(4).toString())});
    }
    return rows;
}

void OfficeBook::Reload() {
    try {
        // The rows are read completely before Show replaces anything, so a failed read leaves the
        // previous rows and names in place.
        Show(ReadRows());
    } catch (const SqlFailure& failure) {
        throw Error(QStringLiteral("%1を %2 から読めません: %3")
                        .arg(layout_->caption, location_.Describe(), failure.reason));
    }
}

// The rows and the names are replaced together, so that one index means the same entry in both.
void OfficeBook::Show(std::vector<Row> rows) {
    rows_ = std::move(rows);
    names_.clear();
    for (const Row& row : rows_) {
        names_.append(row.entry.name);
    }
}

// The reference points into rows_ and ends with the next Show, so nothing may hold it past a
// Change.
const OfficeBook::Row& OfficeBook::At(int n) const {
    if (n < 0 || n >= Count()) {
        throw Error(QStringLiteral("リストのインデックスが範囲を超えています (%1)").arg(n));
    }
    return rows_.at(static_cast<size_t>(n));
}

BookEntry OfficeBook::Entry(int n) const {
    return At(n).entry;
}

std::vector<BookEntry> OfficeBook::Entries() const {
    std::vector<BookEntry> entries;
    entries.reserve(rows_.size());
    for (const Row& row : rows_) {
        entries.push_back(row.entry);
    }
    return entries;
}

void OfficeBook::Change(const std::function<void()>& change) {
    // The failure is kept rather than thrown at once, because the book has to be read again before
    // the caller hears of it.
    std::exception_ptr failed;
    try {
        history::BeginWrite(db_);
        try {
            // The lock belongs to the transaction, so commit and rollback both release it and no
            // unlock is needed. It must come before change(), whose counts and sums hold only
            // while no other program can add to this book.
            Exec(db_, QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"),
                 {kBookLockClass, layout_->storeKey});
            change();
            history::Commit(db_);
        } catch (...) {
            history::Rollback(db_);
            throw;
        }
    } catch (const SqlFailure& failure) {
        // Only database faults are reworded here; an Error thrown by the step itself, such as a
        // full book, passes on unchanged below.
        failed = std::make_exception_ptr(
            Error(QStringLiteral("%1を %2 に保存できません: %3")
                      .arg(layout_->caption, location_.Describe(), failure.reason)));
    } catch (...) {
        failed = std::current_exception();
    }
    // What the book holds now, whatever happened: after a refusal the user sees why.
    try {
        Reload();
    } catch (const Error&) {
        // When the change failed as well, its own reason is the one reported; the failed reading
        // is dropped.
        if (!failed) {
            throw;
        }
    }
    if (failed) {
        std::rethrow_exception(failed);
    }
}

// Must run inside Change. Returns the id of the first row added, or 0 for an empty list.
qint64 OfficeBook::Insert(const std::vector<BookEntry>& entries) {
    // Counted under the book's lock, so that two PCs adding the last free places cannot both.
    QSqlQuery count =
        Exec(db_, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE book = ?").arg(Table()),
             {layout_->storeKey});
    const int held = count.next() ? count.value(0).toInt() : 0;
    count.finish();
    // With 9,998 entries held, 2 more fit and a list of 3 is refused whole. The lower bound of 0
    // matters when more than the limit is held: a negative number would turn into a huge size_t
    // and let everything through.
    if (entries.size() > static_cast<size_t>(std::max(kMaxBookCount - held, 0))) {
        throw BookFullError(*layout_, held);
    }
    // All entries are converted and measured before the first is inserted, as the size limit
    // applies to them together.
    std::vector<StoredRow> rows;
    qint64 bytes = 0;
    for (const BookEntry& entry : entries) {
        rows.push_back(Stored(entry));
        bytes += rows.back().Bytes();
    }
    RequireRoom(0, bytes);
    qint64 first = 0;
    QSqlQuery insert(db_);
    // Prepared once and run for each row with its values bound anew. RETURNING hands back the id,
    // by which Append finds its entry again.
    if (!insert.prepare(QStringLiteral("INSERT INTO %1 (book, name, field_values, lines) "
                                       "VALUES (?, ?, ?, ?) RETURNING id")
                            .arg(Table()))) {
        throw SqlFailure{insert.lastError().text()};
    }
    for (const StoredRow& row : rows) {
        insert.addBindValue(layout_->storeKey);
        insert.addBindValue(row.name);
        insert.addBindValue(row.values);
        insert.addBindValue(row.lines);
        if (!insert.exec()) {
            throw SqlFailure{insert.lastError().text()};
        }
        if (first == 0 && insert.next()) {
            first = insert.value(0).toLongLong();
        }
    }
    return first;
}

// The book as a whole is held to the size of the state file that would hold it, so that opening
// it costs no more than opening that file could.
void OfficeBook::RequireRoom(qint64 besides, qint64 bytes) const {
    // The row with id besides is left out because its content is about to be replaced; 0 leaves
    // out none. In a book of 1,000 bytes, rewriting a row of 300 as 500 counts 700 + 500 = 1,200.
    // COALESCE is there because SUM over no rows is NULL.
    QSqlQuery sum = Exec(db_,
                         QStringLiteral("SELECT COALESCE(SUM(OCTET_LENGTH(name) + "
                                        "OCTET_LENGTH(field_values) + OCTET_LENGTH(lines)), 0) "
                                        "FROM %1 WHERE book = ? AND id <> ?")
                             .arg(Table()),
                         {layout_->storeKey, besides});
    const qint64 held = sum.next() ? sum.value(0).toLongLong() : 0;
    // A book of exactly the limit is still accepted.
    if (held + bytes > IniFile::kMaxBytes) {
        throw Error(QStringLiteral("%1は保存すると %2 バイトになり、登録簿の大きさの上限（%3 MiB = "
                                   "%4 バイト）を超えるため、保存しません")
                        .arg(layout_->caption)
                        .arg(held + bytes)
                        .arg(IniFile::kMaxBytes / (1024 * 1024))
                        .arg(IniFile::kMaxBytes));
    }
}

int OfficeBook::Append(const std::vector<BookEntry>& entries) {
    // Checked before the transaction starts, so an entry with too many lines is refused without
    // taking the lock.
    for (const BookEntry& entry : entries) {
        CheckLineCount(*layout_, entry.name, entry.lines);
    }
    qint64 first = 0;
    Change([&] { first = Insert(entries); });
    // Another PC may have added or deleted entries meanwhile: the first added is found by its id.
    const auto found =
        std::find_if(rows_.begin(), rows_.end(), [&](const Row& row) { return row.id == first; });
    // When the added row is not in the list, because it was deleted again or nothing was added,
    // the last entry stands in, or 0 for an empty book.
    return found == rows_.end() ? std::max(Count() - 1, 0)
                                : static_cast<int>(found - rows_.begin());
}

int OfficeBook::AppendMissing(const std::vector<BookEntry>& entries) {
    for (const BookEntry& entry : entries) {
        CheckLineCount(*layout_, entry.name, entry.lines);
    }
    size_t added = 0;
    Change([&] {
        std::vector<BookEntry> held;
        // Reads the rows again under the lock instead of using rows_, so that entries another PC
        // has added since count as held and are not added twice.
        for (Row& row : ReadRows()) {
            held.push_back(std::move(row.entry));
        }
        const std::vector<BookEntry> missing = EntriesNotIn(entries, held);
        Insert(missing);
        added = missing.size();
    });
    return static_cast<int>(added);
}

// sql must end with the placeholders for id and revision, as these are bound after values. check
// runs under the lock before the statement and refuses the change by throwing.
void OfficeBook::ChangeRow(int n, const QString& sql, const QVariantList& values,
                           const QString& notDone, const std::function<void()>& check) {
    // A copy, since rows_ is replaced when Change reads the book again.
    const Row row = At(n);
    Change([&] {
        check();
        QVariantList bound = values;
        bound << row.id << row.revision;
        // A row read at revision 4 and since updated by another PC stands at 5, so the WHERE
        // clause matches nothing and the count is 0.
        if (Exec(db_, sql, bound).numRowsAffected() == 1) {
            return;
        }
        // Tells the two reasons for a missed row apart: an id still present means the entry was
        // changed, an absent one that it was deleted.
        QSqlQuery still =
            Exec(db_, QStringLiteral("SELECT 1 FROM %1 WHERE id = ?").arg(Table()), {row.id});
        const bool deleted = !still.next();
        throw Error(QStringLiteral("%1「%2」は、読み込んだ後にほかの PC で%3されました。%4。"
                                   "表示を %5 の今の内容にしたので、確かめてからもう一度操作して"
                                   "ください")
                        .arg(layout_->caption, row.entry.name,
                             deleted ? QStringLiteral("削除") : QStringLiteral("変更"), notDone,
                             location_.Describe()));
    });
}

void OfficeBook::Overwrite(int n, const BookEntry& entry) {
    const Row& row = At(n);
    CheckLineCount(*layout_, row.entry.name, entry.lines);
    BookEntry named = entry;
    // The name comes from the row as read, not from entry. The statement does not write it, but
    // its bytes belong to the size that RequireRoom checks.
    named.name = row.entry.name;
    const StoredRow stored = Stored(named);
    // Raising the revision is what makes every copy read earlier out of date, so that a later
    // command based on one is refused.
    ChangeRow(n,
              QStringLiteral("UPDATE %1 SET field_values = ?, lines = ?, revision = revision + 1 "
                             "WHERE id = ? AND revision = ?")
                  .arg(Table()),
              {stored.values, stored.lines}, QStringLiteral("上書きしていません"),
              [&] { RequireRoom(row.id, stored.Bytes()); });
}

void OfficeBook::Delete(int n) {
    // The revision is compared here too: an entry changed since it was read is kept. Deleting only
    // frees room, so check has nothing to do.
    ChangeRow(n, QStringLiteral("DELETE FROM %1 WHERE id = ? AND revision = ?").arg(Table()), {},
              QStringLiteral("削除していません"), [] {});
}

}  // namespace zelvora
