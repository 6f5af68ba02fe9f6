/*
 * Holds an INI file as its original lines grouped by section, so that changing one value leaves
 * comments, order and blank lines in place. Parse splits the text into sections and AppendLine
 * indexes their keys; reads and writes then find a line through case-folded names, the first of
 * any repeated name winning. sections_[0] holds the lines above the first header and cannot be
 * reached by name. Writes change only the lines in memory until Save joins, encodes and stores
 * them, which it refuses when loading met unreadable characters.
 */
#include "platform/ini_file.h"

#include <QSet>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>

#include "platform/error.h"
#include "platform/safe_write.h"
#include "platform/shift_jis.h"
#include "platform/text_file.h"

namespace zelvora {

namespace {

// Only the space and the tab count; a full-width space stays part of a name or value.
bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString TrimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text.at(begin))) {
        ++begin;
    }
    while (end > begin && IsBlank(text.at(end - 1))) {
        --end;
    }
    return text.mid(begin, end - begin);
}

// "[name]" -> name; anything else -> nothing.
std::optional<QString> SectionName(const QString& line) {
    // Text after the first "]" is ignored, so "[a] ; note" names a. "[]" is a section with an
    // empty name, while "[a" without a close is an ordinary line.
    const QString trimmed = TrimBlanks(line);
    if (!trimmed.startsWith(QLatin1Char('['))) {
        return std::nullopt;
    }
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0) {
        return std::nullopt;
    }
    return TrimBlanks(trimmed.mid(1, close - 1));
}

// "key=value" -> key; anything else -> nothing.
std::optional<QString> KeyName(const QString& line) {
    // The first "=" divides, so a value may hold more of them. "=x" has an empty key rather than
    // none, and ";a=1" is indexed under ";a".
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) {
        return std::nullopt;
    }
    return TrimBlanks(line.left(equals));
}

bool WhollyQuoted(const QString& value) {
    // The size test keeps a lone quote from serving as both ends of a pair.
    return value.size() >= 2 && value.front() == value.back() &&
           (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''));
}

// The text that reads back as value: one that the reading rule would change (blanks around it,
// or wholly in quotes: "'山田'" read as "山田") goes inside one more pair of double quotes, which
// the rule takes off again, here as in every reader of the convention.
QString StoredValue(const QString& value) {
    // Line breaks are replaced before the test because one at the end turns into a blank: "a\n"
    // becomes "a ", which then needs the quotes to survive reading.
    const QString line = SingleLine(value);
    if (WhollyQuoted(line) || TrimBlanks(line) != line) {
        return QLatin1Char('"') + line + QLatin1Char('"');
    }
    return line;
}

// Letters only; ParseInteger deals with 0 to 9 itself.
int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 'a' && u <= 'f') {
        return u - 'a' + 10;
    }
    if (u >= 'A' && u <= 'F') {
        return u - 'A' + 10;
    }
    return -1;
}

bool IsBlankLine(const QString& line) {
    return std::all_of(line.begin(), line.end(), IsBlank);
}

// Both the section and the key indexes hold names in this form, so a lookup with an unfolded name
// would miss.
QString Folded(const QString& name) {
    return name.toCaseFolded();
}

// Takes an optional sign, then "0x" for hexadecimal, then digits to the very end: "-0x10" gives
// -16, while "12a" or "1 2" gives nothing.
std::optional<int> ParseInteger(const QString& text) {
    qsizetype i = 0;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+'))) {
        i = 1;
    }
    int base = 10;
    if (text.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        base = 16;
        i += 2;
    }
    // No digits are left: an empty text, a lone sign or a bare "0x".
    if (i == text.size()) {
        return std::nullopt;
    }
    // Digits only, accumulated in 64 bits and stopped as soon as the value leaves int's range.
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const int digit = c >= '0' && c <= '9' ? c - '0' : base == 16 ? HexDigit(text.at(i)) : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        magnitude = magnitude * base + digit;
        // One more than INT_MAX is let through because INT_MIN has that magnitude, 2147483648.
        // Testing at every digit also keeps the 64-bit product from overflowing on a long number.
        if (magnitude > qint64(INT_MAX) + 1) {
            return std::nullopt;
        }
    }
    const qint64 value = negative ? -magnitude : magnitude;
    // The sign now decides the edge: "-2147483648" is accepted, "2147483648" is not.
    if (value < INT_MIN || value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// The line (from 1) holding text[at]; CR LF, CR and LF each end a line, as Parse reads them.
int LineAt(const QString& text, qsizetype at) {
    int line = 1;
    for (qsizetype i = 0; i < at; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') ||
            (c == QLatin1Char('\r') &&
             (i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('\n')))) {
            ++line;
        }
    }
    return line;
}

}  // namespace

// No value may change the file's structure: line breaks become blanks, NUL is dropped.
QString SingleLine(QString value) {
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    value.remove(QChar(0));
    return value;
}

