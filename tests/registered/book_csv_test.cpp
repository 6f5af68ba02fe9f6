/*
 * Turns books of entries into CSV text and back, and expects the reader to undo whatever the
 * writer did with quotes, spaces, line breaks and formula signs. BookToCsv and BookFromCsv work on
 * strings; WriteBookCsv and ReadBookCsv carry the same text through a file and so add its
 * encoding. Both readers can be told how many entries the book already holds, which decides how
 * many rows still fit. Input that cannot be taken ends in an Error, and the tests compare its
 * message because it has to lead the user to the row or the limit.
 */
#include "registered/book_csv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/error.h"
#include "platform/shift_jis.h"

namespace zelvora {
namespace {

// The first entry has what a careless round trip loses: a comma, quotes, leading zeros and outer
// spaces. The second has empty fields and no lines at all, which must not come back as one empty
// line.
const std::vector<BookEntry> kSubscribers = {
    {QStringLiteral("取引先, 本店"),
     {QStringLiteral("00120"), QStringLiteral("3"), QStringLiteral("45678")},
     {QStringLiteral("株式会社\"ABC\""), QStringLiteral("  経理部  ")}},
    {QStringLiteral("空"), {QString(), QString(), QString()}, {}},
};

// A comma, quote or line break puts a cell in quotes, and quotes inside it are doubled. The lines
// of an entry share the last cell, joined by CR LF. A book without entries still gets its heading
// row.
TEST(BookCsvTest, WritesAHeadingRowAndOneQuotedFieldForManyLines) {
    EXPECT_EQ(
        BookToCsv(SubscribersBook(), kSubscribers),
        QStringLiteral("登録名,口座番号1,口座番号2,口座番号3,加入者名\r\n"
                       "\"取引先, 本店\",00120,3,45678,\"株式会社\"\"ABC\"\"\r\n  経理部  \"\r\n"
                       "空,,,,\r\n"));
    EXPECT_EQ(BookToCsv(PayersBook(), {}), QStringLiteral("登録名,郵便番号,名前,住所\r\n"));
}

TEST(BookCsvTest, ReadsColumnsByHeadingOrControlNameInAnyOrder) {
    const std::vector<BookEntry> expected = {
        {QStringLiteral("本社"),
         {QStringLiteral("100-0001"), QStringLiteral("山田")},
         {QStringLiteral("東京都"), QStringLiteral("千代田区")}},
        {QStringLiteral("支店"), {QString(), QString()}, {}},
    };
    // The cells follow the order of the headings below, address first, while the expected entries
    // keep the book's own order: name, fields, lines.
    const QString rows = QStringLiteral("\"東京都\n千代田区\",山田,本社,100-0001\r\n,,支店,\r\n");
    // The third heading has a blank line before it and spaces around 名前, and both are ignored. The
    // blank line appended after the rows must not become an entry.
    for (const QString& heading : {QStringLiteral("住所,名前,登録名,郵便番号\r\n"),
                                   QStringLiteral("Maddres,ENAME,Name,Ezip\n"),
                                   QStringLiteral("\r\n住所, 名前 ,登録名,郵便番号\r\n")}) {
        SCOPED_TRACE(heading.toStdString());
        EXPECT_EQ(BookFromCsv(PayersBook(), heading + rows + QStringLiteral("\r\n"), "in.csv"),
                  expected);
    }
    // What is written reads back as the same book.
    EXPECT_EQ(BookFromCsv(SubscribersBook(), BookToCsv(SubscribersBook(), kSubscribers), "x"),
              kSubscribers);
}

// Any line break a spreadsheet writes in a cell ends one of its lines, each counted once.
TEST(BookCsvTest, EveryKindOfLineBreakInACellEndsALine) {
    const struct {
        const char* cell;
        QStringList lines;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"\r\na\r\n", {"", "a", ""}},
        {"\r", {"", ""}},
        {"one", {"one"}},
    };
    // A break separates lines, so one at either end of the cell leaves an empty line there:
    // "\r\na\r\n" gives three lines and "\r" two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const QString text = QStringLiteral("登録名,郵便番号,名前,住所\r\nP,,,\"") +
                             QString::fromLatin1(c.cell) + QStringLiteral("\"\r\n");
        const std::vector<BookEntry> read = BookFromCsv(PayersBook(), text, "in.csv");
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].lines, c.lines);
    }
}

