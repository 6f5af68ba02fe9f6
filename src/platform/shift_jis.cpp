#include "platform/shift_jis.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace zelvora::shift_jis {

namespace {

constexpr const char* kCodecName = "windows-31j";
constexpr char16_t kSubstitute = u'\x1a';  // what the converter puts for a bad byte sequence

bool IsLeadByte(quint8 b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool IsTrailByte(quint8 b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

}  // namespace

// Bytes and characters below 0x80 are taken as they are: the converter swaps some control codes
// (0x1A and 0x7F among them), which would make a file change on every round trip. Only the runs
// of other bytes go through the converter.
QString Decode(const QByteArray& bytes) {
    QStringDecoder decoder(kCodecName);
    QString text;
    text.reserve(bytes.size());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const auto b = static_cast<quint8>(bytes.at(i));
        if (b < 0x80) {
            text.append(QChar(b));
            ++i;
            continue;
        }
        const qsizetype begin = i;
        bool leadAlone = false;  // the run ends with a lead byte whose trail byte is missing
        while (i < size && static_cast<quint8>(bytes.at(i)) >= 0x80) {
            const bool lead = IsLeadByte(static_cast<quint8>(bytes.at(i)));
            const bool pair =
                lead && i + 1 < size && IsTrailByte(static_cast<quint8>(bytes.at(i + 1)));
            leadAlone = lead && !pair;
            i += pair ? 2 : 1;
        }
        decoder.resetState();
        QString run = decoder.decode(QByteArrayView(bytes).sliced(begin, i - begin));
        // The run holds no 0x1A byte, so every SUB stands for an invalid sequence.
        run.replace(QChar(kSubstitute), QChar::ReplacementCharacter);
        text.append(run);
        if (leadAlone) {
            // The converter keeps it waiting for a trail byte and gives nothing for it.
            text.append(QChar::ReplacementCharacter);
        }
    }
    return text;
}

std::optional<QByteArray> Encode(const QString& text) {
    QStringEncoder encoder(kCodecName);
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            bytes.append(static_cast<char>(c));
            ++i;
            continue;
        }
        const qsizetype begin = i;
        while (i < size && text.at(i).unicode() >= 0x80) {
            ++i;
        }
        encoder.resetState();
        bytes.append(encoder.encode(QStringView(text).sliced(begin, i - begin)));
        bytes.append(encoder.encode(QStringView()));
        if (encoder.hasError()) {
            return std::nullopt;
        }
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