IniFile::IniFile(QString path) : path_(std::move(path)) {
    // A file that does not exist counts as empty, not as a load error; parsing the empty text
    // still creates sections_[0].
    if (!QFileInfo::exists(path_)) {
        Parse(QString());
        return;
    }
    const TextFileResult read = ReadTextFile(path_, kMaxBytes);
    loadError_ = read.error;
    if (read.undecodable) {
        // The first replacement character marks the spot. A line above 0 makes Save refuse, as the
        // original bytes are no longer known.
        undecodableLine_ = LineAt(read.text, read.text.indexOf(QChar::ReplacementCharacter));
    }
    Parse(read.text);
}

// Nothing is read from the path here; it only tells Save where to write.
IniFile::IniFile(QString path, const QString& text) : path_(std::move(path)) {
    Parse(text);
}

void IniFile::Parse(const QString& text) {
    // Index 0 has no header and is not entered in sectionIndex_, so named sections start at 1.
    // LineOf and Text depend on this.
    sections_.assign(1, Section());
    sectionIndex_.clear();
    QStringView rest(text);
    while (!rest.isEmpty()) {
        qsizetype end = 0;
        while (end < rest.size() && rest.at(end) != QLatin1Char('\r') &&
               rest.at(end) != QLatin1Char('\n')) {
            ++end;
        }
        const QString line = rest.first(end).toString();
        qsizetype next = end;
        if (next < rest.size()) {
            // CR LF is skipped as one break, a lone CR or LF as one character. A break at the very
            // end of the text adds no empty last line.
            next += rest.at(next) == QLatin1Char('\r') && next + 1 < rest.size() &&
                            rest.at(next + 1) == QLatin1Char('\n')
                        ? 2
                        : 1;
        }
        rest = rest.sliced(next);
        // Tried before the key rule, so "[a]=b" opens a section.
        if (const std::optional<QString> name = SectionName(line)) {
            const QString folded = Folded(*name);
            // A repeated section is still stored below and written back in its place, but its name
            // keeps leading to the first one. The index is taken before the push, when the size
            // equals the new section's position.
            if (!sectionIndex_.contains(folded)) {
                sectionIndex_.insert(folded, static_cast<qsizetype>(sections_.size()));
            }
            sections_.push_back(Section{line, {}, {}, -1});
        } else {
            AppendLine(sections_.back(), line);
        }
    }
}

void IniFile::AppendLine(Section& section, const QString& line) {
    section.lines.append(line);
    const qsizetype index = section.lines.size() - 1;
    if (!IsBlankLine(line)) {
        // Comments count as non-blank, so a new key is later placed below them.
        section.lastNonBlank = index;
    }
    if (const std::optional<QString> name = KeyName(line)) {
        const QString folded = Folded(*name);
        // Keeps the first line of a repeated key as the one that is read and overwritten.
        if (!section.keys.contains(folded)) {
            section.keys.insert(folded, index);
        }
    }
}

// The pointer leads into the section's own list and holds only until the lines change.
const QString* IniFile::RawLine(const QString& section, const QString& key) const {
    const auto s = sectionIndex_.constFind(Folded(section));
    if (s == sectionIndex_.cend()) {
        return nullptr;
    }
    const Section& found = sections_.at(static_cast<size_t>(*s));
    const auto k = found.keys.constFind(Folded(key));
    return k == found.keys.cend() ? nullptr : &found.lines.at(*k);
}

std::optional<QString> IniFile::RawValue(const QString& section, const QString& key) const {
    const QString* line = RawLine(section, key);
    if (line == nullptr) {
        return std::nullopt;
    }
    // Every indexed line has an "=", since KeyName found one, so the search cannot fail here.
    return line->mid(line->indexOf(QLatin1Char('=')) + 1);
}

// Gives the line from 1, or 0 when the section or key is missing. It counts the lines in memory,
// so after a write the number fits the text as Text would give it.
int IniFile::LineOf(const QString& section, const QString& key) const {
    const auto s = sectionIndex_.constFind(Folded(section));
    if (s == sectionIndex_.cend()) {
        return 0;
    }
    const auto index = static_cast<size_t>(*s);
    const auto k = sections_.at(index).keys.constFind(Folded(key));
    if (k == sections_.at(index).keys.cend()) {
        return 0;
    }
    // Each section before it: its header (none for the lines before the first) and its lines.
    qsizetype line = *k + 1;
    for (size_t i = 0; i < index; ++i) {
        line += sections_[i].lines.size() + (i > 0 ? 1 : 0);
    }
    return static_cast<int>(line + (index > 0 ? 1 : 0));
}

bool IniFile::HasKey(const QString& section, const QString& key) const {
    return RawLine(section, key) != nullptr;
}

