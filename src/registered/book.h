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

// A book in a file. Every command is one atomic replacement of the file, made under the file's
// lock on the file as it is then, so that another program's changes meanwhile are kept: when
// writing fails it throws Error ("<path> に書き込めません"), the file is exactly as before and so
// is this object. A command on entry n is refused when another program has moved that entry.
// The file's folder is created on the first write.
class Book {
  public:
    // Reads path; a missing file is an empty book. Throws Error when the file exists but cannot
    // be read, so that no command can write over what it holds.
    Book(const BookLayout& layout, QString path);

    const BookLayout& layout() const { return *layout_; }
    const QString& path() const { return path_; }
    int Count() const { return static_cast<int>(names_.size()); }
    const QStringList& Names() const { return names_; }
    // Entries are read when asked for, so that opening a damaged book costs only its names.
    BookEntry Entry(int n) const;
    std::vector<BookEntry> Entries() const;

    // Entry n takes entry's values and lines; it keeps its registration name.
    void Overwrite(int n, const BookEntry& entry);
    // Adds entries at the end, in order; returns the index of the first. Throws BookFullError,
    // writing nothing, when they would not all fit.
    int Append(const std::vector<BookEntry>& entries);
    void Delete(int n);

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
