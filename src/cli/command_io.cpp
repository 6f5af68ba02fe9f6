#include "cli/command_io.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/usage_error.h"
#include "platform/error.h"
#include "platform/ini_file.h"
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
        if (c == u'\n' || c == u'\t') {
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
    return QDir::toNativeSeparators(path);
}

void RequireExisting(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        throw Error(QStringLiteral("%1 が見つかりません").arg(Shown(path)));
    }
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