// def stands in only for a missing key; "key=" reads as empty. Blanks go first, then one pair of
// quotes, so blanks inside the quotes are kept.
QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const std::optional<QString> raw = RawValue(section, key);
    if (!raw) {
        return def;
    }
    QString value = TrimBlanks(*raw);
    if (WhollyQuoted(value)) {
        value = value.mid(1, value.size() - 2);
    }
    return value;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const std::optional<QString> raw = RawValue(section, key);
    if (!raw) {
        return def;
    }
    // Goes through ReadString so that a quoted number reads as well; text that is not a whole int
    // gives def.
    return ParseInteger(ReadString(section, key, QString())).value_or(def);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    // Any number but 0 is true. A word such as "yes" is no integer and falls back to def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString line = key + QLatin1Char('=') + StoredValue(value);
    const auto s = sectionIndex_.constFind(Folded(section));
    // A new section goes to the end of the file with the caller's spelling in its header.
    if (s == sectionIndex_.cend()) {
        sectionIndex_.insert(Folded(section), static_cast<qsizetype>(sections_.size()));
        sections_.push_back(Section{QLatin1Char('[') + section + QLatin1Char(']'), {}, {}, -1});
        AppendLine(sections_.back(), line);
        return;
    }
    Section& found = sections_[static_cast<size_t>(*s)];
    const auto k = found.keys.constFind(Folded(key));
    if (k != found.keys.cend()) {
        // The line is replaced in place, so its index stays right; the key takes the caller's
        // spelling.
        found.lines[*k] = line;
        return;
    }
    // After the section's last non-blank line, so that a blank line between sections stays.
    // Only blank lines follow it, so no key's index moves.
    const qsizetype at = found.lastNonBlank + 1;
    found.lines.insert(at, line);
    found.lastNonBlank = at;
    found.keys.insert(Folded(key), at);
}

// The header stays even if no line is left under it, and lines without "=" are kept. Only the
// first section of that name is touched.
void IniFile::RemoveKeys(const QString& section, const QStringList& keys) {
    const auto s = sectionIndex_.constFind(Folded(section));
    if (s == sectionIndex_.cend()) {
        return;
    }
    Section& found = sections_[static_cast<size_t>(*s)];
    QSet<QString> gone;
    for (const QString& key : keys) {
        gone.insert(Folded(key));
    }
    // Every line of those keys goes, repeated ones too; the section is indexed anew.
    QStringList lines = std::move(found.lines);
    // A moved-from list has no promised content, so it is emptied before AppendLine fills it and
    // counts indexes from 0 again.
    found.lines.clear();
    found.keys.clear();
    found.lastNonBlank = -1;
    for (QString& line : lines) {
        const std::optional<QString> name = KeyName(line);
        if (!name || !gone.contains(Folded(*name))) {
            AppendLine(found, line);
        }
    }
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

// Leaves the line alone when it already holds the number in decimal, so "007" survives writing 7.
// Hexadecimal does not parse in base 10 and is rewritten.
void IniFile::WriteNumber(const QString& section, const QString& key, int value) {
    if (HasKey(section, key)) {
        bool ok = false;
        const int stored = ReadString(section, key, QString()).trimmed().toInt(&ok, 10);
        if (ok && stored == value) {
            return;
        }
    }
    WriteInteger(section, key, value);
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    // Stored as digits because ReadBool reads an integer.
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Joins everything in stored order. Each line ends in CR LF, the last one too, whatever breaks the
// file was read with.
QString IniFile::Text() const {
    QString text;
    const auto append = [&text](const QString& line) {
        text += line;
        text += QLatin1String("\r\n");
    };
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (i > 0) {
            append(sections_[i].header);
        }
        for (const QString& line : sections_[i].lines) {
            append(line);
        }
    }
    return text;
}

void IniFile::Save() const {
    const QString shown = ShownPath(path_);
    // Checked before anything is encoded or written, so the file on disk keeps its unreadable
    // bytes.
    if (undecodableLine_ > 0) {
        throw Error(QStringLiteral("%1 の %2 行目に読み取れない文字があるため、書き込みません"
                                   "（書き込むとその文字は失われます）")
                        .arg(shown)
                        .arg(undecodableLine_));
    }
    const QString text = Text();
    // Code page 932 as other programs expect; UTF-8 with a byte-order mark rather than losing a
    // character that code page 932 cannot hold.
    QByteArray bytes;
    if (const std::optional<QByteArray> encoded = shift_jis::Encode(text)) {
        bytes = *encoded;
    } else {
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    }
    // The constructor reads with this same limit, so a larger file could be written but not loaded
    // again. The size is taken after encoding because it depends on it: a kana takes two bytes in
    // code page 932 and three in UTF-8.
    if (bytes.size() > kMaxBytes) {
        throw Error(
            QStringLiteral("%1 は書き込むと %2 バイトになり、読み込める大きさの上限（%3 MiB = %4 "
                           "バイト）を超えるため、書き込みません")
                .arg(shown)
                .arg(bytes.size())
                .arg(kMaxBytes / (1024 * 1024))
                .arg(kMaxBytes));
    }
    WriteFileSafely(path_, bytes);
}

}  // namespace zelvora
