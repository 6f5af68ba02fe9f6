// Code page 932 and UTF-8 decoding of arbitrary bytes: decoded text that holds no invalid
// sequence encodes back and decodes to the same text, so a save never changes it; every U+FFFD
// that stands for lost bytes is reported; text decoded a line at a time reads as the whole.
#include "fuzz_support.h"
#include "platform/shift_jis.h"
#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelvora;
    const QByteArray bytes = fuzz::Bytes(data, size);
    bool undecodable = false;
    const QString unknown = DecodeUnknownText(bytes, &undecodable);
    // A U+FFFD that stands for no lost bytes is one the bytes hold in UTF-8.
    fuzz::Require(undecodable || !unknown.contains(QChar::ReplacementCharacter) ||
                  bytes.contains("\xEF\xBF\xBD"));
    // Decoded a line at a time, the text is the same as decoded whole.
    if (const TextPieces pieces(bytes, QStringLiteral("f")); pieces.Error().isEmpty()) {
        QString joined;
        for (qsizetype from = pieces.Start(); from < bytes.size();) {
            const qsizetype feed = bytes.indexOf('\n', from);
            const qsizetype to = feed < 0 ? bytes.size() : feed + 1;
            joined += pieces.Decode(from, to);
            from = to;
        }
        fuzz::Require(joined == unknown);
    }
    const QString text = shift_jis::Decode(bytes);
    shift_jis::ByteLength(text);
    if (!text.contains(QChar::ReplacementCharacter)) {
        const std::optional<QByteArray> encoded = shift_jis::Encode(text);
        if (encoded) {
            fuzz::Require(shift_jis::Decode(*encoded) == text);
        }
    }
    // Any text at all: encodable text comes back unchanged.
    const QString utf8 = QString::fromUtf8(bytes);
    if (const std::optional<QByteArray> encoded = shift_jis::Encode(utf8)) {
        fuzz::Require(shift_jis::Decode(*encoded) == utf8);
    }
    shift_jis::UnencodableCharacters(utf8.left(256));
    return 0;
}
