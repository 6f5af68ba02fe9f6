#include "platform/text_encoding.h"

#include <QStringDecoder>

#include "platform/shift_jis.h"

namespace zelvora {

namespace {

// Valid UTF-8 (by Qt's decoder) that holds a lead byte of a 3- or 4-byte sequence.
bool IsWideUtf8(const QByteArray& bytes, QString& decoded) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    decoded = utf8.decode(bytes);
    if (utf8.hasError()) {
        return false;
    }
    for (const char byte : bytes) {
        if ((static_cast<unsigned char>(byte) & 0xF0) >= 0xE0) {
            return true;
        }
    }
    return false;
}

}  // namespace

QString DecodeJapaneseText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return utf8.decode(bytes.mid(3));
    }
    QString decoded;
    if (IsWideUtf8(bytes, decoded)) {
        return decoded;
    }
    return shift_jis::Decode(bytes);
}

}  // namespace zelvora
