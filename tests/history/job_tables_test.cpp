// What a job keeps per slip: the payees' hashes in one open table, the claims' ids as runs.
#include <gtest/gtest.h>

#include <functional>

#include "history/claim_ids.h"
#include "history/hash_table.h"
#include "history/print_guard.h"

namespace zelvora {
namespace {

// Hashes that land on the same slots or wrap round the table's end are told apart by the whole
// hash, and each keeps the value it was first given, whether the table grew or was told its size.
TEST(HashTable, EachHashKeepsItsFirstValueWhereverItLands) {
    constexpr quint64 kCount = 5000;
    const struct {
        const char* name;
        std::function<quint64(quint64)> hash;
    } cases[] = {
        {"the same first 32 bits: one home slot",
         [](quint64 i) { return 0xABCD1234'00000000 | i; }},
        {"homes at the table's end", [](quint64 i) { return 0xFFFFFFFF'00000000 | (i + 1); }},
        {"spread", [](quint64 i) { return (i + 1) * 0x9E3779B97F4A7C15; }},
        {"with the hash 0", [](quint64 i) { return i << 40; }},
    };
    for (const auto& c : cases) {
        for (const bool reserved : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (reserved ? ", reserved" : ", grown"));
            HashTable table;
            if (reserved) {
                table.Reserve(kCount);
            }
            for (quint64 i = 0; i < kCount; ++i) {
                ASSERT_EQ(table.FindOrInsert(c.hash(i), static_cast<quint32>(i + 1)), std::nullopt)
                    << i;
            }
            EXPECT_EQ(table.size(), static_cast<qsizetype>(kCount));
            for (quint64 i = 0; i < kCount; ++i) {
                ASSERT_EQ(table.FindOrInsert(c.hash(i), 99999), i + 1) << i;
                ASSERT_EQ(table.Find(c.hash(i)), i + 1) << i;
            }
            EXPECT_EQ(table.Find(c.hash(kCount)), std::nullopt);
            EXPECT_EQ(table.size(), static_cast<qsizetype>(kCount));
            table.Assign(c.hash(7), 70);
            table.Assign(c.hash(kCount), 80);
            EXPECT_EQ(table.Find(c.hash(7)), 70u);
            EXPECT_EQ(table.Find(c.hash(kCount)), 80u);
            table.Clear();
            EXPECT_EQ(table.size(), 0);
            EXPECT_EQ(table.Find(c.hash(7)), std::nullopt);
            EXPECT_EQ(table.FindOrInsert(c.hash(7), 5), std::nullopt);
            EXPECT_EQ(table.Find(c.hash(7)), 5u);
        }
    }
}

SlipRecord Paying(int account, int amount) {
    SlipRecord slip;
    slip.CheckBox1 = true;
    slip.Ekouza1 = QStringLiteral("00120");
    slip.Ekouza2 = QStringLiteral("3");
    slip.Ekouza3 = QString::number(account);
    slip.CheckBox2 = true;
    slip.SEkingaku = QString::number(amount);
    return slip;
}

// Among many rows each repeat names the line of the first slip of its payee and amount, a slip
// naming nobody never repeats, and a new pass starts afresh.
TEST(RepeatFinder, NamesTheFirstLineOfEachRepeatAmongManyRows) {
    constexpr int kRows = 30000;
    constexpr int kPayees = 9000;
    RepeatFinder finder;
    for (const bool reserved : {false, true}) {
        SCOPED_TRACE(reserved ? "reserved" : "grown");
        finder.Clear();
        if (reserved) {
            finder.Reserve(kRows);
        }
        for (int row = 0; row < kRows; ++row) {
            const int line = row + 2;
            // The same payee with another amount is another slip.
            const std::optional<int> earlier = finder.Repeats(
                Paying(row % kPayees, row % (2 * kPayees) < kPayees ? 1000 : 2000), line);
            if (row < 2 * kPayees) {
                ASSERT_EQ(earlier, std::nullopt) << row;
            } else {
                ASSERT_EQ(earlier, row % (2 * kPayees) + 2) << row;
            }
            ASSERT_EQ(finder.Repeats(SlipRecord(), line), std::nullopt);
        }
    }
}

// Ids numbered one after another are one run; a gap or a step back starts another, and every id
// comes back in the slips' order.
TEST(ClaimIds, KeepsRunsOfIdsNumberedOneAfterAnother) {
    const struct {
        const char* name;
        std::vector<qint64> ids;
        std::vector<std::pair<qint64, qint64>> runs;  // first, count
    } cases[] = {
        {"none", {}, {}},
        {"one job alone", {41, 42, 43, 44}, {{41, 4}}},
        {"another job's claim between", {5, 6, 8, 9, 10}, {{5, 2}, {8, 3}}},
        {"scattered", {3, 1, 7}, {{3, 1}, {1, 1}, {7, 1}}},
        {"the same id twice", {4, 4}, {{4, 1}, {4, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClaimIds ids = ClaimIds::Of(c.ids);
        std::vector<std::pair<qint64, qint64>> runs;
        for (const ClaimIds::Run& run : ids.Runs()) {
            runs.emplace_back(run.first, run.count);
        }
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(ids.All(), c.ids);
        EXPECT_EQ(ids.size(), static_cast<qint64>(c.ids.size()));
    }
    std::vector<std::pair<qint64, int>> copies;
    const SlipCopies got = SlipCopies::Of({3, 3, 3, 2, 3});
    for (const SlipCopies::Run& run : got.Runs()) {
        copies.emplace_back(run.slips, run.copies);
    }
    EXPECT_EQ(copies, (std::vector<std::pair<qint64, int>>{{3, 3}, {1, 2}, {1, 3}}));
}

}  // namespace
}  // namespace zelvora
