/*
 * Checks how much of a slip is lost on a given page and how the user is told about it. Made-up
 * printer metrics go through PrintGeometry into SlipCutOff, which gives the loss on each side in
 * tenths of a millimetre. The same metrics give the paper's description, and description and loss
 * together form the question's text. No printer is involved.
 */
#include "render/page_fit.h"

#include <gtest/gtest.h>

#include <QPageSize>

namespace zelvora {
namespace {

// A4 at 600 pixels per inch with the usual 1/6 inch (100 pixel) margins of a laser printer.
PrinterMetrics A4Portrait600() {
    PrinterMetrics m;
    m.physX = m.physY = 100;
    m.physicalWidth = 4960;
    m.physicalHeight = 7016;
    m.pageWidth = m.physicalWidth - 200;
    m.pageHeight = m.physicalHeight - 200;
    m.paperSize = QPageSize::A4;
    return m;
}

TEST(PageFit, TellsHowMuchOfTheSlipFallsOffEachSide) {
    const PrinterMetrics a4 = A4Portrait600();
    // 11362 x 6591 pixels at 1200 per inch are 240.5 x 139.5 mm. Page and physical size are equal,
    // so this page has no unprintable rim.
    PrinterMetrics slipPage;
    slipPage.dpiX = slipPage.dpiY = 1200;
    slipPage.pageWidth = slipPage.physicalWidth = 11362;
    slipPage.pageHeight = slipPage.physicalHeight = 6591;
    // Shifts are tenths of a millimetre too. For "shifted left", 50.0 mm of shift plus the 4.2 mm
    // margin, less the 5.8 mm at which the printed part starts, leaves 48.4 mm lost, hence 484.
    const struct {
        const char* what;
        PrinterMetrics metrics;
        int leftRight, topBottom;
        PageCut cut;
        PrintScale scale = {};
    } cases[] = {
        // The stub's right edge (234.8 mm) at 5546 - 100 device pixels on 4760 printable: 686
        // pixels, 29.0 mm. The slip's blank rim in the margin does not count.
        {"A4 portrait", a4, 0, 0, {0, 0, 290, 0}},
        {"A4 portrait, shifted left", a4, -500, 0, {484, 0, 0, 0}},
        {"A4 landscape", Turned(a4), 0, 0, {}},
        {"A4 landscape, shifted far down", Turned(a4), 0, 900, {0, 0, 0, 87}},
        {"the slip's own page", slipPage, 0, 0, {}},
        {"the slip's own page, shifted up", slipPage, 0, -100, {0, 45, 0, 0}},
        // 105 % across puts the stub's edge at 246.5 mm on the 240.5 mm page.
        {"the slip's own page, 105 % across", slipPage, 0, 0, {0, 0, 60, 0}, {10500, 10000}},
        {"the slip's own page, 101 % down", slipPage, 0, 0, {}, {10000, 10100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PageCut cut = SlipCutOff(PrintGeometry(c.metrics, c.leftRight, c.topBottom, c.scale));
        EXPECT_EQ(cut.left, c.cut.left);
        EXPECT_EQ(cut.top, c.cut.top);
        EXPECT_EQ(cut.right, c.cut.right);
        EXPECT_EQ(cut.bottom, c.cut.bottom);
        EXPECT_EQ(cut.Fits(), c.cut.Fits());
    }
}

TEST(PageFit, TheQuestionNamesThePaperAndWhatIsLost) {
    const PrinterMetrics a4 = A4Portrait600();
    EXPECT_EQ(PaperDescription(a4, true), QStringLiteral("A4 縦"));
    EXPECT_EQ(PaperDescription(Turned(a4), false), QStringLiteral("A4 横"));
    // A custom size has no name to show, so the text falls back to the physical size: 4960 and
    // 7016 pixels at 600 per inch are 210.0 and 297.0 mm.
    PrinterMetrics custom = a4;
    custom.paperSize = QPageSize::Custom;
    EXPECT_EQ(PaperDescription(custom, true), QStringLiteral("210.0 × 297.0 mm"));

    const QString question =
        PageCutQuestion(PaperDescription(a4, true), SlipCutOff(PrintGeometry(a4, 0, 0)), true);
    EXPECT_TRUE(question.contains(QStringLiteral("A4 縦"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("右端 29.0 mm"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("向きを変えると収まります")));
    // The cut is given as left, top, right, bottom, so 10 and 5 must read as 1.0 mm on the right
    // and 0.5 mm at the bottom.
    EXPECT_TRUE(PageCutQuestion(QStringLiteral("はがき 縦"), {0, 0, 10, 5}, false)
                    .contains(QStringLiteral("右端 1.0 mm、下端 0.5 mm")));
}

}  // namespace
}  // namespace zelvora
