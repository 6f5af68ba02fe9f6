#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "platform/recording_canvas.h"
#include "render/slip_renderer.h"
#include "support/qt_print.h"

namespace zelvora {
namespace {

using P = PrintPositions;

// A rectangle or a move of its edges, in 0.1 mm.
struct Edges {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The postal code and the message keep their fixed places on the form; their six fields move
// them by the difference from the standard value.
class PositionShiftTest : public testing::Test {
  protected:
    PositionShiftTest() : geometry(PrinterMetrics{}, 0, 0) {
        slip.CheckBox3 = slip.CheckBox4 = true;
        slip.CBfont3 = "IPAMincho";
        slip.CBfont4 = "IPAGothic";
        slip.Ezip = "1020072";
        slip.MemoTsuushin = {"通信"};
    }

    // Expects the postal code's characters moved by (dx, dy) and the message box's edges by
    // box, all from where they have always printed.
    void ExpectMoved(int dx, int dy, const Edges& box) {
        canvas.Clear();
        DrawSlipData(slip, positions, geometry, canvas);
        const QVector<CanvasOp> ops = canvas.TextOps();
        // Boxes 6 to 12 at size 10 ("0" is 41 px wide at 600 dpi: 1.6 mm into its box); the
        // first three characters sit half a box left.
        const QString digits = "1020072";
        ASSERT_EQ(ops.size(), 8);
        for (int i = 0; i < 7; ++i) {
            const int x = DigitLeft + 16 + DigitOffset(i + 6) - (i < 3 ? 25 : 0);
            EXPECT_EQ(ops[i].text, digits.mid(i, 1));
            EXPECT_EQ(ops[i].p1, QPoint(geometry.ToDeviceX(x + dx), geometry.ToDeviceY(800 + dy)));
        }
        const Edges area{875 + box.left, 405 + box.top, 1375 + box.right, 735 + box.bottom};
        const int left = geometry.ToDeviceX(area.left);
        const int top = geometry.ToDeviceY(area.top);
        EXPECT_EQ(ops[7].text, "通信");
        EXPECT_EQ(ops[7].rect, QRect(left, top, geometry.ToDeviceX(area.right) - left,
                                     geometry.ToDeviceY(area.bottom) - top));
    }

    SlipRecord slip;
    PrintPositions positions = PrintPositions::Standard();
    PrintGeometry geometry;  // 600 pixels per inch, no offsets
    RecordingCanvas canvas{600};
};

TEST_F(PositionShiftTest, EachFieldMovesItsItemByItsDifferenceFromStandard) {
    const struct {
        const char* name;
        int P::*field;
        int standard;
        std::optional<int> absent;  // what a state file without the key gives, if it has a key
        int limit;                  // the form's extent along the field's axis
        int dx, dy;                 // the postal code's move for +1 mm
        Edges box;                  // the message box's move for +1 mm
    } fields[] = {
        {"SEzipleft", &P::postalCodeLeft, 350, 190, 2405, 10, 0, {}},
        {"SEziptop", &P::postalCodeTop, 800, 700, 1395, 0, 10, {}},
        {"SEkingakLeft", &P::messageLeft, 885, std::nullopt, 2405, 0, 0, {10, 0, 0, 0}},
        {"SEkingakRight", &P::messageRight, 1365, std::nullopt, 2405, 0, 0, {0, 0, 10, 0}},
        {"SEkingakTop", &P::messageTop, 415, std::nullopt, 1395, 0, 0, {0, 10, 0, 0}},
        {"SEkingakBottom", &P::messageBottom, 725, std::nullopt, 1395, 0, 0, {0, 0, 0, 10}},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        // Everything that is not a position on the form prints exactly as before.
        std::vector<int> unchanged = {f.standard, -1, f.limit + 1, INT_MAX, INT_MIN};
        if (f.absent) {
            unchanged.push_back(*f.absent);
        }
        for (const int value : unchanged) {
            SCOPED_TRACE(value);
            positions = PrintPositions::Standard();
            positions.*f.field = value;
            ExpectMoved(0, 0, {});
        }
        for (const int mm : {1, -1, 5}) {
            SCOPED_TRACE(mm);
            positions = PrintPositions::Standard();
            positions.*f.field = f.standard + 10 * mm;
            ExpectMoved(f.dx * mm, f.dy * mm,
                        {f.box.left * mm, f.box.top * mm, f.box.right * mm, f.box.bottom * mm});
        }
    }
}

TEST_F(PositionShiftTest, FieldsMoveTogetherAndCrossedEdgesKeepTheBoxInPlace) {
    positions.postalCodeLeft = 360;
    positions.postalCodeTop = 780;
    positions.messageLeft = 875;
    positions.messageRight = 1385;
    positions.messageTop = 425;
    positions.messageBottom = 715;
    ExpectMoved(10, -20, {-10, 10, 20, -10});

    // A left edge past the right one, or a top below the bottom, leaves no room to print in.
    for (const auto& [field, value] :
         {std::pair{&P::messageLeft, 2000}, std::pair{&P::messageTop, 1300}}) {
        SCOPED_TRACE(value);
        positions = PrintPositions::Standard();
        positions.*field = value;
        ExpectMoved(0, 0, {});
    }
}

}  // namespace
}  // namespace zelvora
