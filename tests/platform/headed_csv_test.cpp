// The one reader of CSV files with a heading row, which the books and the rows files share.
#include "platform/headed_csv.h"

#include <gtest/gtest.h>

namespace zelvora::csv {
namespace {

// The position in this list is what the order callback reports, and cells arrive in this order
// whatever the order in the file. The first list of an entry holds the accepted headings, the
// string after it the control name.
const std::vector<KnownColumn> kColumns = {
    {{QStringLiteral("名前")}, QStringLiteral("Ename")},
    {{QStringLiteral("口座番号1"), QStringLiteral("振替先口座番号1")}, QStringLiteral("Ekouza1")},
    {{QStringLiteral("金額")}, QStringLiteral("SEkingaku")},
};

// Gathers what the callbacks of ReadHeaded hand over; error stays empty when the whole text was
// read.
struct Read {
    std::vector<qsizetype> order;
    std::vector<HeadedRecord> records;
    QString error;
};

Read ReadAll(const QString& text, bool allRequired, QChar separator = QLatin1Char(',')) {
    Read read;
    try {
        ReadHeaded(
            text, separator, kColumns, allRequired, QStringLiteral("in.csv"),
            [&](const std::vector<qsizetype>& order) { read.order = order; },
            [&](HeadedRecord&& record) { read.records.push_back(std::move(record)); });
    } catch (const Error& error) {
        // read is declared outside the try block, so whatever the callbacks stored before the
        // throw is still returned.
        read.error = error.message();
    }
    return read;
}

TEST(HeadedCsvTest, NamesColumnsByHeadingOrControlNameAndMapsEachRecord) {
    const struct {
        const char* name;
        QString heading;
    } cases[] = {
        {"headings", QStringLiteral("金額,名前,口座番号1")},
        {"control names in any letter case", QStringLiteral("sekingaku,ENAME,Ekouza1")},
        {"a second heading, full-width digits, blanks around",
         QStringLiteral(" 金額 ,名前,振替先口座番号１")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Blank records are skipped before the heading row and between records.
        const Read read =
            ReadAll(QStringLiteral("\r\n  \r\n") + c.heading +
                        QStringLiteral("\r\n100,\"山田\r\n太郎\",00120\r\n \r\n,,\r\n"),
                    true);
        ASSERT_EQ(read.error, QString());
        // One entry for each column of the file, giving its index in kColumns: the amount is 2,
        // the name 0, the account number 1.
        EXPECT_EQ(read.order, (std::vector<qsizetype>{2, 0, 1}));
        ASSERT_EQ(read.records.size(), 2u);
        // The file's row starts with 100, but the cells follow kColumns, so it comes last. The
        // account number keeps its leading zeros, as cells are text.
        EXPECT_EQ(read.records[0].cells, QStringList({"山田\r\n太郎", "00120", "100"}));
        EXPECT_EQ(read.records[0].line, 4);
        // A row of separators is not blank: it has three fields, so it is handed over, while the
        // line holding one space is skipped.
        EXPECT_EQ(read.records[1].cells, QStringList({"", "", ""}));
        EXPECT_EQ(read.records[1].line, 7);
    }
    // Without allRequired, columns the file lacks read as empty cells.
    const Read some = ReadAll(QStringLiteral("金額\t名前\n5\tx\n"), false, QLatin1Char('\t'));
    ASSERT_EQ(some.error, QString());
    ASSERT_EQ(some.records.size(), 1u);
    // The empty cell in the middle is the account number, which this file lacks.
    EXPECT_EQ(some.records[0].cells, QStringList({"x", "", "5"}));
}

TEST(HeadedCsvTest, EachFaultHasOneMessageNamingFileAndLine) {
    const struct {
        const char* name;
        QString text;
        // Off in the cases that lack columns for another reason, where a missing column would
        // otherwise be a fault of its own.
        bool allRequired;
        // An unknown or repeated column is named as the file spells it, without the blanks around
        // it.
        QString message;
        size_t recordsBefore;
    } cases[] = {
        {"empty text", QString(), false, "in.csv の 1 行目: 見出しの行がありません", 0},
        {"blank lines only", QStringLiteral("\r\n \r\n"), false,
         "in.csv の 1 行目: 見出しの行がありません", 0},
        {"unknown column", QStringLiteral("\n名前, 電話 \n"), false,
         "in.csv の 2 行目: 不明な列です: 電話", 0},
        {"column named twice, two ways", QStringLiteral("口座番号1,名前,ekouza1\n"), false,
         "in.csv の 1 行目: 列が重複しています: ekouza1", 0},
        {"required column missing", QStringLiteral("名前,金額\n"), true,
         "in.csv の 1 行目: 列がありません: 口座番号1", 0},
        {"too few fields after a row of two lines", QStringLiteral("名前,金額\n\"a\nb\",1\nc\n"),
         false, "in.csv の 4 行目: 欄の数が 1 個です（見出しは 2 個）", 1},
        {"too many fields", QStringLiteral("名前\na,1\n"), false,
         "in.csv の 2 行目: 欄の数が 2 個です（見出しは 1 個）", 0},
        {"quote left open", QStringLiteral("名前\na\n\"b\n"), false,
         "in.csv の 3 行目: 引用符が閉じていません", 1},
        {"quote in an unquoted field", QStringLiteral("名前\na\"b\n"), false,
         "in.csv の 2 行目: 引用符で囲まれていない欄に引用符があります", 0},
        {"text after a closing quote", QStringLiteral("名前\n\"a\"b\n"), false,
         "in.csv の 2 行目: 閉じた引用符の後に文字があります", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Read read = ReadAll(c.text, c.allRequired);
        EXPECT_EQ(read.error, c.message);
        EXPECT_EQ(read.records.size(), c.recordsBefore);
    }
}

}  // namespace
}  // namespace zelvora::csv
