// What the user is told went out of a job that the history could not settle: the lines that
// printed and those that did not, as the rows were chosen and ordered.
#include <gtest/gtest.h>

#include "history/print_guard.h"
#include "slip/slip_rows.h"

namespace zelvora {
namespace {

TEST(HandedOverText, NamesThePrintedAndTheUnprintedLinesInTheJobsOrder) {
    QByteArray file = "金額\n";
    for (int amount = 1; amount <= 25; ++amount) {
        file += QByteArray::number(amount * 100) + '\n';
    }
    const SlipRows rows = ParseSlipRows(file, QStringLiteral("rows.csv"), false);
    std::vector<qsizetype> everyOther;
    for (qsizetype row = 0; row < 25; row += 2) {
        everyOther.push_back(row);
    }
    const struct {
        const char* name;
        std::vector<qsizetype> chosen;
        int copies;
        qint64 pages;
        QString told;
    } cases[] = {
        {"the first pages",
         {},
         1,
         3,
         QStringLiteral("印刷した行: 2〜4 行目\n印刷していない行: 5〜26 行目")},
        {"a slip cut short in its copies counts as printed",
         {4, 0, 1},
         2,
         3,
         QStringLiteral("印刷した行: 6、2 行目\n印刷していない行: 3 行目")},
        {"nothing", {0, 1}, 1, 0, QStringLiteral("印刷した行: なし\n印刷していない行: 2〜3 行目")},
        {"every one", {0, 1}, 1, 2, QStringLiteral("印刷した行: 2〜3 行目")},
        {"many runs", everyOther, 1, 13,
         QStringLiteral("印刷した行: 2、4、6、8、10、12、14、16、18、20 行目ほか 3 行")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintJob job;
        job.rows = &rows;
        job.rowsToPrint = c.chosen;
        job.copies = c.copies;
        EXPECT_EQ(HandedOverText(job, c.pages), c.told);
    }
    PrintJob single;
    single.copies = 2;
    EXPECT_EQ(HandedOverText(single, 2), QStringLiteral("印刷した払出書: 2 枚"));
}

}  // namespace
}  // namespace zelvora
