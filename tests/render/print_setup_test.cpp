/*
 * Checks how print settings are settled before a slip is printed. SlipPrintSetup joins the slip's
 * own shift with the scale saved for the named printer in a state file. CheckPageFit measures what
 * a page cuts off the slip, and OrientationFor weighs that result against the chosen option and
 * the way the paper lies now; it gives an orientation to set, or nothing when the paper is to
 * stay.
 */
#include "render/print_setup.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QTemporaryDir>

#include "slip/slip_record.h"

namespace zelvora {
namespace {

// A4 upright at 600 pixels per inch with 1/6 inch margins: the slip fits it only turned.
PrinterMetrics A4Portrait600() {
    PrinterMetrics m;
    m.physX = m.physY = 100;
    // 4960 pixels at 600 per inch are 210 mm. The slip is 240.5 mm wide and needs 5681 pixels: too
    // many across the sheet, few enough along its 7016.
    m.physicalWidth = 4960;
    m.physicalHeight = 7016;
    m.pageWidth = m.physicalWidth - 200;
    m.pageHeight = m.physicalHeight - 200;
    m.paperSize = QPageSize::A4;
    return m;
}

TEST(PrintSetup, TakesTheSlipsShiftAndTheScaleKeptForThePrinter) {
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("zelvora.ini"));
    PrinterCalibrationStore store(state);
    store.Set(QStringLiteral("Office"), {300, -200, PrintScale{10100, 9900}});
    // SlipPrintSetup gets the path, not this store, so the entry has to be in the file first.
    store.Save();
    SlipRecord slip;
    slip.SEleftright = 12;
    slip.SEtopbottom = -7;

    // The stored shift stays the window's: the document's own is in force.
    EXPECT_EQ(SlipPrintSetup(slip, state, QStringLiteral("Office")),
              (PrinterCalibration{12, -7, PrintScale{10100, 9900}}));
    EXPECT_EQ(SlipPrintSetup(slip, state, QStringLiteral("Other")),
              (PrinterCalibration{12, -7, {}}));
    EXPECT_EQ(SlipPrintSetup(slip, QString(), QStringLiteral("Office")),
              (PrinterCalibration{12, -7, {}}));
}

TEST(PrintSetup, ChoosesTheWayThePaperLies) {
    const PageFit uprightCuts = CheckPageFit(A4Portrait600(), {});
    ASSERT_FALSE(uprightCuts.Fits());
    ASSERT_TRUE(uprightCuts.TurningHelps());
    const PageFit turnedFits = CheckPageFit(Turned(A4Portrait600()), {});
    ASSERT_TRUE(turnedFits.Fits());
    // Shifted far right, the slip fits neither way.
    const PageFit neither = CheckPageFit(A4Portrait600(), {3000, 0, {}});
    // 3000 is 300 mm, more than the 297 mm of A4's long side, so turning cannot bring the slip
    // back.
    ASSERT_FALSE(neither.Fits() || neither.turnedCut.Fits());

    using O = QPageLayout::Orientation;
    // portrait is how the paper lies now, and fit was measured for that position. A named
    // orientation wins over the fit: "portrait" is returned although the landscape page fits.
    // "auto" answers with the other orientation when the page cuts and turning helps; otherwise
    // nullopt leaves the paper alone.
    const struct {
        const char* what;
        const char* option;  // nullptr: not given
        bool portrait;
        PageFit fit;
        std::optional<O> expected;
    } cases[] = {
        {"as the printer has it", nullptr, true, uprightCuts, std::nullopt},
        {"portrait", "portrait", false, turnedFits, O::Portrait},
        {"landscape", "landscape", true, uprightCuts, O::Landscape},
        {"auto, only turned fits", "auto", true, uprightCuts, O::Landscape},
        {"auto, fits as it lies", "auto", false, turnedFits, std::nullopt},
        {"auto, fits neither way", "auto", true, neither, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<PaperOrientation> choice =
            c.option ? ParsePaperOrientation(QString::fromLatin1(c.option))
                     : PaperOrientation::AsPrinter;
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(OrientationFor(*choice, c.portrait, c.fit), c.expected);
    }
    for (const char* wrong : {"", "Portrait", "sideways", "auto "}) {
        EXPECT_FALSE(ParsePaperOrientation(QString::fromLatin1(wrong)).has_value()) << wrong;
    }
}

}  // namespace
}  // namespace zelvora
