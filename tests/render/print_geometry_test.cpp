#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "render/print_geometry.h"

namespace zelvora {
namespace {

PrinterMetrics Printer(int dpiX, int dpiY, int physX = 0, int physY = 0) {
    PrinterMetrics metrics;
    metrics.dpiX = dpiX;
    metrics.dpiY = dpiY;
    metrics.physX = physX;
    metrics.physY = physY;
    return metrics;
}

TEST(PrintGeometryTest, ConvertsPositionsToDevicePixels) {
    struct Case {
        const char* name;
        PrinterMetrics printer;
        int leftRight, topBottom;
        int p;
        int expectedX, expectedY;
    };
    const Case cases[] = {
        {"form size at 600", Printer(600, 600), 0, 0, 2405, 5681, 5681},
        {"form height at 600", Printer(600, 600), 0, 0, 1395, 3295, 3295},
        {"negative truncates toward zero", Printer(600, 600), 0, 0, -10, -23, -23},
        {"physical offsets subtracted", Printer(600, 600, 100, 40), 0, 0, 2405, 5581, 5641},
        {"shift up", Printer(600, 600), 0, -50, 300, 708, 590},
        {"shift right", Printer(600, 600), 100, 0, 58, 373, 137},
        {"360 pixels per inch", Printer(360, 360), 0, 0, 300, 425, 425},
        {"x and y use their own resolution", Printer(600, 300), 0, 0, 1395, 3295, 1647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintGeometry geometry(c.printer, c.leftRight, c.topBottom);
        EXPECT_EQ(geometry.ToDeviceX(c.p), c.expectedX);
        EXPECT_EQ(geometry.ToDeviceY(c.p), c.expectedY);
    }
}

TEST(PrintGeometryTest, DigitBoxCentresTheDigitAtEveryResolution) {
    struct Case {
        int dpi, zeroWidth, box, expected;
    };
    const Case cases[] = {
        {360, 36, 0, 70},  {360, 36, 1, 121},                                         // shift 12
        {600, 60, 0, 70},  {600, 60, 25, 1340},  {300, 30, 0, 70}, {720, 70, 0, 71},  // shift 13
        {600, 130, 0, 58}, {600, 130, 25, 1328},  // wider than a box: no shift, never left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.dpi << " dpi, \"0\" " << c.zeroWidth << " wide, box " << c.box);
        EXPECT_EQ(PrintGeometry::DigitBoxXForZeroWidth(c.box, c.zeroWidth, c.dpi), c.expected);
    }
}

TEST(PrintGeometryTest, DigitBoxMeasuresZeroInTheCanvasFont) {
    RecordingCanvas canvas(600);
    canvas.widthOf = [](const QString& text, const QString& face, int) {
        EXPECT_EQ(text, "0");
        return face == "narrow" ? 60 : 130;
    };
    const PrintGeometry geometry(Printer(600, 600), 0, 0);
    canvas.SetFont("narrow", 12);
    EXPECT_EQ(geometry.DigitBoxX(25, canvas), 1340);
    canvas.SetFont("wide", 12);
    EXPECT_EQ(geometry.DigitBoxX(25, canvas), 1328);
}

}  // namespace
}  // namespace zelvora
