#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <climits>

#include "platform/error.h"
#include "platform/shift_jis.h"
#include "platform/text_file.h"

namespace zelvora {

namespace {

constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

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
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) {
        return std::nullopt;
    }
    return TrimBlanks(line.left(equals));
}

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// No value may change the file's structure: line breaks become blanks.
QString SingleLine(QString value) {
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

std::optional<int> ParseInteger(const QString& text) {
    bool ok = false;
    int value = 0;
    const QString body =
        text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ? text.mid(1) : text;
    if (body.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const qint64 magnitude = body.mid(2).toLongLong(&ok, 16);
        const qint64 signedValue = text.startsWith(QLatin1Char('-')) ? -magnitude : magnitude;
        if (!ok || body.size() == 2 || signedValue < INT_MIN || signedValue > INT_MAX) {
            return std::nullopt;
        }
        value = static_cast<int>(signedValue);
    } else {
        value = text.toInt(&ok, 10);
        if (!ok) {
            return std::nullopt;
        }
    }
    return value;
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {
    if (!QFileInfo::exists(path_)) {
        return;
    }
    const TextFileResult read = ReadTextFile(path_, kMaxFileBytes);
    if (!read.error.isEmpty()) {
        loadError_ = read.error;
        return;
    }
    QString text = read.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines_ = text.split(QLatin1Char('\n'));
    if (!lines_.isEmpty() && lines_.last().isEmpty()) {
        lines_.removeLast();
    }
}

int IniFile::FindSection(const QString& section) const {
    for (int i = 0; i < lines_.size(); ++i) {
        const std::optional<QString> name = SectionName(lines_.at(i));
        if (name && SameName(*name, section)) {
            return i;
        }
    }
    return -1;
}

int IniFile::FindKey(int sectionLine, const QString& key) const {
    for (int i = sectionLine + 1; i < lines_.size(); ++i) {
        if (SectionName(lines_.at(i))) {
            break;
        }
        const std::optional<QString> name = KeyName(lines_.at(i));
        if (name && SameName(*name, key)) {
            return i;
        }
    }
    return -1;
}

std::optional<QString> IniFile::RawValue(const QString& section, const QString& key) const {
    const int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        return std::nullopt;
    }
    const int keyLine = FindKey(sectionLine, key);
    if (keyLine < 0) {
        return std::nullopt;
    }
    const QString& line = lines_.at(keyLine);
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

bool IniFile::HasKey(const QString& section, const QString& key) const {
    return RawValue(section, key).has_value();
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const std::optional<QString> raw = RawValue(section, key);
    if (!raw) {
        return def;
    }
    QString value = TrimBlanks(*raw);
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))) {
        value = value.mid(1, value.size() - 2);
    }
    return value;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const std::optional<QString> raw = RawValue(section, key);
    if (!raw) {
        return def;
    }
    return ParseInteger(ReadString(section, key, QString())).value_or(def);
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const QString line = key + QLatin1Char('=') + SingleLine(value);
    const int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        lines_.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines_.append(line);
        return;
    }
    const int keyLine = FindKey(sectionLine, key);
    if (keyLine >= 0) {
        lines_[keyLine] = line;
        return;
    }
    // After the section's last non-blank line, so that a blank line between sections stays.
    int insertAt = sectionLine + 1;
    for (int i = sectionLine + 1; i < lines_.size() && !SectionName(lines_.at(i)); ++i) {
        if (!TrimBlanks(lines_.at(i)).isEmpty()) {
            insertAt = i + 1;
        }
    }
    lines_.insert(insertAt, line);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString IniFile::Text() const {
    QString text;
    for (const QString& line : lines_) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

void IniFile::Save() const {
    const QString text = Text();
    // Code page 932 as other programs expect; UTF-8 with a byte-order mark rather than losing a
    // character that code page 932 cannot hold.
    QByteArray bytes;
    if (const std::optional<QByteArray> encoded = shift_jis::Encode(text)) {
        bytes = *encoded;
    } else {
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    }
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw WriteError(path_);
    }
}

}  // namespace zelvora
