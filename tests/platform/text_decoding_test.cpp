/*
 * Feeds DecodeUnknownText byte strings in UTF-8 and in code page 932 and checks both results of
 * each call: the text and the flag that says whether bytes were lost. A separate table does the
 * same for LineBreaksAsNewlines, with carriage returns and line feeds in mixed order. The two
 * tables share no state, so a case can be added to either alone.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include "platform/shift_jis.h"

namespace zelvora {
namespace {

TEST(UnknownTextTable, TellsUtf8FromCodePage932AndReportsLostBytes) {
    const QString japanese = QStringLiteral("登録名,住所");
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
        // True where a byte could not be decoded. A U+FFFD that the input itself spells in UTF-8
        // leaves it false, so the flag cannot be derived by searching the text for that character.
        bool undecodable;
    } cases[] = {
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + japanese.toUtf8(), japanese, false},
        {"UTF-8 with a 3-byte sequence", japanese.toUtf8(), japanese, false},
        {"UTF-8 with a 4-byte sequence", QStringLiteral("a𠀋").toUtf8(), QStringLiteral("a𠀋"),
         false},
        {"code page 932", shift_jis::Encode(japanese).value(), japanese, false},
        {"ASCII", QByteArray("Name,Ezip"), QStringLiteral("Name,Ezip"), false},
        // Half-width katakana pairs of code page 932 can be valid 2-byte UTF-8 ("¬", "Ŷ").
        {"katakana that looks like 2-byte UTF-8", QByteArray("\xC3\xAC"), QStringLiteral("ﾃｬ"),
         false},
        {"ﾅｶ in code page 932", QByteArray("\xC5\xB6"), QStringLiteral("ﾅｶ"), false},
        {"byte-order mark with 2-byte UTF-8", QByteArray("\xEF\xBB\xBF\xC3\xA9"),
         QStringLiteral("é"), false},
        {"U+FFFD written in UTF-8", QStringLiteral("山\uFFFD").toUtf8(), QStringLiteral("山\uFFFD"),
         false},
        {"code page 932 with a lead byte alone",
         QByteArray("\x8E\x52"
                    "a\x81"),
         QStringLiteral("山a\uFFFD"), true},
        // The mark settles the encoding: one invalid byte does not turn all into mojibake.
        {"byte-order mark with an invalid byte", QByteArray("\xEF\xBB\xBF\xE5\xB1\xB1\xFF"),
         QStringLiteral("山\uFFFD"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected value, so a decoder that leaves the flag
        // untouched fails in both directions.
        bool undecodable = !c.undecodable;
        EXPECT_EQ(DecodeUnknownText(c.bytes, &undecodable), c.text);
        EXPECT_EQ(undecodable, c.undecodable);
    }
}

}  // namespace
}  // namespace zelvora

// Every kind of line break becomes one line feed, however many a text holds.
TEST(LineBreaks, EachBreakBecomesOneLineFeed) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"a\r\nb", "a\nb"},       {"a\rb\nc", "a\nb\nc"}, {"a\r\rb", "a\n\nb"},
        {"a\n\r\nb", "a\n\nb"},   {"\r", "\n"},           {"\r\n\r\n", "\n\n"},
        {"no break", "no break"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zelvora::LineBreaksAsNewlines(QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.expected));
    }
    // Four characters per repeat go in and three come out, 400,000 against 300,000, so a single
    // break missed or doubled anywhere makes the strings differ.
    const QString many = QStringLiteral("丁目\r\n").repeated(100000);
    EXPECT_EQ(zelvora::LineBreaksAsNewlines(many), QStringLiteral("丁目\n").repeated(100000));
}
