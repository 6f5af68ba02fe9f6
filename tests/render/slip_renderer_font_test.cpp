// The renderer with real fonts on a 600 dpi image: where the ink lands, not just the calls.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "platform/painter_canvas.h"
#include "render/blank_form.h"
#include "render/slip_renderer.h"

namespace zelvora {
namespace {

struct Ink {
    int top = -1, bottom = -1;
    std::vector<std::pair<int, int>> columnRuns;  // [first, last] columns with ink, left to right
};

// Dark pixels only: the red form outline is not ink of the data.
Ink InkOf(const QImage& image) {
    Ink ink;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        bool column = false;
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() < 128 && pixel.green() < 128 && pixel.blue() < 128) {
                column = true;
                if (ink.top < 0 || y < ink.top) {
                    ink.top = y;
                }
                ink.bottom = std::max(ink.bottom, y);
            }
        }
        if (column && !inRun) {
            ink.columnRuns.push_back({x, x});
        } else if (column) {
            ink.columnRuns.back().second = x;
        }
        inRun = column;
    }
    return ink;
}

// As in the screen preview: the data drawn after the red outline, in black.
TEST(SlipRendererFontTest, AmountDigitsInkInsideTheirBoxes) {
    SlipRecord slip;
    slip.CheckBox2 = true;
    slip.SEkingaku = "1234567890";
    slip.CBfont2 = "OCR B";
    slip.SpinEditFont2 = 12;
    const PrintGeometry geometry(PrinterMetrics{}, 0, 0);  // 600 dpi, no offsets

    // Only the upper frame's part of the slip.
    QImage image(geometry.ToDeviceX(1400), geometry.ToDeviceY(260), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter, 600);
        DrawBlankForm(geometry, canvas);
        DrawSlipData(slip, PrintPositions{}, geometry, canvas);
    }
    const Ink ink = InkOf(image);

    // Text drawn at row 180 starts its ink at or a little below that top, never above; and the
    // digits stay within the box row from 145 to 225.
    const int top = geometry.ToDeviceY(180);
    const int cell = 100;  // 12 points at 600 dpi
    EXPECT_GE(ink.top, top);
    EXPECT_LE(ink.top, top + cell * 2 / 5);
    EXPECT_LT(ink.bottom, geometry.ToDeviceY(225));

    // One run of ink per digit, each inside its box (boxes 16 to 25 from x 58).
    ASSERT_EQ(ink.columnRuns.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(testing::Message() << "digit " << i);
        const int left = geometry.ToDeviceX(DigitLeft + DigitOffset(16 + i));
        const int right = geometry.ToDeviceX(DigitLeft + DigitOffset(17 + i));
        const auto [first, last] = ink.columnRuns[static_cast<size_t>(i)];
        EXPECT_GT(first, left);
        EXPECT_LT(last, right);
        // About centred: the room left and right differ by less than a fifth of the box.
        EXPECT_LT(std::abs((first - left) - (right - last)), (right - left) / 5);
    }
}

}  // namespace
}  // namespace zelvora
