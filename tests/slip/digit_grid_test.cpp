/*
 * Checks how BuildDigitGrid lays five texts of a slip out over numbered cells, one character to a
 * cell. A table of cases pairs a slip with the cells it must fill; the loop then compares the
 * whole grid, so a stray character fails as surely as a missing one. Characters stored as
 * surrogate pairs have a test of their own.
 */
#include <gtest/gtest.h>

#include <map>

#include "slip/slip_record.h"

namespace zelvora {
namespace {

struct GridCase {
    const char* name;
    SlipRecord slip;
    std::map<int, QString> filled;  // every other cell must be empty
};

// The arguments follow the order of the cells: 1 to 5, 6, 8 to 14, 16 to 25 and 26 to 30.
SlipRecord Slip(QString ekouza1, QString ekouza2, QString ekouza3, QString amount, QString payout) {
    SlipRecord slip;
    slip.Ekouza1 = std::move(ekouza1);
    slip.Ekouza2 = std::move(ekouza2);
    slip.Ekouza3 = std::move(ekouza3);
    slip.SEkingaku = std::move(amount);
    slip.Eharaikouza2 = std::move(payout);
    return slip;
}

// Cuts by UTF-16 unit, so a surrogate pair would be split over two cells here.
std::map<int, QString> Cells(int first, const QString& characters) {
    std::map<int, QString> cells;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        cells[first + static_cast<int>(i)] = characters.mid(i, 1);
    }
    return cells;
}

// For a cell named twice, insert keeps the first part's entry, so the parts must not overlap.
std::map<int, QString> Merge(std::initializer_list<std::map<int, QString>> parts) {
    std::map<int, QString> all;
    for (const auto& part : parts) {
        all.insert(part.begin(), part.end());
    }
    return all;
}

TEST(BuildDigitGridTest, SpreadsEachFieldRightAlignedIntoItsCells) {
    // A short text starts at the field's last cell minus its length plus one: "1000" in the
    // amount, which ends at 25, starts at 22. A long one loses its tail, not its head.
    const GridCase cases[] = {
        {"two digits end in cell 5", Slip("12", "", "", "", ""), Cells(4, "12")},
        {"blanks around are trimmed", Slip(" 123 ", "", "", "", ""), Cells(3, "123")},
        {"tab and line feed trimmed", Slip("\t45\n", "", "", "", ""), Cells(4, "45")},
        {"more than five: first five kept", Slip("1234567", "", "", "", ""), Cells(1, "12345")},
        {"middle part takes its first character", Slip("", "78", "", "", ""), Cells(6, "7")},
        {"third part takes seven of eight", Slip("", "", "12345678", "", ""), Cells(8, "1234567")},
        {"third part of six leaves cell 8", Slip("", "", "123456", "", ""), Cells(9, "123456")},
        {"amount 1000", Slip("", "", "", "1000", ""), Cells(22, "1000")},
        {"amount with a comma, placed as it stands", Slip("", "", "", "1,000", ""),
         Cells(21, "1,000")},
        {"amount of twelve: first ten", Slip("", "", "", "123456789012", ""),
         Cells(16, "1234567890")},
        {"payout number of three", Slip("", "", "", "", "123"), Cells(28, "123")},
        {"every field full", Slip("99999", "9", "9999999", "9999999999", "99999"),
         Merge({Cells(1, "99999"), Cells(6, "9"), Cells(8, "9999999"), Cells(16, "9999999999"),
                Cells(26, "99999")})},
        // One character per cell: a full-width digit is one printed digit, not two bytes.
        {"full-width digits take one cell each", Slip("１２", "", "", "", ""), Cells(4, "１２")},
        {"right-alignment counts characters", Slip("", "", "", "１，０００", ""),
         Cells(21, "１，０００")},
        {"full-width middle part", Slip("", "６", "", "", ""), Cells(6, "６")},
        {"all empty", Slip("", "", "", "", ""), {}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DigitCells cells = BuildDigitGrid(c.slip);
        for (int k = 0; k < static_cast<int>(cells.size()); ++k) {
            const auto expected = c.filled.find(k);
            // A null QString equals an empty one, so either passes for an unfilled cell.
            EXPECT_EQ(cells[k], expected == c.filled.end() ? QString() : expected->second)
                << "cell " << k;
        }
    }
}

TEST(BuildDigitGridTest, SurrogatePairStaysInOneCell) {
    const QString wide = QString::fromUcs4(U"\U00020BB7");  // 𠮷, outside the BMP
    // Three UTF-16 units but two characters, hence cells 4 and 5 rather than 3 to 5.
    const DigitCells cells = BuildDigitGrid(Slip("1" + wide, "", "", "", ""));
    EXPECT_EQ(cells[4], "1");
    EXPECT_EQ(cells[5], wide);
}

}  // namespace
}  // namespace zelvora
