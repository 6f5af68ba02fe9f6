#include "render/print_setup.h"

#include "render/print_job.h"

#include <gtest/gtest.h>

#include <QPageSize>

namespace zelvora {
namespace {

// A4 upright at 600 pixels per inch with 1/6 inch margins: the slip fits it only turned.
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

// What the paper cuts off a slip printed with calibration.
PageFit FitOf(const PrinterMetrics& metrics, const PrinterCalibration& calibration) {
    PrintJob job;
    job.calibration = calibration;
    return job.Fit(metrics);
}

TEST(PrintSetup, ChoosesTheWayThePaperLies) {
    const PageFit uprightCuts = FitOf(A4Portrait600(), {});
    ASSERT_FALSE(uprightCuts.Fits());
    ASSERT_TRUE(uprightCuts.TurningHelps());
    const PageFit turnedFits = FitOf(Turned(A4Portrait600()), {});
    ASSERT_TRUE(turnedFits.Fits());
    // Shifted far right, the slip fits neither way.
    const PageFit neither = FitOf(A4Portrait600(), {3000, 0, {}});
    ASSERT_FALSE(neither.Fits() || neither.turnedCut.Fits());

    using O = QPageLayout::Orientation;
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
