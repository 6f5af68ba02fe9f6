#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>

#include "platform/shift_jis.h"

namespace zelvora {

QString DecodeImportedText(const QByteArray& bytes) {
    static const QByteArray kBom("\xEF\xBB\xBF");
    if (bytes.startsWith(kBom)) {
        return QString::fromUtf8(bytes.sliced(kBom.size()));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // In valid UTF-8 a byte from 0xE0 up can only lead a 3- or 4-byte sequence.
    const bool hasLongSequence =
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0xE0; });
    if (!utf8.hasError() && hasLongSequence) {
        return text;
    }
    return shift_jis::Decode(bytes);
}

QString DecodeUnknownText(const QByteArray& bytes) {
    return DecodeImportedText(bytes);
}

TextFileResult ReadTextFile(const QString& path, qint64 maxBytes) {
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
    return {DecodeUnknownText(bytes), {}};
}

}  // namespace zelvora
