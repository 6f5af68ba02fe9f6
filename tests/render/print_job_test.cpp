// One print job: where its slips land, what its pages show, what it finds wrong and what it
// hands over to the history.
#include "render/print_job.h"

#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "slip/slip_rows.h"

namespace zelvora {
namespace {

SlipRows ThreeRows() {
    return ParseSlipRows("名前,金額\n一,1\n二,2\n三,3\n", QStringLiteral("rows.csv"), false);
}

// A slip that prints its recipient's name alone.
SlipRecord RecipientSlip() {
    SlipRecord slip;
    slip.CheckBox4 = true;
    slip.Ename = QStringLiteral("甲");
    return slip;
}

// The recipient names a page shows.
QStringList NamesDrawn(const JobPages& pages, qint64 page) {
    RecordingCanvas canvas;
    pages.draw(page, canvas);
    QStringList names;
    for (const CanvasOp& op : canvas.TextOps()) {
        names << op.text;
    }
    return names;
}

// A slip prints shifted by its own offset fields, scaled by the printer's scale.
TEST(PrintJob, TheSlipsOwnShiftAndTheScaleAreWhereItPrints) {
    PrintJob job;
    job.document.SEleftright = 15;
    job.document.SEtopbottom = -20;
    job.calibration = ShiftOf(job.document, {10100, 9900});
    const PrintGeometry geometry = job.Geometry(SlipPageMetrics(600));
    EXPECT_EQ(geometry.leftRightOffset(), 15);
    EXPECT_EQ(geometry.topBottomOffset(), -20);
    EXPECT_EQ(geometry.scale(), (PrintScale{10100, 9900}));
}

TEST(PrintJob, PagesAreEachChosenRowsCopiesInTurnAndSoIsWhatIsHandedOver) {
    const SlipRows rows = ThreeRows();
    PrintJob job;
    job.document = RecipientSlip();
    job.rows = &rows;
    job.rowsToPrint = {2, 0};
    job.copies = 2;
    const JobPages pages = job.Pages(SlipPageMetrics(100));
    ASSERT_EQ(pages.count, 4);
    EXPECT_EQ(NamesDrawn(pages, 0), QStringList{"三"});
    EXPECT_EQ(NamesDrawn(pages, 1), QStringList{"三"});
    EXPECT_EQ(NamesDrawn(pages, 2), QStringList{"一"});
    EXPECT_EQ(NamesDrawn(pages, 3), QStringList{"一"});

    const struct {
        qint64 pages;
        QStringList handedOver;  // "name × copies"
    } cases[] = {
        {0, {}},
        {1, {"三 × 1"}},
        {3, {"三 × 2", "一 × 1"}},  // the last row's copies cut short
        {4, {"三 × 2", "一 × 2"}},
        {99, {"三 × 2", "一 × 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        QStringList handed;
        job.ForEachSlipHandedOver(c.pages, [&](const SlipRecord& slip, int copies) {
            handed << QStringLiteral("%1 × %2").arg(slip.Ename).arg(copies);
        });
        EXPECT_EQ(handed, c.handedOver);
    }

    // The document's slip alone, and a sheet in place of slips, which pays nobody.
    PrintJob single;
    single.document = RecipientSlip();
    single.copies = 3;
    EXPECT_EQ(single.Pages(SlipPageMetrics(100)).count, 3);
    EXPECT_EQ(NamesDrawn(single.Pages(SlipPageMetrics(100)), 2), QStringList{"甲"});
    single.sheet = [](const PrintGeometry&, Canvas&) {};
    int handedOver = 0;
    single.ForEachSlipHandedOver(3, [&](const SlipRecord&, int) { ++handedOver; });
    EXPECT_EQ(handedOver, 0);
    EXPECT_TRUE(single.Problems(SlipPageMetrics(100), nullptr).Empty());
}

// More digits than boxes would print another amount or account: such a slip is refused, and only
// such a slip.
TEST(PrintJob, ASlipWhoseDigitsDoNotFitTheirBoxesIsRefused) {
    // Rows files refuse amounts that are not digits, or longer than the boxes, as they are read.
    const SlipRows rows = ParseSlipRows(
        "口座番号3,名前\n1234567,甲\n12345678,乙\n"
        "7654321丙,丙\n765432x,丁\n",
        QStringLiteral("rows.csv"), false);
    PrintJob job;
    job.document.CheckBox1 = true;
    job.document.Ekouza1 = QStringLiteral("00120");
    job.document.Ekouza2 = QStringLiteral("5");
    job.document.Ekanyu = {QStringLiteral("山田商店")};
    job.document.CheckBox2 = true;
    job.rows = &rows;
    const JobProblems problems = job.Problems(SlipPageMetrics(600), nullptr);
    EXPECT_TRUE(problems.Refused());
    ASSERT_EQ(problems.slips.size(), 3u);
    EXPECT_EQ(problems.slips[0].row, 1);
    EXPECT_EQ(problems.slips[0].line, 3);
    EXPECT_TRUE(problems.slips[0].Refused());
    EXPECT_EQ(ProblemText(problems.slips[0].problems.at(0)),
              QStringLiteral("口座番号（右）: 7 桁の枠に 8 桁あります"));
    EXPECT_TRUE(problems.slips[1].Refused());
    EXPECT_EQ(ProblemText(problems.slips[1].problems.at(1)),
              QStringLiteral("口座番号（右）: 7 桁の枠に 8 文字あります"));
    // Anything but digits is asked about, not refused.
    EXPECT_FALSE(problems.slips[2].Refused());
    EXPECT_TRUE(problems.Of(0).empty());
    EXPECT_EQ(problems.Of(3).size(), 1u);
}

// A page of the slip's own size cuts what a shift moves off it, as a printer's paper does.
TEST(PrintJob, ItemsShiftedOffThePageAreAProblem) {
    const struct {
        const char* what;
        PrinterCalibration calibration;
        PageCut cut;
    } cases[] = {
        {"no shift", {}, {}},
        {"10 mm to the right", {100, 0, {}}, {0, 0, 43, 0}},
        {"120 mm down: nothing left on the page", {0, 1200, {}}, {0, 0, 0, 1050}},
        {"at 105 %", {0, 0, {10500, 10500}}, {0, 0, 60, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrintJob job;
        job.document = RecipientSlip();
        job.calibration = c.calibration;
        const JobProblems problems = job.Problems(SlipPageMetrics(600), nullptr);
        EXPECT_EQ(problems.fit.cut.left, c.cut.left);
        EXPECT_EQ(problems.fit.cut.top, c.cut.top);
        EXPECT_EQ(problems.fit.cut.right, c.cut.right);
        EXPECT_EQ(problems.fit.cut.bottom, c.cut.bottom);
        EXPECT_EQ(problems.Empty(), c.cut.Fits());
    }
}

}  // namespace
}  // namespace zelvora
