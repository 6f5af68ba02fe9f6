#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

#include "platform/shift_jis.h"

namespace zelvora {

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

std::optional<QString> StrictUtf8(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        return std::nullopt;
    }
    return text;
}

// A lead byte of a 3- or 4-byte sequence; in valid UTF-8 it always starts one.
bool HasLongSequence(const QByteArray& bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return (static_cast<quint8>(c) & 0xF0) >= 0xE0; });
}

}  // namespace

QString DecodeUnknownText(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf8Mark) || HasLongSequence(bytes)) {
        if (std::optional<QString> text = StrictUtf8(bytes)) {
            if (text->startsWith(QChar(0xFEFF))) {
                text->remove(0, 1);
            }
            return *text;
        }
    }
    return shift_jis::Decode(bytes);
}

QString DecodeMarkedText(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf8Mark)) {
        // Invalid sequences in a marked file become U+FFFD rather than losing the file.
        return QString::fromUtf8(QByteArrayView(bytes).sliced(kUtf8Mark.size()));
    }
    return shift_jis::Decode(bytes);
}

TextFileResult ReadTextFile(const QString& path, qint64 maxBytes, TextEncoding encoding) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {{}, QStringLiteral("%1 を読み込めません: %2").arg(shown, file.errorString())};
    }
    if (file.size() > maxBytes) {
        return {{}, QStringLiteral("%1 は大きすぎるため読み込めません").arg(shown)};
    }
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        return {{}, QStringLiteral("%1 は大きすぎるため読み込めません").arg(shown)};
    }
    if (bytes.contains('\0')) {
        return {{}, QStringLiteral("%1 はテキストファイルではありません").arg(shown)};
    }
    return {encoding == TextEncoding::Marked ? DecodeMarkedText(bytes) : DecodeUnknownText(bytes),
            {}};
}

}  // namespace zelvora