TEST(BookCsvTest, RowsThatCannotBeTakenNameFileAndLine) {
    const struct {
        const char* name;
        QString text;
        QString message;
    } cases[] = {
        {"empty file", QString(), QStringLiteral("in.csv の 1 行目: 見出し")},
        {"missing column", QStringLiteral("登録名,郵便番号,名前\r\n"),
         QStringLiteral("in.csv の 1 行目: 列がありません: 住所")},
        {"unknown column", QStringLiteral("\r\n登録名,郵便番号,名前,住所,電話\r\n"),
         QStringLiteral("in.csv の 2 行目: 不明な列です: 電話")},
        {"column twice", QStringLiteral("登録名,郵便番号,名前,住所,Ezip\r\n"),
         QStringLiteral("in.csv の 1 行目: 列が重複しています: Ezip")},
        {"row too short after a row of two lines",
         QStringLiteral("登録名,郵便番号,名前,住所\r\nA,1,a,\"x\r\ny\"\r\nB,2,b\r\n"),
         QStringLiteral("in.csv の 4 行目: 欄の数が 3 個です（見出しは 4 個）")},
        {"row too long", QStringLiteral("登録名,郵便番号,名前,住所\r\nA,1,a,x,y\r\n"),
         QStringLiteral("in.csv の 2 行目: 欄の数が 5 個です")},
        {"quote left open", QStringLiteral("登録名,郵便番号,名前,住所\r\nA,1,a,\"x\r\n"),
         QStringLiteral("in.csv の 2 行目: 引用符が閉じていません")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            BookFromCsv(PayersBook(), c.text, QStringLiteral("in.csv"));
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().startsWith(c.message)) << error.message().toStdString();
        }
    }
}

// A cell that starts with =, +, - or @ gets an apostrophe in front, and the reader takes it off. A
// value that already has apostrophes before such a sign gets one more, so '=a is written ''=a and
// stays distinct from =a. 'plain has no sign after its apostrophe and is left alone.
TEST(BookCsvTest, FormulasAreWrittenAsTextAndReadBackAsTheyWere) {
    const std::vector<BookEntry> payers = {
        {R"(=HYPERLINK("http://x","y"))", {"+81", "@x"}, {"-5", "=1+1"}},
        {"-5", {"'=a", "''-1"}, {"", "@x"}},
        {"'=a", {"100-0001", "'plain"}, {"東京都"}},
        {"@x", {"", ""}, {}},
        {"山田商店", {"100-0001", "山田"}, {"千代田区"}},
    };
    // The mark goes in front of the whole cell, not of each line: "-5" gets one and "=1+1" below
    // it does not. In the second row the cell begins with an empty line, and the mark stands
    // before the line break that precedes @x. The raw string needs its x delimiter because the
    // text itself contains a parenthesis followed by a quote.
    EXPECT_EQ(BookToCsv(PayersBook(), payers),
              "登録名,郵便番号,名前,住所\r\n"
              R"x("'=HYPERLINK(""http://x"",""y"")",'+81,'@x,"'-5)x"
              "\r\n=1+1\"\r\n"
              "'-5,''=a,'''-1,\"'\r\n@x\"\r\n"
              "''=a,100-0001,'plain,東京都\r\n"
              "'@x,,,\r\n"
              "山田商店,100-0001,山田,千代田区\r\n");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("payers.csv"));
    WriteBookCsv(PayersBook(), payers, path);
    EXPECT_EQ(ReadBookCsv(PayersBook(), path, 0), payers);
}

