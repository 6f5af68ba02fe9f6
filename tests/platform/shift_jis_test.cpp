#include "platform/shift_jis.h"

#include <gtest/gtest.h>

#include "platform/text_file.h"

namespace zelvora {
namespace {

struct CodecCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

void PrintTo(const CodecCase& c, std::ostream* os) {
    *os << c.name;
}

class ShiftJisRoundTrip : public testing::TestWithParam<CodecCase> {};

TEST_P(ShiftJisRoundTrip, DecodesAndEncodesBack) {
    const CodecCase& c = GetParam();
    EXPECT_EQ(shift_jis::Decode(c.bytes), c.text);
    const std::optional<QByteArray> encoded = shift_jis::Encode(c.text);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(*encoded, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cp932, ShiftJisRoundTrip,
    testing::Values(CodecCase{"ascii", QByteArray("Line00=#abc#"), QStringLiteral("Line00=#abc#")},
                    CodecCase{"kana_kanji", QByteArray("\x83\x41\x88\x9f", 4),
                              QStringLiteral("ア亜")},
                    // 0x8160 is the wave dash as Windows maps it: FULLWIDTH TILDE.
                    CodecCase{"wave_dash", QByteArray("\x81\x60", 2), QStringLiteral("～")},
                    // NEC special row and IBM extension.
                    CodecCase{"nec_circled_one", QByteArray("\x87\x40", 2), QStringLiteral("①")},
                    CodecCase{"ibm_extension", QByteArray("\xfa\x40", 2), QStringLiteral("ⅰ")},
                    CodecCase{"half_width_katakana", QByteArray("\xb1", 1), QStringLiteral("ｱ")},
                    CodecCase{"full_width_space_minus", QByteArray("\x81\x40\x81\x7c", 4),
                              QStringLiteral("　－")}),
    [](const testing::TestParamInfo<CodecCase>& param) { return std::string(param.param.name); });

TEST(ShiftJis, ReportsCharactersItCannotHold) {
    const QString text = QStringLiteral("髙橋🍣€");
    EXPECT_FALSE(shift_jis::Encode(text).has_value());
    EXPECT_FALSE(shift_jis::CanEncode(text));
    EXPECT_EQ(shift_jis::UnencodableCharacters(text), QStringLiteral("🍣€"));
    EXPECT_TRUE(shift_jis::CanEncode(QStringLiteral("髙橋")));  // IBM extension holds 髙
}

TEST(ShiftJis, InvalidBytesDecodeToReplacementCharacter) {
    // A lead byte with a bad trail byte, a lone lead byte at the end, and a real SUB control.
    const QString text =
        shift_jis::Decode(QByteArray("a\x82\xff"
                                     "b\x1a"
                                     "c\x81",
                                     7));
    EXPECT_TRUE(text.startsWith(QLatin1Char('a')));
    EXPECT_TRUE(text.contains(QChar::ReplacementCharacter));
    EXPECT_TRUE(
        text.contains(QStringLiteral("b\x1a"
                                     "c")));
    EXPECT_FALSE(text.contains(QChar(0xFC)));
    // A lead byte whose trail byte is missing is never dropped without a trace.
    EXPECT_TRUE(text.endsWith(QStringLiteral("c\uFFFD"))) << text.toStdString();
    EXPECT_EQ(shift_jis::Decode(QByteArray("k=\x81\r\n\x8E\x52\x88")),
              QStringLiteral("k=\uFFFD\r\n山\uFFFD"));
}

TEST(ShiftJis, EveryByteBelow0x80IsItsOwnCharacter) {
    // The converter alone swaps 0x1A and 0x7F, so a DEL read back became invalid text.
    for (int b = 0; b < 0x80; ++b) {
        SCOPED_TRACE(b);
        const QByteArray byte(1, static_cast<char>(b));
        EXPECT_EQ(shift_jis::Decode(byte), QString(QChar(b)));
        EXPECT_EQ(shift_jis::Encode(QString(QChar(b))), byte);
        // Also between a double-byte and a single-byte character.
        const QByteArray mixed = QByteArray("\x88\x9f", 2) + byte + QByteArray("\xb1", 1);
        EXPECT_EQ(shift_jis::Encode(shift_jis::Decode(mixed)), mixed);
    }
}

TEST(ShiftJis, ByteLengthCountsFullWidthAsTwo) {
    EXPECT_EQ(shift_jis::ByteLength(QStringLiteral("abc")), 3);
    EXPECT_EQ(shift_jis::ByteLength(QStringLiteral("山田ｱ1")), 6);
}

TEST(UnknownText, Utf8WhenValidOtherwiseCodePage932) {
    const QString japanese = QStringLiteral("日本語テキスト");
    EXPECT_EQ(DecodeUnknownText(japanese.toUtf8()), japanese);
    EXPECT_EQ(DecodeUnknownText(QByteArray("\xEF\xBB\xBF") + japanese.toUtf8()), japanese);
    EXPECT_EQ(DecodeUnknownText(*shift_jis::Encode(japanese)), japanese);
    EXPECT_EQ(DecodeUnknownText(QByteArray("plain")), QStringLiteral("plain"));
    // Half-width katakana in Shift-JIS that happen to be valid UTF-8 ("ﾅｶ" is C5 B6): without a
    // 3- or 4-byte sequence the bytes are not taken for UTF-8.
    EXPECT_EQ(DecodeUnknownText(*shift_jis::Encode(QStringLiteral("ﾅｶ"))), QStringLiteral("ﾅｶ"));
    EXPECT_EQ(DecodeUnknownText(QByteArray("\xC3\xA9t\xC3\xA9 \xE6\x97\xA5")),
              QStringLiteral("été 日"));
}

}  // namespace
}  // namespace zelvora
