/*
 * Checks how a sheet of paper is put into words from the printer's metrics. A table pairs metrics
 * with the two texts expected of DescribePaper, the named paper and the measured size, and runs
 * each pair at a window resolution of 96 dpi. A second test asks for the name of each code from 1
 * to 23 and of the codes just outside that range.
 */
#include "preview/paper_description.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace zelvora {
namespace {

PrinterMetrics Paper(int code, int width, int height, int dpiX = 600, int dpiY = 600) {
    PrinterMetrics printer;
    printer.paperCode = code;
    printer.physicalWidth = width;
    printer.physicalHeight = height;
    printer.dpiX = dpiX;
    printer.dpiY = dpiY;
    return printer;
}

struct PaperCase {
    const char* name;
    PrinterMetrics printer;
    const char* paperName;
    const char* measured;
};

TEST(DescribePaper, NamesThePaperByItsCodeAndMeasuresTheSheet) {
    // A size is pixels / dpi * 25.4, rounded: 4960 / 600 * 25.4 gives 210. Without a vertical
    // resolution both axes use the window's 96 dpi, so 794 / 96 * 25.4 gives 210 although 600 dpi
    // is set for the width.
    const PaperCase cases[] = {
        {"A4 portrait", Paper(9, 4960, 7016), "A4 210x297", "210x297"},
        {"A4 landscape: the name stays", Paper(9, 7016, 4960), "A4 210x297", "297x210"},
        {"600 x 1200 dpi", Paper(9, 4960, 14032, 600, 1200), "A4 210x297", "210x297"},
        {"Letter", Paper(1, 5100, 6600), "ﾚﾀｰ 216x279", "216x279"},
        {"envelope #12", Paper(22, 2850, 6600), "#12 121x279", "121x279"},
        {"10 x 14 in carries no millimetres", Paper(16, 6000, 8400), "10x14 ｲﾝﾁ", "254x356"},
        {"envelope #14, the last named", Paper(23, 3000, 6900), "#14 127x292", "127x292"},
        {"no code", Paper(0, 4960, 7016), "210x297", "210x297"},
        {"code 24", Paper(24, 4960, 7016), "210x297", "210x297"},
        {"a negative code", Paper(-1, 4960, 7016), "210x297", "210x297"},
        {"a custom size", Paper(256, 2362, 3543), "100x150", "100x150"},
        {"no horizontal resolution: the vertical one", Paper(9, 4960, 7016, 0, 600), "A4 210x297",
         "210x297"},
        {"no vertical resolution: the window's", Paper(0, 794, 1123, 600, 0), "210x297", "210x297"},
    };
    for (const PaperCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DescribePaper(c.printer, PaperDetail::Name, 96), QString::fromUtf8(c.paperName));
        EXPECT_EQ(DescribePaper(c.printer, PaperDetail::MeasuredSize, 96),
                  QString::fromUtf8(c.measured));
    }
}

TEST(DescribePaper, EveryCodeFromOneToTwentyThreeHasAName) {
    for (int code = 1; code <= 23; ++code) {
        EXPECT_FALSE(PaperNameOfCode(code).isEmpty()) << code;
    }
    // Codes 0 and 24 have an empty name; the table above expects the measured size in its place.
    EXPECT_TRUE(PaperNameOfCode(0).isEmpty());
    EXPECT_TRUE(PaperNameOfCode(24).isEmpty());
}

}  // namespace
}  // namespace zelvora
