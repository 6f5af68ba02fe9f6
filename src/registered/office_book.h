#pragma once

// An address book kept in the office's PostgreSQL database beside the print history, shared by
// every PC: one row per entry. Each command changes only the rows it means (an insert, an update
// or a delete of one entry) in one transaction, so that two PCs changing the book at once lose
// nothing; the limits are checked in that transaction.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "history/history_location.h"
#include "registered/book.h"

namespace zelvora {

// An entry as a row holds it: the plain values and the lines are JSON arrays of text. A row that
// something else wrote reads as well as it can, as a damaged state file does: missing values are
// empty, values past the layout's and lines past kMaxBookCount are dropped, what is no text is
// empty.
BookEntry EntryFromRow(const BookLayout& layout, const QString& name, const QString& values,
                       const QString& lines);
QString JsonTextArray(const QStringList& texts);

class OfficeBook final : public BookStore {
  public:
    // Connects to the database at location, creating or bringing up its tables as the history
    // does, and reads the book. Throws Error "<caption>を <where> から読めません: <reason>" (a
    // server that cannot be reached, a role without rights, a database of a later Zelvora).
    OfficeBook(const BookLayout& layout, const HistoryLocation& location);
    ~OfficeBook() override;
    OfficeBook(const OfficeBook&) = delete;
    OfficeBook& operator=(const OfficeBook&) = delete;

    const BookLayout& layout() const override { return *layout_; }
    QString Where() const override { return location_.Describe(); }
    int Count() const override { return static_cast<int>(names_.size()); }
    const QStringList& Names() const override { return names_; }
    // As read at the last command: what the user sees is what a change is checked against.
    BookEntry Entry(int n) const override;
    std::vector<BookEntry> Entries() const override;

    void Overwrite(int n, const BookEntry& entry) override;
    int Append(const std::vector<BookEntry>& entries) override;
    void Delete(int n) override;

    // Adds, in one transaction, those of entries the book does not hold yet (name, values and
    // lines alike, as the database holds them then), in their order; returns how many. Throws
    // BookFullError, adding nothing, when they would not all fit.
    int AppendMissing(const std::vector<BookEntry>& entries);

  private:
    struct Row {
        qint64 id = 0;
        qint64 revision = 0;
        BookEntry entry;
    };

    std::vector<Row> ReadRows() const;
    void Reload();
    // What this book shows from now on.
    void Show(std::vector<Row> rows);
    // Runs change in one transaction that holds the book's lock; a failure of the database
    // throws Error "<caption>を <where> に保存できません: <reason>". Rereads the book after,
    // whether it worked or not.
    void Change(const std::function<void()>& change);
    // Adds entries after a check of the limit under the book's lock; returns the first's id.
    qint64 Insert(const std::vector<BookEntry>& entries);
    // Runs an update or delete of row n, as read, after check; throws when another program
    // changed or deleted it meanwhile.
    void ChangeRow(int n, const QString& sql, const QVariantList& values, const QString& notDone,
                   const std::function<void()>& check);
    // Throws Error when the book's rows, but for the one of id besides, and bytes more would
    // pass the size a state file may have.
    void RequireRoom(qint64 besides, qint64 bytes) const;
    const Row& At(int n) const;

    const BookLayout* layout_;
    HistoryLocation location_;
    QString connection_;
    QSqlDatabase db_;
    std::vector<Row> rows_;
    QStringList names_;
};

}  // namespace zelvora
