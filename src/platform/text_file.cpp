#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include "platform/shift_jis.h"

namespace zelvora {

QString DecodeUnknownText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF))) {
            text.remove(0, 1);
        }
        return text;
    }
    return shift_jis::Decode(bytes);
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
