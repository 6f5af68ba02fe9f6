#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/error.h"
#include "platform/ini_file.h"

namespace zelvora {

// A plain (one-line) value of a book entry.
struct BookField {
    QString keyPrefix;  // "Zip_": the key of entry n is "Zip_<n>"
    QString control;    // the dialog's and the main window's control, "Ezip"
    QString heading;    // the Japanese CSV column heading, "郵便番号"
    bool writtenAfterLineCount = false;
};

// What tells the two address books apart: their section, keys and fields.
struct BookLayout {
    QString section;                // "Touroku"
    QString caption;                // "登録払込人"
    std::vector<BookField> fields;  // plain values, in reading order
    QString lineCountPrefix;        // "Acount_"
    QString linePrefix;             // "Line_": line k of entry n is "Line_<n>-<k>"
    QString linesControl;           // "Maddres"
    QString linesHeading;           // "住所"
    QString storeKey;               // "payers": the book's rows in the office's database
};

const BookLayout& PayersBook();       // section "Touroku"
const BookLayout& SubscribersBook();  // section "TourokuK"

// The registration name column, shared by both books.
extern const QString kNameControl;  // "Name"
extern const QString kNameHeading;  // "登録名"

// One entry: its registration name, its plain values in the layout's order and its lines.
struct BookEntry {
    QString name;
    QStringList values;
    QStringList lines;
    bool operator==(const BookEntry&) const = default;
};

// The most entries a book holds, and the most lines an entry holds. A count read from the file
// is clamped to it (negative or unparsable counts 0), so that a damaged file cannot make a
// reader run for ever; no command writes more, since what lies beyond would never be read.
constexpr int kMaxBookCount = 10000;

// The refusal to add entries past kMaxBookCount to a book holding count: names the limit and
// how many more fit.
Error BookFullError(const BookLayout& book, int count);

// Throws Error when an entry named name has more lines than kMaxBookCount, which no store keeps.
void CheckLineCount(const BookLayout& book, const QString& name, const QStringList& lines);
// The same for an entry of count lines, before they are split apart.
void CheckLineCount(const BookLayout& book, const QString& name, qsizetype count);

// Those of entries that are not identical (name, values and lines alike) to an entry of held,
// in their order.
std::vector<BookEntry> EntriesNotIn(const std::vector<BookEntry>& entries,
                                    const std::vector<BookEntry>& held);

// The store on an INI file held in memory; only the layout's section is read or written.
int ReadEntryCount(const IniFile& ini, const BookLayout& book);
QStringList ReadNames(const IniFile& ini, const BookLayout& book, int count);
BookEntry ReadEntry(const IniFile& ini, const BookLayout& book, int n);
// Writes count, then entry n in the book's key order; keys beyond the counts stay.
void WriteEntry(IniFile& ini, const BookLayout& book, int n, int count, const BookEntry& entry);
// Removes entry s of count by copying every later entry one place down, key by key; returns the
// new count. The keys of the old last entry stay in the file.
int DeleteEntry(IniFile& ini, const BookLayout& book, int s, int count);

// One address book, wherever it is kept (the start-up state file, or the office's database beside
// the print history: see registered/book_store.h); callers never know which. Every command is one
// change of the store as it is then, so that another program's changes meanwhile are kept; a
// command on an entry that another program has changed, moved or deleted since it was read is
// refused with Error, and nothing is written.
class BookStore {
  public:
    virtual ~BookStore() = default;

    virtual const BookLayout& layout() const = 0;
    // The state file's path or the database's URL (never a password), for messages.
    virtual QString Where() const = 0;
    virtual int Count() const = 0;
    virtual const QStringList& Names() const = 0;
    virtual BookEntry Entry(int n) const = 0;
    virtual std::vector<BookEntry> Entries() const = 0;

    // Entry n takes entry's values and lines; it keeps its registration name.
    virtual void Overwrite(int n, const BookEntry& entry) = 0;
    // Adds entries at the end, in order; returns the index of the first. Throws BookFullError,
    // writing nothing, when they would not all fit.
    virtual int Append(const std::vector<BookEntry>& entries) = 0;
    virtual void Delete(int n) = 0;
};

// A book in a file. Every command is one atomic replacement of the file, made under the file's
// lock on the file as it is then, so that another program's changes meanwhile are kept: when
// writing fails it throws Error ("<path> に書き込めません"), the file is exactly as before and so
// is this object. A command on entry n is refused when another program has moved that entry.
// The file's folder is created on the first write.
class Book final : public BookStore {
  public:
    // Reads path; a missing file is an empty book. Throws Error when the file exists but cannot
    // be read, so that no command can write over what it holds.
    Book(const BookLayout& layout, QString path);

    const BookLayout& layout() const override { return *layout_; }
    const QString& path() const { return path_; }
    QString Where() const override;
    int Count() const override { return static_cast<int>(names_.size()); }
    const QStringList& Names() const override { return names_; }
    // Entries are read when asked for, so that opening a damaged book costs only its names.
    BookEntry Entry(int n) const override;
    std::vector<BookEntry> Entries() const override;

    void Overwrite(int n, const BookEntry& entry) override;
    int Append(const std::vector<BookEntry>& entries) override;
    void Delete(int n) override;

  private:
    void Reload(const IniFile& ini);
    void RequireUnmoved(const IniFile& ini, int n) const;
    template <typename Change>
    void Commit(Change change);

    const BookLayout* layout_;
    QString path_;
    IniFile ini_;  // the file as last read or written
    QStringList names_;
};

}  // namespace zelvora
