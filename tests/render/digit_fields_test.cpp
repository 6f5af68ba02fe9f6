/*
 * Checks how typed text is judged for the digit boxes: whether it is plain half-width digits,
 * which digits were meant if it is not, and how many boxes a field fills. DigitFieldProblems
 * collects the offending fields of a slip with their suggested digits, and DigitFieldQuestion
 * turns one of them into a question. The last test ties the table from DigitFields to
 * BuildDigitGrid, so the two cannot drift apart unnoticed.
 */
#include "render/digit_fields.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zelvora {
namespace {

TEST(DigitFields, TellsHalfWidthDigitsFromWhatAUserMeant) {
    const struct {
        const char* typed;
        bool halfWidthDigits;
        const char* meant;  // nullptr: no number can be read from it
    } cases[] = {
        {"25800", true, "25800"},       {"", true, nullptr},           {"25,800", false, "25800"},
        {"２５８００", false, "25800"}, {"¥25,800円", false, "25800"}, {" 25 800 ", false, "25800"},
        {"25.800", false, nullptr},     {"-5", false, nullptr},        {"abc", false, nullptr},
        {"千円", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(IsHalfWidthDigits(typed), c.halfWidthDigits);
        const std::optional<QString> meant = DigitsMeant(typed);
        EXPECT_EQ(meant.has_value(), c.meant != nullptr);
        // Dereferencing needs a value on both sides; a mismatch in presence has already been
        // reported above.
        if (meant && c.meant) {
            EXPECT_EQ(*meant, QString::fromUtf8(c.meant));
        }
    }
}

TEST(DigitFields, NamesTheFieldsAndOnlyPrintedOnesWhenAsked) {
    SlipRecord slip;
    slip.Ekouza1 = "００１２０";
    slip.Ekouza3 = "45a";
    slip.SEkingaku = "25,800";
    slip.CheckBox1 = false;  // the account number is not printed
    slip.CheckBox2 = true;

    const auto all = DigitFieldProblems(slip, false);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].field, "Ekouza1");
    // Full-width digits are turned into half-width ones and stay text, so the leading zeros
    // survive.
    EXPECT_EQ(all[0].digits, QString("00120"));
    EXPECT_EQ(all[1].field, "Ekouza3");
    EXPECT_FALSE(all[1].digits.has_value());
    EXPECT_EQ(all[2].field, "SEkingaku");

    // CheckBox1 is off, so both account number fields drop out and only the amount is left.
    const auto printed = DigitFieldProblems(slip, true);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].label, "金額");
    const QString question = DigitFieldQuestion(printed[0]);
    EXPECT_TRUE(question.contains("金額「25,800」")) << question.toStdString();
    EXPECT_TRUE(question.contains("「25800」に直して")) << question.toStdString();
}

TEST(DigitFields, HaveTheBoxesTheDigitGridFills) {
    for (const DigitField& field : DigitFields()) {
        SCOPED_TRACE(field.name);
        SlipRecord slip;
        for (const DigitField& other : DigitFields()) {
            // Text left in another field would add its own filled cells to the count.
            slip.*other.text = QString();
        }
        // Twenty digits overfill a shorter field, so the count has to stop at its boxes and not at
        // the text's length.
        slip.*field.text = QStringLiteral("98765432109876543210");
        const DigitCells cells = BuildDigitGrid(slip);
        const auto filled = std::count_if(cells.begin(), cells.end(),
                                          [](const QString& cell) { return !cell.isEmpty(); });
        EXPECT_EQ(filled, field.boxes);
    }
}

}  // namespace
}  // namespace zelvora
