#include "platform/shift_jis.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace zelvora::shift_jis {

namespace {

constexpr const char* kCodecName = "windows-31j";
constexpr char16_t kSubstitute = u'\x1a';  // what the converter puts for a bad byte sequence

QString DecodeSegment(const QByteArray& bytes) {
    QStringDecoder decoder(kCodecName);
    QString text = decoder.decode(bytes);
    // The segment holds no 0x1A byte of its own, so every SUB stands for an invalid sequence.
    text.replace(QChar(kSubstitute), QChar::ReplacementCharacter);
    return text;
}

}  // namespace

QString Decode(const QByteArray& bytes) {
    // 0x1A is never part of a double-byte character, so real SUB characters can be kept apart
    // from the converter's substitutes by splitting there.
    const QList<QByteArray> segments = bytes.split('\x1a');
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0) {
            text.append(QChar(kSubstitute));
        }
        text.append(DecodeSegment(segments.at(i)));
    }
    return text;
}

std::optional<QByteArray> Encode(const QString& text) {
    QStringEncoder encoder(kCodecName);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        return std::nullopt;
    }
    return bytes;
}

bool CanEncode(const QString& text) {
    return Encode(text).has_value();
}

QString UnencodableCharacters(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            length = 2;
        }
        const QString character = text.mid(i, length);
        if (!CanEncode(character) && !result.contains(character)) {
            result.append(character);
        }
        i += length - 1;
    }
    return result;
}

int ByteLength(const QString& text) {
    int length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) {
            length += 1;  // ASCII and half-width katakana are single bytes
        } else {
            length += 2;
            if (text.at(i).isHighSurrogate() && i + 1 < text.size()) {
                ++i;
            }
        }
    }
    return length;
}

}  // namespace zelvora::shift_jis
