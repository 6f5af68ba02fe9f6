#include "render/print_job.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/canvas.h"
#include "platform/error.h"
#include "render/app_printer.h"
#include "support/pdf_pages.h"

namespace zelvora {
namespace {

TEST(PrintJobTitle, IsTheProgramAndTheSubscriberNamesFirstLine) {
    SlipRecord slip;
    EXPECT_EQ(PrintJobTitle(slip), "Zelvora_");
    slip.Ekanyu = QStringList{"山田商店", "経理部"};
    EXPECT_EQ(PrintJobTitle(slip), "Zelvora_山田商店");
}

TEST(CopyCount, IsTheWholeNumberTypedOrZero) {
    const struct {
        const char* typed;
        int copies;
    } cases[] = {{"3", 3}, {"1", 1}, {"", 0}, {"abc", 0}, {"2.5", 0}, {"-2", -2}, {"0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CopyCount(QString::fromUtf8(c.typed)), c.copies);
    }
}

TEST(Centring, RepeatedClicksSwingAroundAndSettle) {
    PrinterMetrics metrics;  // 600 pixels per inch
    metrics.physX = 100;
    metrics.pageWidth = 5706;
    metrics.physY = 80;
    metrics.pageHeight = 3500;

    QList<int> horizontal;
    int offset = 0;
    for (int click = 0; click < 5; ++click) {
        offset = CentredLeftRightOffset(PrintGeometry(metrics, offset, 0));
        horizontal.append(offset);
    }
    EXPECT_EQ(horizontal, (QList<int>{5, 2, 4, 3, 3}));

    QList<int> vertical;
    offset = 0;
    for (int click = 0; click < 3; ++click) {
        offset = CentredTopBottomOffset(PrintGeometry(metrics, 0, offset));
        vertical.append(offset);
    }
    EXPECT_EQ(vertical, (QList<int>{43, 22, 32}));
}

class PdfPrintTest : public testing::Test {
  protected:
    void SetUp() override {
        printer_.Select(AppPrinter::PdfPrinterName());
        printer_.printer().setOutputFileName(path_);
    }
    int PagesWritten() const { return PdfPages(path_); }
    static void DrawMark(Canvas& canvas) {
        canvas.SetFont({}, 12);
        canvas.TextOut(100, 100, QStringLiteral("1000"));
    }

    QTemporaryDir dir_;
    QString path_ = dir_.filePath(QStringLiteral("out.pdf"));
    AppPrinter printer_;
};

TEST_F(PdfPrintTest, TheBuiltInPdfPrinterHasNoMarginsAt1200PixelsPerInch) {
    EXPECT_TRUE(printer_.IsPdf());
    EXPECT_EQ(printer_.SelectedName(), "PDF");
    const PrinterMetrics metrics = printer_.Metrics();
    EXPECT_EQ(metrics.dpiX, 1200);
    EXPECT_EQ(metrics.dpiY, 1200);
    EXPECT_EQ(metrics.physX, 0);
    EXPECT_EQ(metrics.physY, 0);
    EXPECT_GT(metrics.pageWidth, 9000);
}

TEST_F(PdfPrintTest, CopiesBecomePagesOfOneJob) {
    const struct {
        int copies;
        int pages;
    } cases[] = {{3, 3}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copies);
        QFile::remove(path_);
        int drawn = 0;
        const PrintOutcome outcome =
            PrintSlipPages(printer_.printer(), c.copies, [&](Canvas& canvas) {
                ++drawn;
                DrawMark(canvas);
            });
        EXPECT_EQ(outcome.pagesPrinted, c.pages);
        EXPECT_EQ(drawn, c.pages);
        EXPECT_EQ(PagesWritten(), c.pages);
    }
}

TEST_F(PdfPrintTest, NoJobForNoCopiesOrANegativeCount) {
    for (const int copies : {0, -2}) {
        SCOPED_TRACE(copies);
        int drawn = 0;
        PrintSlipPages(printer_.printer(), copies, [&](Canvas&) { ++drawn; });
        EXPECT_EQ(drawn, 0);
        EXPECT_FALSE(QFile::exists(path_));
    }
}

TEST_F(PdfPrintTest, AFailureWhileDrawingStillEndsTheJob) {
    int drawn = 0;
    EXPECT_THROW(PrintSlipPages(printer_.printer(), 3,
                                [&](Canvas& canvas) {
                                    if (++drawn == 2) {
                                        throw Error(QStringLiteral("描画に失敗しました"));
                                    }
                                    DrawMark(canvas);
                                }),
                 Error);
    EXPECT_EQ(PagesWritten(), 2);  // the job was ended: the file is complete
}

TEST_F(PdfPrintTest, CancellingKeepsThePagesDrawnSoFar) {
    const PrintOutcome outcome =
        PrintSlipPages(printer_.printer(), 5, DrawMark, [](int done) { return done < 2; });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.pagesPrinted, 2);
    EXPECT_EQ(PagesWritten(), 2);
}

}  // namespace
}  // namespace zelvora
