// Parsing subscriber and payer text files, and reading them from disk.
#include "text/text_import.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/error.h"
#include "platform/shift_jis.h"
#include "platform/text_file.h"

namespace zelvora {
namespace {

// Besides digits and brackets, both the full-width minus and the prolonged sound mark become "-",
// since either may be typed as a dash. Full-width letters, the hyphen "‐", the full-width blank
// and the full-width comma stay as they are.
TEST(ImportText, NormalizeTurnsFullWidthDigitsDashesAndBracketsHalfWidth) {
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {"０１２３４５６７８９", "0123456789"},
        {"－ー（）", "--()"},
        {"〒１２３－４５６７", "〒123-4567"},
        {"ＡＢ‐　，", "ＡＢ‐　，"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeImportText(c.text), c.expected) << c.text.toStdString();
    }
}

// Digits count only when something other than a digit follows them before the last character. In
// "12-3" the dash is at index 2 and the last character at 3, so the count is 2; in "12345-" the
// dash is itself the last character, so the count is 0. Any character other than a half-width
// digit ends the run, as "007x9" shows, and a full-width digit is not counted.
TEST(ImportText, LeadingDigitCountNeverLooksAtTheLastCharacter) {
    const struct {
        QString text;
        int expected;
    } cases[] = {
        {"", 0},   {"5", 0},  {"12345-6-7", 5}, {"12-3", 2}, {"12345", 0}, {"12345-", 0},
        {"1-", 0}, {"a1", 0}, {"６-1", 0},      {"-5", 0},   {"007x9", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeadingDigitCount(c.text), c.expected) << c.text.toStdString();
    }
}

// A break ends a line rather than separating two, so "\r" alone is one empty line and "a\n\n" is
// two lines. CR LF is one break, and text after the last break still forms a line.
TEST(ImportText, LinesEndAtAnyLineBreakAndTheTextAtNul) {
    const struct {
        const char* name;
        QString text;
        QStringList expected;
    } cases[] = {
        {"CR LF, LF and lone CR", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"final break adds no line", "a\r\n", {"a"}},
        {"but an empty line before it stays", "a\n\n", {"a", ""}},
        {"empty text", "", {}},
        {"a lone CR", "\r", {""}},
        {"NUL ends the text",
         QStringLiteral("a\nb") + QChar(0) + QStringLiteral("c\nd"),
         {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImportLines(c.text), c.expected);
    }
}

// A dash after leading digits selects the dash layout; otherwise each line is one field. With one
// dash, "12345-67890" leaves "67890", which has no leading count by the rule above: the second
// group is empty, one character is skipped as if it were the dash, and "7890" remains. In the line
// layout the name comes from the last line, so 余分 is passed over, and full-width digits stay. One
// or two lines without a dash are padded with blanks instead of being refused.
TEST(ImportText, SubscriberFileInEitherLayout) {
    const struct {
        const char* name;
        QString text;
        SubscriberFields expected;
    } cases[] = {
        {"dash layout", "12345-6-789012\r\n山田商店\r\n", {"12345", "6", "789012", {"山田商店"}}},
        {"dash layout in full width",
         "１２３４５－６－７８９０１２\n山田商店",
         {"12345", "6", "789012", {"山田商店"}}},
        {"prolonged sound mark as dash", "12345ー6ー7\n名前", {"12345", "6", "7", {"名前"}}},
        {"one dash only: the second group's first digit is lost",
         "12345-67890\n名前",
         {"12345", "", "7890", {"名前"}}},
        {"trailing dash after a one-digit group", "12345-6-\n名前", {"12345", "", "-", {"名前"}}},
        {"empty lines are skipped", "\n12345-6-789\n\n山田\n", {"12345", "6", "789", {"山田"}}},
        {"lone CRs", "12345-6-789\r山田\r", {"12345", "6", "789", {"山田"}}},
        {"line layout: name on the last line, digits as written",
         "００１２０\n4\n123456\n余分\n山田",
         {"００１２０", "4", "123456", {"山田"}}},
        {"single line padded with blanks", "00120", {"00120", " ", " ", {" "}}},
        {"two empty lines padded with blanks", "\n\n", {" ", " ", " ", {" "}}},
        {"two lines in dash layout", "00120-4-1\n山田", {"00120", "4", "1", {"山田"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SubscriberImport parsed = ParseSubscriberText(c.text);
        // Zero means that no line is missing and the fields can be used.
        EXPECT_EQ(parsed.missingLine, 0);
        EXPECT_EQ(parsed.fields.Ekouza1, c.expected.Ekouza1);
        EXPECT_EQ(parsed.fields.Ekouza2, c.expected.Ekouza2);
        EXPECT_EQ(parsed.fields.Ekouza3, c.expected.Ekouza3);
        EXPECT_EQ(parsed.fields.Ekanyu, c.expected.Ekanyu);
    }
}

TEST(ImportText, SubscriberFileShortOfLinesNamesTheFirstMissingOne) {
    const struct {
        const char* name;
        QString text;
        int missingLine;
    } cases[] = {
        {"three lines, one left without dash", "\n00120\n\n", 2},
        {"three lines, two left without dash", "00120\n\n4\n", 3},
        {"four empty lines", "\n\n\n\n", 1},
        {"dash layout without a name", "12345-6-7\n\n\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SubscriberImport parsed = ParseSubscriberText(c.text);
        EXPECT_EQ(parsed.missingLine, c.missingLine);
        // A failed parse hands back no partly filled fields, not even the account from a good
        // first line.
        EXPECT_EQ(parsed.fields, SubscriberFields{});
    }
}

// Unlike the subscriber parser, this one keeps empty lines, as they hold a place in the address.
// Only the postal code is made half-width. A lone postal code gives two empty address lines, while
// an empty file gives one.
TEST(ImportText, PayerFileGivesPostalCodeAndAddressLinesButNotTheLastLine) {
    const struct {
        const char* name;
        QString text;
        PayerFields expected;
    } cases[] = {
        {"postal mark goes, digits and minus half-width",
         "〒１２３－４５６７",
         {"123-4567", {"", ""}}},
        {"postal mark and blank go",
         "〒 100-0001\n東京都\n千代田\n予備\n",
         {"100-0001", {"東京都", "千代田"}}},
        {"four lines",
         "1234567\n東京都\n千代田１－１\n予備\n",
         {"1234567", {"東京都", "千代田１－１"}}},
        {"empty file", "", {"", {""}}},
        {"empty address lines stay", "100\n\n二行目\n\n", {"100", {"", "二行目"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParsePayerText(c.text), c.expected);
    }
}

// Each kanji takes three bytes in UTF-8, which is enough to settle the encoding without a mark. A
// two-byte sequence is not, as it may equally be two half-width katakana, so "ñ" is recognized
// only after the byte-order mark.
TEST(ImportText, DecodesUtf8OnlyWithAByteOrderMarkOrALongSequence) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"code page 932", *shift_jis::Encode("山田商店"), "山田商店"},
        {"UTF-8 kanji", QString("山田商店").toUtf8(), "山田商店"},
        {"byte-order mark before two-byte UTF-8", "\xEF\xBB\xBF" + QString("ñ").toUtf8(), "ñ"},
        // "ﾃｱ" in code page 932 is C3 B1, which is also valid UTF-8 ("ñ").
        {"short half-width katakana", *shift_jis::Encode("ﾃｱ"), "ﾃｱ"},
        {"plain ASCII", "12345-6-7", "12345-6-7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUnknownText(c.bytes), c.expected);
    }
}

class ImportFileTest : public testing::Test {
  protected:
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Runs read and gives the message of the Error it throws, or an empty string when it throws
    // nothing. Another kind of exception passes through and fails the test.
    static QString ErrorOf(const std::function<void()>& read) {
        try {
            read();
        } catch (const Error& error) {
            return error.message();
        }
        return {};
    }
    QTemporaryDir dir_;
};

TEST_F(ImportFileTest, AFileHoldingANulByteIsNoText) {
    // Taking the text before the NUL would fill a slip from part of the file as if it were all.
    const QString path =
        Write("with-nul.txt", QByteArray("12345-6-7\r\n\xE5\xB1\xB1\0\xFF\xFE", 17));
    // The length of 17 is given to the byte array because it would otherwise stop at the NUL: 9
    // bytes of account, 2 of line end, 3 of kanji, the NUL and 2 more. The parser alone would
    // accept this text up to the NUL; the refusal belongs to reading the file.
    EXPECT_EQ(ErrorOf([&] { ImportSubscriberFile(path); }),
              QDir::toNativeSeparators(path) + " はテキストファイルではありません");
}

TEST_F(ImportFileTest, RefusesMissingTooLargeAndIncompleteFilesNamingThem) {
    const QString missing = dir_.filePath("missing.txt");
    // The reason after the colon comes from the system and varies, so only the part before it is
    // compared.
    EXPECT_TRUE(ErrorOf([&] {
                    ReadImportFile(missing);
                }).startsWith(QDir::toNativeSeparators(missing) + " を読み込めません: "));

    const QString large = Write("large.txt", {});
    // One byte over the limit, made by resizing so that the content need not be built in memory.
    ASSERT_TRUE(QFile::resize(large, 16 * 1024 * 1024 + 1));
    EXPECT_TRUE(
        ErrorOf([&] { ImportPayerFile(large); }).startsWith(QDir::toNativeSeparators(large)));
    // Exactly 16 MiB is still accepted: the limit is inclusive. The file is filled with a plain
    // letter, so that its size is all that is tried.
    EXPECT_NO_THROW(ReadImportFile(Write("limit.txt", QByteArray(16 * 1024 * 1024, 'x'))));

    const QString incomplete = Write("incomplete.txt", "\n00120\n\n");
    // The parser's missing line number reaches the user in the message, after the path.
    EXPECT_EQ(ErrorOf([&] { ImportSubscriberFile(incomplete); }),
              QDir::toNativeSeparators(incomplete) + " の 2 行目がありません。");
}

}  // namespace
}  // namespace zelvora
