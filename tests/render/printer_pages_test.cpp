/*
 * Checks the way from a print request to finished pages, mostly by printing to a real PDF file and
 * reading it back. The first tests cover the job's title, the typed copy count and the centring
 * arithmetic. The PdfPrintTest fixture then selects the built-in PDF printer and points it at a
 * temporary file. PrintSlipPages and PrintJobPages call a drawing callback for content and a
 * progress callback that can stop the job; the tests compare what was reported and drawn with what
 * reached the disk.
 */
#include "render/printer_pages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "platform/canvas.h"
#include "platform/error.h"
#include "render/app_printer.h"
#include "support/pdf_pages.h"

namespace zelvora {
namespace {

TEST(PrintJobTitle, IsTheProgramAndTheSubscriberNamesFirstLine) {
    SlipRecord slip;
    // With no subscriber name the title ends at the underscore.
    EXPECT_EQ(PrintJobTitle(slip), "Zelvora_");
    slip.Ekanyu = QStringList{"山田商店", "経理部"};
    EXPECT_EQ(PrintJobTitle(slip), "Zelvora_山田商店");
}

// Text that is no whole number gives 0, but a negative number comes back as typed: "-2" is -2. A
// caller therefore has to treat everything below 1 as no copies, as PrintSlipPages does further
// down.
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

TEST(Centring, OneClickCentresAndFurtherClicksChangeNothing) {
    PrinterMetrics metrics;  // 600 pixels per inch
    metrics.physX = 100;
    metrics.pageWidth = 5706;
    metrics.physY = 80;
    metrics.pageHeight = 3500;

    // Whatever shift is in force, from 0 or from a far-off 15, the same value comes out.
    for (const int from : {0, 15, 239, -500}) {
        SCOPED_TRACE(from);
        QList<int> horizontal;
        QList<int> vertical;
        int x = from;
        int y = from;
        // Each result is fed back as the shift in force, as repeated clicks would do. A
        // calculation that added to the current shift instead of replacing it would drift here.
        for (int click = 0; click < 3; ++click) {
            x = CentredLeftRightOffset(PrintGeometry(metrics, x, 0));
            y = CentredTopBottomOffset(PrintGeometry(metrics, 0, y));
            horizontal.append(x);
            vertical.append(y);
        }
        // a = 5581, d = trunc((5706 + 100 - 5581) / 2) = 112, trunc((112 - 100) / 600 * 254).
        EXPECT_EQ(horizontal, (QList<int>{5, 5, 5}));
        // The height likewise: a = 3295 - 80 = 3215, d = trunc((3500 + 80 - 3215) / 2) = 182,
        // trunc((182 - 80) / 600 * 254) = 43.
        EXPECT_EQ(vertical, (QList<int>{43, 43, 43}));
    }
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

    // The order matters: path_ is built from dir_, so dir_ must come first. Members are destroyed
    // in reverse, so the printer is gone before the folder is removed.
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
    // Its page is the slip's own size, 240.5 x 139.5 mm, in either orientation (to the whole
    // point that PDF page sizes are written in: 10 pixels at 1200 ppi are 0.2 mm).
    for (const auto orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        printer_.SetOrientation(orientation);
        const PrinterMetrics page = printer_.Metrics();
        // 240.5 / 25.4 * 1200 = 11362 and 139.5 / 25.4 * 1200 = 6591. A point is 16.7 pixels here,
        // so rounding to a whole one is off by 8.3 at most, within the 10 allowed.
        EXPECT_NEAR(page.pageWidth, 11362, 10);
        EXPECT_NEAR(page.pageHeight, 6591, 10);
    }
    // A paper chosen in the print dialog stays, and turns.
    printer_.printer().setPageSize(QPageSize(QPageSize::A4));
    printer_.AdoptDialogChoice();
    printer_.SetOrientation(QPageLayout::Landscape);
    // A4's long side lies across: 297 / 25.4 * 1200 = 14031. The slip's own size would give 11362
    // again.
    EXPECT_NEAR(printer_.Metrics().pageWidth, 14031, 10);
}

TEST_F(PdfPrintTest, CopiesBecomePagesOfOneJob) {
    const struct {
        int copies;
        int pages;
    } cases[] = {{3, 3}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copies);
        // Without this, the pages counted below could be those of the case before.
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

// A job's copies to a PDF file are drawn once a slip: each copy is a page showing that content.
TEST_F(PdfPrintTest, AJobsCopiesAreEachSlipDrawnOnce) {
    // count is the total number of pages, and copies is how many neighbouring pages show the same
    // slip. For 3 slips of 2 copies there are 6 pages, and draw is called for pages 0, 2 and 4.
    // PrintSlipPages, by contrast, draws again for each copy.
    const struct {
        int slips;
        int copies;
    } cases[] = {{1, 4}, {3, 2}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slips << " slips, " << c.copies << " copies");
        QFile::remove(path_);
        JobPages pages;
        pages.count = c.slips * c.copies;
        pages.copies = c.copies;
        std::vector<qint64> drawn;
        pages.draw = [&](qint64 page, Canvas& canvas) -> std::optional<int> {
            drawn.push_back(page);
            DrawMark(canvas);
            return std::nullopt;
        };
        std::vector<int> told;
        const PrintOutcome outcome =
            PrintJobPages(printer_.printer(), pages, [&](int done, int total) {
                EXPECT_EQ(total, c.slips * c.copies);
                told.push_back(done);
                return true;
            });
        EXPECT_EQ(outcome.pagesPrinted, c.slips * c.copies);
        std::vector<qint64> firstPages;
        for (int slip = 0; slip < c.slips; ++slip) {
            firstPages.push_back(static_cast<qint64>(slip) * c.copies);
        }
        EXPECT_EQ(drawn, firstPages);
        EXPECT_EQ(PagesWritten(), c.slips * c.copies);
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Matches a page's reference to its content object. Copies of a slip share one object, so
        // the set of distinct numbers has one entry a slip, while the file still has slips times
        // copies pages.
        static const QRegularExpression kContents(QStringLiteral("/Contents (\\d+) 0 R"));
        QSet<QString> contents;
        for (const QRegularExpressionMatch& m :
             kContents.globalMatch(QString::fromLatin1(file.readAll()))) {
            contents.insert(m.captured(1));
        }
        EXPECT_EQ(contents.size(), c.slips);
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

// A PDF file is replaced only by a whole job: a failure while drawing leaves the old file.
TEST_F(PdfPrintTest, AFailureWhileDrawingLeavesTheOldFile) {
    // The old file: one whole page that the failing job below must not touch.
    ASSERT_EQ(PrintSlipPages(printer_.printer(), 1, DrawMark).pagesPrinted, 1);
    int drawn = 0;
    EXPECT_THROW(PrintSlipPages(printer_.printer(), 3,
                                [&](Canvas& canvas) {
                                    // Fails on the second of three pages, when the first is
                                    // already drawn and the job is under way.
                                    if (++drawn == 2) {
                                        throw Error(QStringLiteral("描画に失敗しました"));
                                    }
                                    DrawMark(canvas);
                                }),
                 Error);
    EXPECT_EQ(PagesWritten(), 1);
    // Hidden files are listed too, so a temporary file left beside the old one would be found.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
}

TEST_F(PdfPrintTest, CancellingLeavesNoFileThatLooksComplete) {
    // The callback hears how many pages are done, and false stops the job: 1 goes on, 2 stops, so
    // 2 of the 5 pages count as printed.
    const PrintOutcome outcome =
        PrintSlipPages(printer_.printer(), 5, DrawMark, [](int done) { return done < 2; });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.pagesPrinted, 2);
    EXPECT_FALSE(QFile::exists(printer_.printer().outputFileName()));

    // A job that runs to its end keeps its file.
    PrintSlipPages(printer_.printer(), 2, DrawMark, [](int) { return true; });
    EXPECT_EQ(PagesWritten(), 2);
}

}  // namespace
}  // namespace zelvora
