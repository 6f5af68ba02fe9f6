/*
 * Holds the output and path helpers that the commands share. PrintLine sends its text through
 * EscapedForTerminal before encoding it, while PrintJson writes the document's bytes as they are
 * and turns the result of the flush into an exit code. RequireExisting reports a path in the form
 * Shown gives it.
 */
#include "cli/command_io.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include "cli/usage_error.h"
#include "platform/error.h"

namespace zelvora::cli {

namespace {

// Overrides and isolates reorder what follows them on the line, hiding what a message says.
bool IsBidiControl(char16_t c) {
    return (c >= u'\u202A' && c <= u'\u202E') || (c >= u'\u2066' && c <= u'\u2069');
}

}  // namespace

QString EscapedForTerminal(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    // The loop goes by UTF-16 unit. Surrogates fall in none of the escaped ranges, so a pair is
    // copied whole.
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'\n' || c == u'\t') {
            escaped.append(qc);
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {  // C1 too: some terminals obey them
            // Two hex digits, zero padded: U+001B becomes \x1b and U+0007 becomes \x07.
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

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

void RequireExisting(const QString& path) {
    // isFile() is false for a directory too, so a folder's path also throws.
    if (!QFileInfo(path).isFile()) {
        throw Error(QStringLiteral("%1 が見つかりません").arg(Shown(path)));
    }
}

int PrintJson(const QJsonDocument& json) {
    const QByteArray bytes = json.toJson();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    return std::fflush(stdout) == 0 ? kExitOk : kExitFileError;
}

}  // namespace zelvora::cli
