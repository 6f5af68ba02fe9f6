/*
 * Keeps books of named entries in an ini file, one section per BookLayout, with numbered keys for
 * the name, the fields and the lines of each entry. The free functions turn such keys into a
 * BookEntry and back, and a Book holds a snapshot of the file together with its list of names.
 * Reading an entry uses that snapshot, while Overwrite, Append and Delete pass a change to Commit,
 * which applies it to the file as it stands now and then replaces the snapshot. An index is
 * therefore checked twice, against the snapshot and again against the current file.
 */
#include "registered/book.h"

#include <QDir>
#include <QFileInfo>
#include <QMultiHash>
#include <algorithm>

#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/ini_update.h"

namespace zelvora {

namespace {

const QString kCountKey = QStringLiteral("count");

QString Key(const QString& prefix, int n) {
    return prefix + QString::number(n);
}

QString LineKey(const BookLayout& book, int n, int k) {
    return book.linePrefix + QString::number(n) + QLatin1Char('-') + QString::number(k);
}

// A missing count reads as 0, and a negative or huge one is pulled into 0 to kMaxBookCount, so
// loops and subtractions that use the result need no check of their own.
int ReadClampedCount(const IniFile& ini, const QString& section, const QString& key) {
    return std::clamp(ini.ReadInteger(section, key, 0), 0, kMaxBookCount);
}

Error IndexError(int n) {
    return Error(QStringLiteral("リストのインデックスが範囲を超えています (%1)").arg(n));
}

}  // namespace

// Lines past the limit would be written but never read back.
void CheckLineCount(const BookLayout& book, const QString& name, const QStringList& lines) {
    CheckLineCount(book, name, lines.size());
}

// A count equal to the limit still passes. Callers check before Commit, so a refused entry never
// reaches the file.
void CheckLineCount(const BookLayout& book, const QString& name, qsizetype count) {
    if (count > kMaxBookCount) {
        throw Error(QStringLiteral("%1「%2」の%3は %4 行あります。%5 行までしか登録できません")
                        .arg(book.caption, name, book.linesHeading)
                        .arg(count)
                        .arg(kMaxBookCount));
    }
}

const QString kNameControl = QStringLiteral("Name");
const QString kNameHeading = QStringLiteral("登録名");

// The layout is static because a Book keeps only a pointer to it. The order of the fields is also
// the order of BookEntry::values, and the flag that is true for "Ename_" makes WriteEntry put that
// key after the line count.
const BookLayout& PayersBook() {
    static const BookLayout book{
        QStringLiteral("Touroku"),
        QStringLiteral("登録払込人"),
        {{QStringLiteral("Zip_"), QStringLiteral("Ezip"), QStringLiteral("郵便番号"), false},
         {QStringLiteral("Ename_"), QStringLiteral("Ename"), QStringLiteral("名前"), true}},
        QStringLiteral("Acount_"),
        QStringLiteral("Line_"),
        QStringLiteral("Maddres"),
        QStringLiteral("住所"),
        QStringLiteral("payers"),
    };
    return book;
}

const BookLayout& SubscribersBook() {
    static const BookLayout book{
        QStringLiteral("TourokuK"),
        QStringLiteral("登録加入者"),
        {{QStringLiteral("Kou1_"), QStringLiteral("Ekouza1"), QStringLiteral("口座番号1"), false},
         {QStringLiteral("Kou2_"), QStringLiteral("Ekouza2"), QStringLiteral("口座番号2"), false},
         {QStringLiteral("Kou3_"), QStringLiteral("Ekouza3"), QStringLiteral("口座番号3"), false}},
        QStringLiteral("KAcount_"),
        QStringLiteral("KLine_"),
        QStringLiteral("Ekanyu"),
        QStringLiteral("加入者名"),
        QStringLiteral("subscribers"),
    };
    return book;
}

// The room left is held at 0 or more, so a count at the limit reports 0 further entries.
Error BookFullError(const BookLayout& book, int count) {
    return Error(QStringLiteral("%1は %2 件までしか登録できないため、追加しません"
                                "（今 %3 件、あと %4 件まで追加できます）")
                     .arg(book.caption)
                     .arg(kMaxBookCount)
                     .arg(count)
                     .arg(std::max(kMaxBookCount - count, 0)));
}

// Only a fully equal entry counts as held; one with a known name but other values is kept. Entries
// are not compared with each other, so a duplicate within entries stays twice.
std::vector<BookEntry> EntriesNotIn(const std::vector<BookEntry>& entries,
                                    const std::vector<BookEntry>& held) {
    // By name first: a book's names are nearly all different, so few entries are compared.
    QMultiHash<QString, const BookEntry*> byName;
    for (const BookEntry& entry : held) {
        // The hash points into held, which must stay unchanged until the loop below is done.
        byName.insert(entry.name, &entry);
    }
    std::vector<BookEntry> kept;
    for (const BookEntry& entry : entries) {
        const auto same = byName.equal_range(entry.name);
        if (std::none_of(same.first, same.second,
                         [&](const BookEntry* other) { return *other == entry; })) {
            kept.push_back(entry);
        }
    }
    return kept;
}

int ReadEntryCount(const IniFile& ini, const BookLayout& book) {
    return ReadClampedCount(ini, book.section, kCountKey);
}

QStringList ReadNames(const IniFile& ini, const BookLayout& book, int count) {
    QStringList names;
    names.reserve(count);
    for (int n = 0; n < count; ++n) {
        // A missing name becomes an empty string instead of being skipped, so position n in the
        // list remains entry n.
        names.append(ini.ReadString(book.section, Key(QStringLiteral("Name_"), n), QString()));
    }
    return names;
}

BookEntry ReadEntry(const IniFile& ini, const BookLayout& book, int n) {
    BookEntry entry;
    entry.name = ini.ReadString(book.section, Key(QStringLiteral("Name_"), n), QString());
    for (const BookField& field : book.fields) {
        entry.values.append(ini.ReadString(book.section, Key(field.keyPrefix, n), QString()));
    }
    const int lineCount = ReadClampedCount(ini, book.section, Key(book.lineCountPrefix, n));
    for (int k = 0; k < lineCount; ++k) {
        // The first and last characters are the "#" marks, whatever they actually are.
        const QString value = ini.ReadString(book.section, LineKey(book, n, k), QString());
        // "#abc#" gives "abc"; a value of fewer than two characters cannot hold both marks and
        // gives an empty line.
        entry.lines.append(value.size() >= 2 ? value.mid(1, value.size() - 2) : QString());
    }
    return entry;
}

// Here count is the book's total after the write, not the number of this entry: Append passes n +
// 1, Overwrite the total already in the file.
void WriteEntry(IniFile& ini, const BookLayout& book, int n, int count, const BookEntry& entry) {
    const QString& section = book.section;
    ini.WriteInteger(section, kCountKey, count);
    ini.WriteString(section, Key(QStringLiteral("Name_"), n), entry.name);
    auto writeFields = [&](bool afterLineCount) {
        for (size_t i = 0; i < book.fields.size(); ++i) {
            const BookField& field = book.fields.at(i);
            if (field.writtenAfterLineCount == afterLineCount) {
                // An entry with fewer values than the layout has fields gets empty strings for the
                // rest, as value() returns a default past the end.
                ini.WriteString(section, Key(field.keyPrefix, n), entry.values.value(i));
            }
        }
    };
    writeFields(false);
    ini.WriteInteger(section, Key(book.lineCountPrefix, n), static_cast<int>(entry.lines.size()));
    writeFields(true);
    for (int k = 0; k < entry.lines.size(); ++k) {
        ini.WriteString(section, LineKey(book, n, k),
                        QLatin1Char('#') + entry.lines.at(k) + QLatin1Char('#'));
    }
}

// Closes the gap by moving each later entry down one place. With count 4 and s 1, entries 2 and 3
// are copied to 1 and 2, the keys of 3 are removed and the count becomes 3. Needs 0 <= s < count.
int DeleteEntry(IniFile& ini, const BookLayout& book, int s, int count) {
    const QString& section = book.section;
    auto copy = [&](const QString& from, const QString& to) {
        ini.WriteString(section, to, ini.ReadString(section, from, QString()));
    };
    // Keys left beyond the entries are never read, but would keep on disk what the user
    // deleted: the lines an entry had beyond those of the one moved into its place, and the last
    // entry's keys, go.
    QStringList left;
    for (int i = s + 1; i < count; ++i) {
        const int before = ReadClampedCount(ini, section, Key(book.lineCountPrefix, i - 1));
        copy(Key(QStringLiteral("Name_"), i), Key(QStringLiteral("Name_"), i - 1));
        for (const BookField& field : book.fields) {
            copy(Key(field.keyPrefix, i), Key(field.keyPrefix, i - 1));
        }
        const int lineCount = ReadClampedCount(ini, section, Key(book.lineCountPrefix, i));
        ini.WriteInteger(section, Key(book.lineCountPrefix, i - 1), lineCount);
        for (int k = 0; k < lineCount; ++k) {
            copy(LineKey(book, i, k), LineKey(book, i - 1, k));
        }
        for (int k = lineCount; k < before; ++k) {
            left << LineKey(book, i - 1, k);
        }
    }
    const int last = count - 1;
    left << Key(QStringLiteral("Name_"), last) << Key(book.lineCountPrefix, last);
    for (const BookField& field : book.fields) {
        left << Key(field.keyPrefix, last);
    }
    // The last entry's line count is still in the file here, because the collected keys are
    // removed only after this loop.
    for (int k = 0; k < ReadClampedCount(ini, section, Key(book.lineCountPrefix, last)); ++k) {
        left << LineKey(book, last, k);
    }
    ini.RemoveKeys(section, left);
    ini.WriteInteger(section, kCountKey, count - 1);
    return count - 1;
}

Book::Book(const BookLayout& layout, QString path)
    : layout_(&layout), path_(std::move(path)), ini_(path_) {
    // A file that could not be loaded stops construction, so no Book exists with a snapshot that
    // merely looks empty.
    if (!ini_.loadError().isEmpty()) {
        throw Error(ini_.loadError());
    }
    Reload(ini_);
}

QString Book::Where() const {
    return ShownPath(path_);
}

// The snapshot and the names change together, since RequireUnmoved compares the file with names_
// to detect entries that have moved.
void Book::Reload(const IniFile& ini) {
    ini_ = ini;
    names_ = ReadNames(ini_, *layout_, ReadEntryCount(ini_, *layout_));
}

BookEntry Book::Entry(int n) const {
    if (n < 0 || n >= Count()) {
        throw IndexError(n);
    }
    return ReadEntry(ini_, *layout_, n);
}

std::vector<BookEntry> Book::Entries() const {
    std::vector<BookEntry> entries;
    entries.reserve(names_.size());
    for (int n = 0; n < Count(); ++n) {
        entries.push_back(ReadEntry(ini_, *layout_, n));
    }
    return entries;
}

// If UpdateIniFile throws, Reload is not reached and the book goes on showing its former snapshot.
template <typename Change>
void Book::Commit(Change change) {
    // A book's folder is made on its first entry, wherever the user keeps it.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // The file as it is now, so that every other section keeps what others wrote meanwhile.
    const IniFile saved = UpdateIniFile(path_, change);
    // What the file now holds, as the next opening will read it.
    Reload(saved);
}

// Entry n of the file as it is now must still be the one this book showed: another program may
// have changed the book since, and a command meant for one entry must not hit another.
void Book::RequireUnmoved(const IniFile& ini, int n) const {
    const int count = ReadEntryCount(ini, *layout_);
    // Both limits matter: the file may now hold fewer or more entries than the snapshot, and n
    // must be valid in both lists compared below.
    if (n < 0 || n >= count || n >= Count()) {
        throw IndexError(n);
    }
    // If the book showed A, B, C and another program deleted A, place 1 now holds C instead of B,
    // and the command is refused.
    if (ReadNames(ini, *layout_, n + 1).at(n) != names_.at(n)) {
        throw Error(QStringLiteral("%1 の%2が他の Zelvora で変更されました。開き直してください")
                        .arg(ShownPath(path_), layout_->caption));
    }
}

void Book::Overwrite(int n, const BookEntry& entry) {
    if (n < 0 || n >= Count()) {
        throw IndexError(n);
    }
    CheckLineCount(*layout_, names_.at(n), entry.lines);
    Commit([&](IniFile& ini) {
        RequireUnmoved(ini, n);
        BookEntry stored = entry;
        // An overwrite never renames: the name in entry is ignored in favour of the one at n,
        // which RequireUnmoved has just matched with the file.
        stored.name = names_.at(n);
        WriteEntry(ini, *layout_, n, ReadEntryCount(ini, *layout_), stored);
    });
}

int Book::Append(const std::vector<BookEntry>& added) {
    // All entries are checked before the first is written, so one with too many lines refuses the
    // whole batch.
    for (const BookEntry& entry : added) {
        CheckLineCount(*layout_, entry.name, entry.lines);
    }
    int first = 0;
    Commit([&](IniFile& ini) {
        // After the entries the file holds now, which another program may have added to.
        first = ReadEntryCount(ini, *layout_);
        // The clamped first never exceeds kMaxBookCount, so the difference cannot be negative and
        // wrap round in the cast.
        if (added.size() > static_cast<size_t>(kMaxBookCount - first)) {
            throw BookFullError(*layout_, first);
        }
        int n = first;
        for (const BookEntry& entry : added) {
            // The count grows with each entry: adding two to a book of 3 writes places 3 and 4 and
            // stores 4, then 5. The caller gets 3, the place of the first one added.
            WriteEntry(ini, *layout_, n, n + 1, entry);
            ++n;
        }
    });
    return first;
}

void Book::Delete(int n) {
    // Refuses a bad index before Commit creates the folder or opens the file.
    if (n < 0 || n >= Count()) {
        throw IndexError(n);
    }
    Commit([&](IniFile& ini) {
        RequireUnmoved(ini, n);
        DeleteEntry(ini, *layout_, n, ReadEntryCount(ini, *layout_));
    });
}

}  // namespace zelvora