TEST(BookCsvTest, ReadingStopsAtTheFirstRowTheBookHasNoRoomFor) {
    const auto rows = [](int count) {
        QString text = QStringLiteral("登録名,郵便番号,名前,住所\r\n");
        for (int i = 0; i < count; ++i) {
            text += QStringLiteral("P%1,100-0001,名前,住所\r\n").arg(i);
        }
        return text;
    };
    // Five rows on top of 9995 held make exactly 10000, which is still allowed; the sixth row in
    // the first case below is the one refused.
    EXPECT_EQ(BookFromCsv(PayersBook(), rows(5), "in.csv", kMaxBookCount - 5).size(), 5u);
    const struct {
        const char* name;
        QString text;
        int held;
        // The message speaks of the book, not of a file and line, because the limit depends on
        // what is already held.
        QString message;
    } cases[] = {
        {"one row too many", rows(6), kMaxBookCount - 5,
         QStringLiteral("登録払込人は 10000 件までしか登録できないため、追加しません"
                        "（今 9995 件、あと 5 件まで追加できます）")},
        {"a full book", rows(1), kMaxBookCount,
         QStringLiteral("登録払込人は 10000 件までしか登録できないため、追加しません"
                        "（今 10000 件、あと 0 件まで追加できます）")},
        // Rows past the limit are not even read: the broken last row goes unreported.
        {"an empty book, far more rows than it takes",
         rows(kMaxBookCount + 1) + QStringLiteral("X,\"open\r\n"), 0,
         QStringLiteral("登録払込人は 10000 件までしか登録できないため")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            BookFromCsv(PayersBook(), c.text, QStringLiteral("in.csv"), c.held);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().startsWith(c.message)) << error.message().toStdString();
        }
    }
}

// An entry of more lines than a book keeps is refused as it is read, with its true count, and one
// of exactly as many reads whole.
TEST(BookCsvTest, AnEntryOfMoreLinesThanABookKeepsIsRefusedAsItIsRead) {
    const auto file = [](int lines) {
        QStringList address(lines, QStringLiteral("丁目"));
        return QStringLiteral("登録名,郵便番号,名前,住所\r\nP,100-0001,名前,\"") +
               address.join(QStringLiteral("\r\n")) + QStringLiteral("\"\r\n");
    };
    // The same constant limits the entries of a book and the lines of one entry, so this single
    // entry has 10000 lines.
    const std::vector<BookEntry> full = BookFromCsv(PayersBook(), file(kMaxBookCount), "in.csv", 0);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].lines.size(), kMaxBookCount);
    try {
        // The count in the message must be 30000, so the reader goes on counting after the limit
        // is passed.
        BookFromCsv(PayersBook(), file(3 * kMaxBookCount), "in.csv", 0);
        ADD_FAILURE() << "an entry of 30000 lines was read";
    } catch (const Error& error) {
        EXPECT_TRUE(
            error.message().startsWith(QStringLiteral("in.csv の 2 行目: 登録払込人「P」の")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("30000 行あります。10000 行まで")))
            << error.message().toStdString();
    }
}

TEST(BookCsvTest, FilesInEitherEncodingReadTheSame) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString written = dir.filePath(QStringLiteral("out.csv"));
    WriteBookCsv(SubscribersBook(), kSubscribers, written);
    QFile out(written);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    // The byte-order mark lets a spreadsheet program recognise the file as UTF-8.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Also shows that the mark is removed on reading: left in place it would become part of the
    // first heading, and 登録名 would not be found.
    EXPECT_EQ(ReadBookCsv(SubscribersBook(), written, 0), kSubscribers);

    const QString text = BookToCsv(SubscribersBook(), kSubscribers);
    // Both files hold the same text, so a difference in the entries can come only from decoding.
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"code page 932", *shift_jis::Encode(text)},
                 {"UTF-8 without mark", text.toUtf8()}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = dir.filePath(QString::fromLatin1(f.name) + QStringLiteral(".csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
        file.close();
        EXPECT_EQ(ReadBookCsv(SubscribersBook(), path, 0), kSubscribers);
    }
    // A missing file is an Error, so it cannot pass for a book without entries.
    EXPECT_THROW(ReadBookCsv(SubscribersBook(), dir.filePath(QStringLiteral("none.csv")), 0),
                 Error);
}

}  // namespace
}  // namespace zelvora
