/*
 * Checks splitting CSV text into records, writing records back out, and marking cells that a
 * spreadsheet would take for formulas. Parse reports a fault in its result, together with the
 * line. Format is checked mainly by parsing its output again, which must give the same fields.
 * EscapeFormula and UnescapeFormula work on single cells and are tested as exact inverses.
 */
#include "platform/csv.h"

#include <gtest/gtest.h>

namespace zelvora::csv {
namespace {

struct ParseCase {
    const char* name;
    QString text;
    // Each expected record pairs its fields with the line on which it starts, counted from 1.
    std::vector<Record> records;
};

TEST(CsvTest, ReadsRecordsWithQuotedFieldsAndEveryLineEnd) {
    const ParseCase cases[] = {
        {"empty text", QString(), {}},
        {"CR LF and a final break",
         QStringLiteral("a,b\r\nc,d\r\n"),
         {{{"a", "b"}, 1}, {{"c", "d"}, 2}}},
        {"LF, CR, no final break", QStringLiteral("a\nb\rc"), {{{"a"}, 1}, {{"b"}, 2}, {{"c"}, 3}}},
        {"empty fields", QStringLiteral(",,\r\n"), {{{"", "", ""}, 1}}},
        {"blank line is one empty field",
         QStringLiteral("a\r\n\r\nb"),
         {{{"a"}, 1}, {{""}, 2}, {{"b"}, 3}}},
        {"quoted comma, quote and line breaks",
         QStringLiteral("\"x,y\",\"say \"\"hi\"\"\",\"1\r\n2\n3\"\r\nnext,\"\"\r\n"),
         {{{"x,y", "say \"hi\"", "1\r\n2\n3"}, 1}, {{"next", ""}, 4}}},
        {"blanks kept", QStringLiteral(" a , b "), {{{" a ", " b "}, 1}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ParseResult result = Parse(c.text);
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        EXPECT_EQ(result.records, c.records);
    }
}

TEST(CsvTest, MalformedQuotesNameTheirLine) {
    const struct {
        const char* name;
        QString text;
        int line;
    } cases[] = {
        {"quote left open", QStringLiteral("a\r\nb,\"open\r\nstill"), 2},
        {"text after the closing quote", QStringLiteral("a\r\n\"x\"y,z"), 2},
        {"quote inside a plain field", QStringLiteral("a\r\nb\r\nx\"y"), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParseResult result = Parse(c.text);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(result.errorLine, c.line);
        EXPECT_TRUE(result.records.empty());
    }
}

TEST(CsvTest, FormattedRecordsReadBackUnchanged) {
    const std::vector<QStringList> records = {
        {"plain", "", " padded ", "a,b"},
        {"say \"hi\"", "two\r\nlines", "lf\nonly", "末尾"},
    };
    const QString text = Format(records);
    // Empty fields stay bare, while outer blanks and commas bring quotes; a record ends with CR
    // LF.
    EXPECT_TRUE(text.startsWith(QStringLiteral("plain,,\" padded \",\"a,b\"\r\n")))
        << text.toStdString();
    const ParseResult parsed = Parse(text);
    // The loop below indexes both lists by the same count, so a difference has to stop the test.
    ASSERT_EQ(parsed.records.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(parsed.records[i].fields, records[i]);
    }
}

TEST(CsvTest, FormulasAreMarkedAsTextAndUnmarkedExactly) {
    const struct {
        const char* name;
        QString cell;
        QString exported;
    } cases[] = {
        {"formula", R"(=HYPERLINK("http://x","y"))", R"('=HYPERLINK("http://x","y"))"},
        {"plus", "+81", "'+81"},
        {"minus", "-5", "'-5"},
        {"at", "@SUM(A1)", "'@SUM(A1)"},
        {"tab", "\tx", "'\tx"},
        {"carriage return", "\r\nx", "'\r\nx"},
        {"apostrophe before a formula", "'=a", "''=a"},
        {"apostrophes before a minus", "''-1", "'''-1"},
        {"apostrophe before text", "'abc", "'abc"},
        {"apostrophe alone", "'", "'"},
        {"empty", "", ""},
        {"account number", "00120-3-45678", "00120-3-45678"},
        {"formula character later", "a=b", "a=b"},
        {"blank first", " =a", " =a"},
        {"full-width equals", "＝山田", "＝山田"},
        {"line feed first", "\n=a", "\n=a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A cell gets one more apostrophe if it starts with =, +, -, @, tab or CR, or with
        // apostrophes followed by such a character. The second rule keeps the way back exact: '=a
        // becomes ''=a, and removing one apostrophe returns '=a instead of =a.
        EXPECT_EQ(EscapeFormula(c.cell), c.exported);
        // 'abc and a lone apostrophe were not marked on export, so they must keep their apostrophe
        // here.
        EXPECT_EQ(UnescapeFormula(c.exported), c.cell);
    }
}

}  // namespace
}  // namespace zelvora::csv
