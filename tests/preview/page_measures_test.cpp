/*
 * Checks with worked numbers how a sheet measured in printer dots becomes screen pixels, and how a
 * zoom is read and accepted. Each axis is scaled by screen dpi / printer dpi * zoom / 100 with its
 * own printer resolution. The zoom passes two separate steps: ZoomFromText only parses, and
 * ZoomScaleAfter keeps the range.
 */
#include "preview/page_measures.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

PrinterMetrics Sheet(int dpiX, int dpiY, int width, int height, int physX = 0, int physY = 0,
                     int printableWidth = -1, int printableHeight = -1) {
    PrinterMetrics printer;
    printer.dpiX = dpiX;
    printer.dpiY = dpiY;
    printer.physicalWidth = width;
    printer.physicalHeight = height;
    printer.physX = physX;
    printer.physY = physY;
    // A negative size means the whole sheet is printable; 0 is not the marker, so it stays usable
    // as a real size.
    printer.pageWidth = printableWidth < 0 ? width : printableWidth;
    printer.pageHeight = printableHeight < 0 ? height : printableHeight;
    return printer;
}

struct MeasureCase {
    const char* name;
    PrinterMetrics printer;
    int screenDpi;
    int zoom;
    PageMeasures expected;  // sheet w, h; left, top; printable w, h
};

// At 600 dpi and 50 % the factor is 96 / 600 * 0.5 = 0.08, so 4960 dots give 396.8, rounded to
// 397. Every value is rounded by itself: 4960 gives 794 at 100 % but 1587 at 200 %, not 1588. In
// the halves row the factor is 0.5, so 7 gives 3.5 and then 4, while 5 gives 2.5 and then 2.
TEST(PageMeasures, ScaleTheSheetToTheScreenAtTheZoom) {
    const MeasureCase cases[] = {
        {"600 dpi A4 at 50 %: sx = sy = 0.08",
         Sheet(600, 600, 4960, 7016, 100, 120, 4760, 6776),
         96,
         50,
         {397, 561, 8, 10, 381, 542}},
        {"600 x 1200 dpi: sy = 0.04, the same sheet",
         Sheet(600, 1200, 4960, 14032),
         96,
         50,
         {397, 561, 0, 0, 397, 561}},
        {"landscape", Sheet(600, 600, 7016, 4960), 96, 50, {561, 397, 0, 0, 561, 397}},
        {"100 %", Sheet(600, 600, 4960, 7016), 96, 100, {794, 1123, 0, 0, 794, 1123}},
        {"200 %: twice 100 % but for rounding",
         Sheet(600, 600, 4960, 7016),
         96,
         200,
         {1587, 2245, 0, 0, 1587, 2245}},
        {"halves go to the even neighbour",
         Sheet(192, 192, 7, 5, 5, 3, 1, 1),
         96,
         100,
         {4, 2, 2, 2, 0, 0}},
        {"no horizontal resolution: the vertical one",
         Sheet(0, 600, 4960, 7016),
         96,
         50,
         {397, 561, 0, 0, 397, 561}},
        {"no resolution at all: the screen's",
         Sheet(0, 0, 96, 192),
         96,
         100,
         {96, 192, 0, 0, 96, 192}},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PageMeasures got = MeasurePage(c.printer, c.screenDpi, c.zoom);
        EXPECT_EQ(got.sheetWidth, c.expected.sheetWidth);
        EXPECT_EQ(got.sheetHeight, c.expected.sheetHeight);
        EXPECT_EQ(got.leftOffset, c.expected.leftOffset);
        EXPECT_EQ(got.topOffset, c.expected.topOffset);
        EXPECT_EQ(got.printableWidth, c.expected.printableWidth);
        EXPECT_EQ(got.printableHeight, c.expected.printableHeight);
    }
}

// A value out of range is dropped, not moved to the nearest limit: 201 gives the previous 50, not
// 200.
TEST(PageMeasures, ZoomOutsideTwentyFiveToTwoHundredKeepsThePreviousOne) {
    const struct {
        int requested;
        int expected;
    } cases[] = {{24, 50}, {25, 25}, {200, 200}, {201, 50}, {0, 50}, {-100, 50}, {75, 75}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZoomScaleAfter(50, c.requested), c.expected) << c.requested;
    }
}

// Spaces around the number are accepted and no range is applied, so "300" stays 300. A number too
// large for an int counts as no integer and gives 50.
TEST(PageMeasures, ZoomBoxTextThatIsNoIntegerMeansFifty) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"75", 75}, {"300", 300}, {" 100 ", 100},     {"abc", 50},
                 {"", 50},   {"7.5", 50},  {"99999999999", 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZoomFromText(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace zelvora
