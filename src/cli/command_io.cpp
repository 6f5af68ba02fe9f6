#include "cli/command_io.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "cli/usage_error.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"
#include "settings/settings_document.h"

namespace zelvora::cli {

namespace {

// Overrides and isolates reorder what follows them on the line, hiding what a message says.
bool IsBidiControl(char16_t c) {
    return (c >= u'\u202A' && c <= u'\u202E') || (c >= u'\u2066' && c <= u'\u2069');
}

// A value's JSON text as it stands in an array or after a key.
QByteArray CompactJson(const QJsonValue& value) {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

}  // namespace

QString EscapedForTerminal(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        // A line feed from a file's name or cell would start a line of its own, one that could
        // pass for the program's: every message is one line.
        if (c == u'\t') {
            escaped.append(qc);
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {  // C1 too: some terminals obey them
            escaped.append(
                QStringLiteral("\\x%1").arg(static_cast<uint>(c), 2, 16, QLatin1Char('0')));
        } else if (IsBidiControl(c)) {
            escaped.append(
                QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')));
        } else {
            escaped.append(qc);
        }
    }
    return escaped;
}

void PrintLine(FILE* stream, const QString& text) {
    const QByteArray bytes = EscapedForTerminal(text).toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

void PrintPrefixed(FILE* stream, const QString& prefix, const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : lines.split(QLatin1Char('\n'))) {
        PrintLine(stream, prefix + line);
    }
}

QString Shown(const QString& path) {
    return ShownPath(path);
}

void RequireExisting(const QString& path) {
    if (const QFileInfo info(path); info.exists() && !info.isFile()) {
        throw Error(NotRegularFileText(Shown(path)));
    }
    if (!QFileInfo(path).isFile()) {
        throw Error(QStringLiteral("%1 が見つかりません").arg(Shown(path)));
    }
}

QDate DateOption(const QCommandLineParser& parser, const QString& name) {
    if (!parser.isSet(name)) {
        return {};
    }
    const QString text = parser.value(name);
    // Qt reads "-2026-01-01" as a year before the common era, and "+2026" as 2026: a date is of
    // years 1 to 9999 in exactly the four digits the form has.
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!form.match(text).hasMatch() || !date.isValid() || date.year() < 1) {
        throw UsageError{QStringLiteral("--%1 には YYYY-MM-DD の形の日付（0001-01-01 から "
                                        "9999-12-31 まで）を指定してください: %2")
                             .arg(name, text)};
    }
    return date;
}

int PrintJson(const QJsonDocument& json) {
    const QByteArray bytes = json.toJson();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    return std::fflush(stdout) == 0 ? kExitOk : kExitFileError;
}

QString StatePath(const QCommandLineParser& parser) {
    if (parser.isSet(QStringLiteral("state"))) {
        const QString path = parser.value(QStringLiteral("state"));
        RequireExisting(path);
        return path;
    }
    return QFileInfo::exists(StartupStateFilePath()) ? StartupStateFilePath() : QString();
}

HistorySettings StateHistorySettings(const QCommandLineParser& parser) {
    const QString path = StatePath(parser);
    if (path.isEmpty()) {
        return {};
    }
    const IniFile ini(path);
    if (!ini.loadError().isEmpty()) {
        throw Error(ini.loadError());
    }
    return ReadHistorySettings(ini);
}

void JsonArrayStream::Append(const QString& key, const QJsonValue& value, const QJsonObject& rest) {
    // The object as toJson writes it inside an array: "[\n    {\n", the members, "    }\n]\n".
    QByteArray object = QJsonDocument(QJsonArray{rest}).toJson(QJsonDocument::Indented);
    object.chop(3);
    QByteArray first = "        " + CompactJson(key) + ": " + CompactJson(value);
    first += rest.isEmpty() ? "\n" : ",\n";
    object.insert(8, first);
    // The array's own "[\n" is written once, before the first value.
    Write(empty_ ? object : ",\n" + object.sliced(2));
    empty_ = false;
}

void JsonArrayStream::Finish() {
    Write(empty_ ? QByteArray("[\n]\n") : QByteArray("\n]\n"));
    if (std::fflush(stream_) != 0) {
        throw Error(QStringLiteral("標準出力に書き込めません"));
    }
}

void JsonArrayStream::Write(const QByteArray& bytes) {
    if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream_) !=
        static_cast<size_t>(bytes.size())) {
        throw Error(QStringLiteral("標準出力に書き込めません"));
    }
}

}  // namespace zelvora::cli
