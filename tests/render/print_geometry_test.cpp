/*
 * Pins down the arithmetic that turns positions on the form into device pixels. Positions and
 * shifts are tenths of a millimetre, scales are hundredths of a per cent, and a pixel is position
 * x resolution / 254, cut toward zero. The tests go from plain conversion through scaling and a
 * slip's own shift to the percent texts and the centring of digits in their boxes. The expected
 * values are exact, so a changed order of rounding shows up as a difference of one pixel.
 */
#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "render/print_geometry.h"
#include "slip/slip_record.h"

namespace zelvora {
namespace {

// Sets only what the conversion reads here, the resolution and the physical offset of each axis;
// the other metrics keep their defaults.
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
    // For the form's width, 2405 x 600 / 254 = 5681.1, which becomes 5681. Cutting toward zero
    // makes -10 land on -23, where rounding down would give -24. The physical offset is already in
    // pixels and is subtracted as it is.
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

// Positions scale about the form's corner before the shift; the margin comes off last.
TEST(PrintGeometryTest, ScalesPositionsBeforeTheShift) {
    struct Case {
        const char* name;
        int dpi, phys, leftRight, topBottom;
        PrintScale scale;
        int p;
        int expectedX, expectedY;
    };
    // Scaled position and shift are added before the cut to whole pixels. In "scale before the
    // shift, margin after", y is 3460.04 - 118.11 = 3341.93, cut to 3341, less the margin of 50 =
    // 3291. Cutting each part first would give 3292.
    const Case cases[] = {
        {"100 % is unscaled, to the pixel", 600, 0, 0, 0, {10000, 10000}, 2405, 5681, 5681},
        {"101 % of the form width", 600, 0, 0, 0, {10100, 10100}, 2405, 5737, 5737},
        {"99 %", 600, 0, 0, 0, {9900, 9900}, 2405, 5624, 5624},
        {"95 % at 300", 300, 0, 0, 0, {9500, 9500}, 2405, 2698, 2698},
        {"105 % at 1200", 1200, 0, 0, 0, {10500, 10500}, 2405, 11930, 11930},
        {"100.01 % moves a pixel at 1200", 1200, 0, 0, 0, {10001, 10001}, 2405, 11363, 11363},
        {"100.01 % at 300", 300, 0, 0, 0, {10001, 10001}, 1395, 1647, 1647},
        {"scale before the shift, margin after",
         600,
         50,
         100,
         -50,
         {9500, 10500},
         1395,
         3316,
         3291},
        {"shift and margin at 1200", 1200, 120, -30, 40, {10001, 9500}, 2405, 11101, 10863},
        {"shift and margin at 300", 300, 30, -100, 20, {10500, 10500}, 2405, 2834, 2976},
        {"the corner does not move", 600, 0, 100, -50, {9500, 10500}, 0, 236, -118},
        {"negative truncates toward zero", 600, 0, 0, 0, {10500, 10500}, -10, -24, -24},
        {"each axis its own scale", 600, 0, 0, 0, {10500, 9500}, 1000, 2480, 2244},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintGeometry geometry(Printer(c.dpi, c.dpi, c.phys, c.phys), c.leftRight,
                                     c.topBottom, c.scale);
        EXPECT_EQ(geometry.ToDeviceX(c.p), c.expectedX);
        EXPECT_EQ(geometry.ToDeviceY(c.p), c.expectedY);
    }
}

// A slip prints shifted by its own offset fields.
TEST(PrintGeometryTest, SlipGeometryTakesTheSlipsShift) {
    const struct {
        int leftRight, topBottom;
        int expectedLeftRight, expectedTopBottom;
    } cases[] = {{15, -20, 15, -20}, {0, 0, 0, 0}, {0, 7, 0, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leftRight);
        SlipRecord slip;
        slip.SEleftright = c.leftRight;
        slip.SEtopbottom = c.topBottom;
        // The shift must come through as entered and not multiplied by the scale, and two
        // different scales show that the axes are not mixed up.
        const PrintGeometry geometry = SlipGeometry(Printer(600, 600), slip, {10100, 9900});
        EXPECT_EQ(geometry.leftRightOffset(), c.expectedLeftRight);
        EXPECT_EQ(geometry.topBottomOffset(), c.expectedTopBottom);
        EXPECT_EQ(geometry.scale(), (PrintScale{10100, 9900}));
    }
}

TEST(PrintGeometryTest, ScaleTextsReadAndWriteHundredthsOfAPerCent) {
    EXPECT_EQ(PercentText(10000), "100.00");
    EXPECT_EQ(PercentText(9505), "95.05");
    EXPECT_EQ(PercentText(10001), "100.01");
    // An empty optional marks a text that is refused. Spaces, a per cent sign and full-width
    // digits are accepted, but a third decimal is refused rather than rounded, and so are a sign,
    // an exponent, a comma and digits of other scripts.
    const struct {
        const char* text;
        std::optional<int> hundredths;
    } cases[] = {
        {"100", 10000},  {"100.5", 10050}, {" 99.25 % ", 9925}, {"１００．０１", 10001},
        {"100.", 10000}, {"100.001", {}},  {"-99", {}},         {"", {}},
        {"1e2", {}},     {"百", {}},       {"100,5", {}},       {"١٠٠", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParsePercent(QString::fromUtf8(c.text)), c.hundredths);
    }
}

TEST(PrintGeometryTest, DigitBoxCentresTheDigitAtEveryResolution) {
    struct Case {
        int dpi, zeroWidth, box, expected;
        int scale = PrintScale::Unity;
    };
    // In the 95 % case with a 60 pixel digit, the box shrinks to 114 pixels and leaves 27 on each
    // side. That is 11.43 tenths on paper but 12.03 before scaling, so the result is 1340 and not
    // 1339.
    const Case cases[] = {
        {360, 36, 0, 70},
        {360, 36, 1, 121},  // shift 12
        {600, 60, 0, 70},
        {600, 60, 25, 1340},
        {300, 30, 0, 70},
        {720, 70, 0, 71},  // shift 13
        {600, 130, 0, 58},
        {600, 130, 25, 1328},  // wider than a box: no shift, never left
        // Boxes scale, the digit does not: at 105 % it has more room beside it.
        {600, 60, 25, 1341, 10500},
        {600, 60, 25, 1340, 9500},
        {600, 110, 0, 58, 9500},
        {600, 110, 0, 60, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, \"0\" " << c.zeroWidth << " wide, box "
                                        << c.box << ", scale " << c.scale);
        EXPECT_EQ(PrintGeometry::DigitBoxXForZeroWidth(c.box, c.zeroWidth, c.dpi, c.scale),
                  c.expected);
    }
}

TEST(PrintGeometryTest, DigitBoxMeasuresZeroInTheCanvasFont) {
    RecordingCanvas canvas(600);
    // The width depends on the font face, and the check inside makes sure that nothing but "0" is
    // measured.
    canvas.widthOf = [](const QString& text, const QString& face, int) {
        EXPECT_EQ(text, "0");
        return face == "narrow" ? 60 : 130;
    };
    const PrintGeometry geometry(Printer(600, 600), 0, 0);
    // The font has to be set before DigitBoxX is called, since the width is taken from the
    // canvas's current font. The widths 60 and 130 repeat two cases of the table above and must
    // give the same 1340 and 1328.
    canvas.SetFont("narrow", 12);
    EXPECT_EQ(geometry.DigitBoxX(25, canvas), 1340);
    canvas.SetFont("wide", 12);
    EXPECT_EQ(geometry.DigitBoxX(25, canvas), 1328);
}

}  // namespace
}  // namespace zelvora
