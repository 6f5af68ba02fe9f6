// Reading and checking a rows file: every row is checked before anything is drawn.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <string_view>

#include "platform/error.h"
#include "platform/shift_jis.h"
#include "platform/text_file.h"
#include "slip/slip_rows.h"
#include "support/qt_print.h"

namespace zelvora {
namespace {

using namespace std::string_view_literals;

// Stops at the first NUL, so the tables below that need one inside the text use string_view with
// an explicit length.
QByteArray Utf8(const char* text) {
    return QByteArray(text);
}

// The message of the Error that reading text throws, empty when it reads.
QString ErrorOf(const QByteArray& bytes, bool tabs = false) {
    // Catches only Error; any other exception escapes and fails the test. The rows themselves are
    // dropped.
    try {
        ParseSlipRows(bytes, QStringLiteral("rows.csv"), tabs);
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

TEST(SlipRows, ColumnsNamedByControlOrLabelReplaceOnlyTheirFields) {
    // Control names in any letter case, short and long labels, full-width digits in a label.
    const SlipRows rows = ParseSlipRows(
        Utf8("ekouza1,口座番号２,振替先口座番号３,加入者名,SEkingaku,通信欄,区分,特殊取扱,Ezip\r\n"
             "00120,3,4567890,\"ゼルボラ商店\n経理部\",1500,\"四月分\r\nです\",2,２．本人払出,\r\n"
             "1,,2,,,,０,,123-4567\r\n"),
        QStringLiteral("rows.csv"), false);
    ASSERT_EQ(rows.size(), 2);
    // Lines count from 1 and the header takes the first. Inside quotes a bare LF and a CR LF each
    // count as one line.
    EXPECT_EQ(rows.LineOf(0), 2);
    EXPECT_EQ(rows.LineOf(1), 5);  // the first row spans lines 2 to 4

    SlipRecord document;
    document.Ekouza1 = "99999";
    document.Ename = "文書の名前";
    document.CheckBox1 = true;
    document.ComboBox11 = 1;

    const SlipRecord first = rows.SlipAt(document, 0);
    EXPECT_EQ(first.Ekouza1, "00120");
    EXPECT_EQ(first.Ekouza2, "3");
    EXPECT_EQ(first.Ekouza3, "4567890");
    // A field of several lines gets one list entry per line of the cell, whichever line end the
    // cell uses.
    EXPECT_EQ(first.Ekanyu, QStringList({"ゼルボラ商店", "経理部"}));
    EXPECT_EQ(first.SEkingaku, "1500");
    EXPECT_EQ(first.MemoTsuushin, QStringList({"四月分", "です"}));
    // One choice is given as a number and the other as text with a full-width digit; both end up
    // as the index 2.
    EXPECT_EQ(first.ComboBox11, 2);
    EXPECT_EQ(first.ComboBox12, 2);
    EXPECT_EQ(first.Ezip, "");
    // Fields without a column keep the document's values, print switches included.
    EXPECT_EQ(first.Ename, "文書の名前");
    EXPECT_TRUE(first.CheckBox1);

    // An empty cell empties its field; an empty choice is "（なし）".
    const SlipRecord second = rows.SlipAt(document, 1);
    EXPECT_EQ(second.Ekouza2, "");
    EXPECT_TRUE(second.Ekanyu.isEmpty());
    EXPECT_EQ(second.SEkingaku, "");
    // One of the two cells is empty and the other holds a full-width zero. Both give 0, which also
    // replaces the document's 1 in ComboBox11.
    EXPECT_EQ(second.ComboBox12, 0);
    EXPECT_EQ(second.ComboBox11, 0);
    EXPECT_EQ(second.Ezip, "123-4567");

    // One slip taking each row in turn ends up as the copy would.
    SlipRecord reused = document;
    // Apply must write each column's field even when the cell is empty; otherwise the 1500 of the
    // first row would remain in the second slip.
    rows.Apply(0, reused);
    rows.Apply(1, reused);
    EXPECT_EQ(reused, second);
}

TEST(SlipRows, EncodingsAndSeparatorsReadAlike) {
    // The full-width space and the half-width katakana must come through each encoding unchanged,
    // without being folded to other widths.
    const QString text = QStringLiteral("名前,金額\r\nゼルボラ　ｶﾀｶﾅ,100\r\n");
    QString tabbed = text;
    // Works as a plain replacement because no cell holds a comma or a tab.
    tabbed.replace(QLatin1Char(','), QLatin1Char('\t'));
    const struct {
        const char* name;
        QByteArray bytes;
        bool tabs;
    } cases[] = {
        {"UTF-8", text.toUtf8(), false},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + text.toUtf8(), false},
        {"Shift-JIS", *shift_jis::Encode(text), false},
        {"tab-separated", tabbed.toUtf8(), true},
    };
    // A byte-order mark must not stick to the first heading, or 名前 would be an unknown column and
    // reading would throw.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SlipRows rows = ParseSlipRows(c.bytes, QStringLiteral("rows"), c.tabs);
        ASSERT_EQ(rows.size(), 1);
        const SlipRecord slip = rows.SlipAt({}, 0);
        EXPECT_EQ(slip.Ename, QStringLiteral("ゼルボラ　ｶﾀｶﾅ"));
        EXPECT_EQ(slip.SEkingaku, "100");
    }
    // The ending alone decides, in any letter case; none of these files exists.
    EXPECT_TRUE(IsTabSeparated(QStringLiteral("a/b.TSV")));
    EXPECT_TRUE(IsTabSeparated(QStringLiteral("b.txt")));
    EXPECT_FALSE(IsTabSeparated(QStringLiteral("b.csv")));
}

TEST(SlipRows, AFaultOfTheFileStopsItNamingItsLine) {
    const struct {
        const char* name;
        // A string_view keeps the NUL of the last case, at which a plain C string would end.
        std::string_view text;
        // Only a part of the message, as the last case leaves out the file name. A quote left open
        // is told with the line it opens on, not the last line of the file.
        const char* message;
    } cases[] = {
        {"unknown column", "金額,色\n1,赤\n"sv, "rows.csv の 1 行目: 不明な列です: 色"},
        {"column of a print switch", "CheckBox1\n1\n"sv,
         "rows.csv の 1 行目: 不明な列です: CheckBox1"},
        {"same field twice", "金額,SEkingaku\n1,2\n"sv,
         "rows.csv の 1 行目: 列が重複しています: SEkingaku"},
        {"empty file", ""sv, "rows.csv の 1 行目: 見出しの行がありません"},
        {"header only", "金額\r\n"sv, "rows.csv に印刷する行がありません"},
        {"quote left open", "名前\n\"a\n"sv, "rows.csv の 2 行目: 引用符が閉じていません"},
        {"not text", "名前\n\0\n"sv, "はテキストファイルではありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString message =
            ErrorOf(QByteArray(c.text.data(), static_cast<qsizetype>(c.text.size())));
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    }
}

// A faulty row stays among the rows with its fault, the file's line and its values as the file
// has them; the rows around it are read as ever.
TEST(SlipRows, AFaultyRowIsKeptWithItsFaultAndTheOthersRead) {
    // Each case has a header and three rows with the faulty one in the middle, so the row indexes
    // checked below are the same for all of them.
    const struct {
        const char* name;
        std::string_view text;
        int line;           // of the faulty row
        // Compared as the beginning of the message, so a case may leave out the rest. Two faults
        // in one row are joined by 、 in column order. An unquoted 1,000 is told as a wrong number
        // of fields, since it splits before the amount is looked at.
        const char* fault;  // "rows.csv の N 行目: ..."
    } cases[] = {
        {"amount with an unquoted comma", "金額\n100\n1,000\n200\n"sv, 3,
         "rows.csv の 3 行目: 欄の数が 2 個です（見出しは 1 個）"},
        {"amount with letters", "金額\n100\n12a\n200\n"sv, 3,
         "rows.csv の 3 行目: 金額 は数字だけにしてください: 12a"},
        {"amount too long", "金額\n100\n12345678901\n200\n"sv, 3,
         "rows.csv の 3 行目: 金額 は 10 文字までです"},
        {"account part too long", "Ekouza2\n1\n12\n2\n"sv, 3,
         "rows.csv の 3 行目: 口座番号2 は 1 文字までです: 12"},
        {"line break in a one-line field", "名前\na\n\"a\nb\"\nc\n"sv, 3,
         "rows.csv の 3 行目: 名前 に改行は入れられません"},
        {"choice out of range", "区分\n0\n3\n1\n"sv, 3,
         "rows.csv の 3 行目: 区分 は 0 から 2 までの番号か項目名にしてください: 3"},
        {"choice of an unknown text", "特殊取扱\n0\n速達\n1\n"sv, 3,
         "rows.csv の 3 行目: 特殊取扱 は 0 から 6"},
        {"negative choice", "区分\n0\n-1\n1\n"sv, 3, "rows.csv の 3 行目: 区分 は 0 から 2"},
        {"too few fields", "金額,名前\n1,a\n2\n3,c\n"sv, 3,
         "rows.csv の 3 行目: 欄の数が 1 個です（見出しは 2 個）"},
        {"too many fields", "金額\n1\n1,a\n3\n"sv, 3,
         "rows.csv の 3 行目: 欄の数が 2 個です（見出しは 1 個）"},
        {"fault after a multi-line row", "名前,通信欄\na,\"x\ny\"\nb,z,w\nc,v\n"sv, 4,
         "rows.csv の 4 行目"},
        {"two faults in one row", "金額,区分\n1,0\nx,9\n3,1\n"sv, 3,
         "rows.csv の 3 行目: 金額 は数字だけにしてください: x、区分 は 0 から 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SlipRows rows =
            ParseSlipRows(QByteArray(c.text.data(), static_cast<qsizetype>(c.text.size())),
                          QStringLiteral("rows.csv"), false);
        // The faulty row keeps its index; it is neither dropped nor does it stop the reading.
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows.FaultyRows(), (std::vector<qsizetype>{1}));
        EXPECT_EQ(rows.CleanRows(), (std::vector<qsizetype>{0, 2}));
        EXPECT_EQ(rows.LineOf(1), c.line);
        EXPECT_TRUE(
            rows.FaultLine(1, QStringLiteral("rows.csv")).startsWith(QString::fromUtf8(c.fault)))
            << rows.FaultLine(1, QStringLiteral("rows.csv")).toStdString();
        EXPECT_TRUE(rows.FaultOf(0).isEmpty());
    }
}

// An amount as a spreadsheet writes it is read as the single slip's correction reads it.
TEST(SlipRows, AmountsAsSpreadsheetsWriteThemAreTheirDigits) {
    const struct {
        // Put into the file as it stands, so a cell with a comma needs its own quotes; without
        // them 5,500 would be two fields.
        const char* cell;
        const char* amount;
    } cases[] = {
        {"\"5,500\"", "5500"},   {"\"￥5,500\"", "5500"}, {"５５００", "5500"},
        {"\"5,500円\"", "5500"}, {"\" 5500 \"", "5500"},  {"\"¥1,234,567\"", "1234567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const SlipRows rows =
            ParseSlipRows(QByteArray("金額\n") + c.cell + "\n", QStringLiteral("rows.csv"), false);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_TRUE(rows.FaultOf(0).isEmpty()) << rows.FaultOf(0).toStdString();
        // Either yen sign, 円, the commas and the blanks around are dropped, and full-width digits
        // become ASCII ones.
        EXPECT_EQ(rows.SlipAt({}, 0).SEkingaku, QString::fromUtf8(c.amount));
    }
}

TEST(SlipRows, BlankLinesAreNoSlips) {
    const SlipRows rows =
        ParseSlipRows("金額,名前\r\n1,a\r\n\r\n2,b\r\n\r\n", QStringLiteral("rows.csv"), false);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.LineOf(1), 4);
}

// Many rows of every shape, read back in any order: empty cells, cells of several lines, blank
// lines between rows and text beyond ASCII keep each row's values and line, wherever it lies.
TEST(SlipRows, EveryRowOfALongFileKeepsItsValuesAndLine) {
    QByteArray file = "金額,加入者名,区分\r\n";
    struct Expected {
        QStringList values;
        int line = 0;
    };
    std::vector<Expected> expected;
    int line = 2;
    for (int i = 0; i < 300; ++i) {
        // The test for 7 comes first, so row 35 has an empty name and not a two-line one.
        const QString name = i % 7 == 0   ? QString()
                             : i % 5 == 0 ? QStringLiteral("商店 %1\n経理部").arg(i)
                                          : QStringLiteral("ゼルボラ %1").arg(i);
        const QString amount = i % 11 == 0 ? QString() : QString::number(1000 + i);
        // The name is quoted in each row because some names hold a line break.
        file += (amount + QStringLiteral(",\"") + name + QStringLiteral("\",") +
                 QString::number(i % 3) + QStringLiteral("\r\n"))
                    .toUtf8();
        // Stored before line moves on, because a row is known by the line it starts on.
        expected.push_back({{amount, name, QString::number(i % 3)}, line});
        line += 1 + static_cast<int>(name.count(QLatin1Char('\n')));
        if (i % 13 == 0) {
            file += "\r\n";
            ++line;
        }
    }
    const SlipRows rows = ParseSlipRows(file, QStringLiteral("rows.csv"), false);
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(expected.size()));
    // Jumps to the last row, back to the first and then among neighbours, before the pass in order
    // below, so rows found only by reading forward would fail.
    for (qsizetype row : {qsizetype{299}, qsizetype{0}, qsizetype{16}, qsizetype{15}, qsizetype{17},
                          qsizetype{150}}) {
        EXPECT_EQ(rows.Values(row), expected[static_cast<size_t>(row)].values) << row;
    }
    SlipRecord slip;
    // Row 0 has no amount, so this text must be gone after the first Apply. Reusing the slip also
    // shows values left over from the row before.
    slip.SEkingaku = QStringLiteral("残る");
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const Expected& want = expected[static_cast<size_t>(row)];
        EXPECT_EQ(rows.Values(row), want.values) << row;
        EXPECT_EQ(rows.LineOf(row), want.line) << row;
        rows.Apply(row, slip);
        EXPECT_EQ(slip.SEkingaku, want.values[0]) << row;
        // An empty list joins to an empty string, so rows without a name compare equal as well.
        EXPECT_EQ(slip.Ekanyu.join(QLatin1Char('\n')), want.values[1]) << row;
    }
}

TEST(SlipRows, FilesThatCannotBeReadNameThemselves) {
    QTemporaryDir dir;
    try {
        ReadSlipRows(dir.filePath("missing.csv"));
        FAIL() << "a missing file was read";
    } catch (const Error& error) {
        // The temporary folder's name changes from run to run, so only the file name and the text
        // after it are compared.
        EXPECT_TRUE(error.message().contains("missing.csv を読み込めません")) << error.what();
    }
}

// Every row with its line, values and fault, or the error reading stops with.
QStringList Read(const std::function<SlipRows()>& read) {
    // Turns rows and errors alike into plain strings, so that two readings can be compared in one
    // step whether they succeed or fail.
    try {
        const SlipRows rows = read();
        QStringList told;
        for (qsizetype row = 0; row < rows.size(); ++row) {
            // The values and the fault go into one arg call, which replaces both in a single pass;
            // a percent sign with a digit in a value is then not taken for a place marker.
            told << QStringLiteral("%1: %2 [%3]")
                        .arg(rows.LineOf(row))
                        .arg(rows.Values(row).join(QLatin1Char('|')), rows.FaultOf(row));
        }
        return told;
    } catch (const Error& error) {
        return {error.message()};
    }
}

// A file decoded and read a piece at a time reads as its whole text does: pieces end only
// where a record ends, whatever its quotes, line ends, encoding and faults, and lines count on.
TEST(SlipRows, AFileReadInPiecesReadsAsItsWholeText) {
    QString many = QStringLiteral("金額,加入者名\r\n");
    // Mixes what could upset a cut: each ninth row has an unquoted comma and so a field too many,
    // each fourth has a line break and doubled quotes inside its quotes, and each tenth is
    // followed by a blank line ending in a bare LF.
    for (int i = 0; i < 120; ++i) {
        many += QStringLiteral("%1,\"商店 %2%3\"\r\n%4")
                    .arg(i % 9 == 0 ? QStringLiteral("12,3O0") : QString::number(1000 + i))
                    .arg(i)
                    .arg(i % 4 == 0 ? QStringLiteral("\n経理部 \"\"本店\"\"") : QString())
                    .arg(i % 10 == 0 ? QStringLiteral("\n") : QString());
    }
    // One row has too few fields, one too many, and the last has a lone CR inside quotes, which
    // must not end the record.
    const QString misfits = QStringLiteral("金額,名前\n1,a\n2\n3,c,d\n4,\"e\rf\"\n");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", many.toUtf8()},
        {"with a byte-order mark", "\xEF\xBB\xBF" + many.toUtf8()},
        {"Shift-JIS", *shift_jis::Encode(many)},
        {"rows of another number of fields, a CR in quotes", misfits.toUtf8()},
        {"lone CRs end its lines", QStringLiteral("金額\r1\r\r2\r").toUtf8()},
        {"a quote left open late", (many + QStringLiteral("5,\"開いたまま\n6,x\n")).toUtf8()},
        {"a quote in an unquoted field late", (many + QStringLiteral("5,a\"b\n6,x\n")).toUtf8()},
        {"text after a closing quote late", (many + QStringLiteral("5,\"a\"b\n")).toUtf8()},
        {"no line break at its end", QStringLiteral("金額\n1\n2").toUtf8()},
        {"byte-order marks within its text",
         "名前\n\xEF\xBB\xBF"
         "あ\n\xEF\xBB\xBF\n"},
        {"byte-order marks within a text that has one",
         "\xEF\xBB\xBF"
         "名前\n\xEF\xBB\xBF"
         "a\xFF\n"},
        {"blank lines only", QByteArray("\n\r\n\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference decodes all the bytes at once and never cuts them.
        const QStringList whole = Read([&] {
            return SlipRowsFromText(DecodeUnknownText(c.bytes), QStringLiteral("rows.csv"), false);
        });
        // Two empty lists would compare equal and show nothing. Even the file of blank lines must
        // give an error message here.
        ASSERT_FALSE(whole.isEmpty());
        // A size of 1 falls inside multi-byte characters, CR LF pairs and quoted cells; 200 cuts
        // the long texts many times over.
        for (const qsizetype piece :
             {qsizetype{1}, qsizetype{7}, qsizetype{200}, kRowsPieceBytes}) {
            EXPECT_EQ(Read([&] {
                          return ParseSlipRows(c.bytes, QStringLiteral("rows.csv"), false, piece);
                      }),
                      whole)
                << piece;
        }
    }
}

}  // namespace
}  // namespace zelvora
