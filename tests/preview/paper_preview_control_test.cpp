// The preview control driven offscreen, on a printer the test sets and changes.
#include "preview/paper_preview_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include "platform/canvas.h"
#include "support/colour_bounds.h"
#include "support/qt_print.h"

namespace zelvora {
namespace {

// 600 dpi A4 with 100 x 120 printer pixels of margin left and top.
PrinterMetrics A4Portrait() {
    PrinterMetrics printer;
    printer.dpiX = printer.dpiY = 600;
    printer.physicalWidth = 4960;
    printer.physicalHeight = 7016;
    printer.physX = 100;
    printer.physY = 120;
    // The margins are the same on the far sides: 4960 - 2 * 100 = 4760 and 7016 - 2 * 120 = 6776.
    printer.pageWidth = 4760;
    printer.pageHeight = 6776;
    return printer;
}

// Turns the sheet by swapping each horizontal value with its vertical partner, which keeps the
// printable area inside the sheet: 7016 x 4960 with margins of 120 and 100. The resolution is
// equal on both axes and needs no swap.
PrinterMetrics A4Landscape() {
    PrinterMetrics printer = A4Portrait();
    std::swap(printer.physicalWidth, printer.physicalHeight);
    std::swap(printer.physX, printer.physY);
    std::swap(printer.pageWidth, printer.pageHeight);
    return printer;
}

// Counts the control's paints.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // False passes the event on to the control; true would swallow the paint that is being
        // counted.
        return false;
    }
};

class PaperPreviewControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The source reads printer_ at each call, so a test changes or removes the printer by
        // assigning to the member, without telling the control.
        control_.SetPrinterSource([this] { return printer_; });
    }

    // Paints the control as the screen would, after it has sized itself to the sheet.
    QImage Painted() {
        // The first grab lets the control take the size of the current sheet, and the second
        // captures it at that size.
        control_.grab();
        return control_.grab().toImage();
    }

    // A page with a red outline around the whole printable area.
    void RecordPageOutline() {
        control_.BeginDoc();
        Canvas* canvas = control_.PageCanvas();
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_NE(canvas, nullptr);
        canvas->SetPenColor(Qt::red);
        canvas->SetClearBrush();
        // Pixels count from 0, so the last printable column of the portrait sheet is 4759 and its
        // last row 6775.
        canvas->Rectangle(0, 0, printer_->pageWidth - 1, printer_->pageHeight - 1);
        control_.EndDoc();
    }

    // The size the control should take: the sheet as MeasurePage scales it, plus 20 pixels each
    // way. The sheet itself starts at (10, 10), which leaves 10 pixels on every side.
    QSize Expected(const PrinterMetrics& printer) const {
        const PageMeasures page =
            MeasurePage(printer, control_.logicalDpiY(), control_.ZoomScale());
        return {page.sheetWidth + 20, page.sheetHeight + 20};
    }

    // Declared before control_ and therefore destroyed after it, so the printer source never
    // outlives the value it reads. An empty optional stands for having no printer.
    std::optional<PrinterMetrics> printer_ = A4Portrait();
    PaperPreviewControl control_;
};

// Compares edge by edge with one pixel of tolerance, because scaling a 600 dpi page to the screen
// rounds its edges.
static void ExpectNear(const QRect& got, const QRect& expected) {
    EXPECT_NEAR(got.left(), expected.left(), 1) << ::testing::PrintToString(got);
    EXPECT_NEAR(got.top(), expected.top(), 1) << ::testing::PrintToString(got);
    EXPECT_NEAR(got.right(), expected.right(), 1) << ::testing::PrintToString(got);
    EXPECT_NEAR(got.bottom(), expected.bottom(), 1) << ::testing::PrintToString(got);
}

TEST_F(PaperPreviewControlTest, ZoomAcceptsTwentyFiveToTwoHundredAndRepaintsOnlyForANewValue) {
    EXPECT_EQ(control_.ZoomScale(), 25);
    control_.show();
    // A window that is not exposed gets no paint events, and the counts below would stay at 0.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control_));
    PaintCounter counter;
    control_.installEventFilter(&counter);
    // The steps share one control, so each result depends on the step before: 24 leaves the 50 set
    // earlier, and 201 leaves the 25. Both limits, 25 and 200, are accepted.
    const struct {
        int value;
        int zoom;
        bool repaints;
    } steps[] = {{50, 50, true}, {50, 50, false},  {24, 50, false},
                 {25, 25, true}, {201, 25, false}, {200, 200, true}};
    for (const auto& step : steps) {
        // A paint that resizes the control brings another one.
        for (int round = 0; round < 5; ++round) {
            QApplication::processEvents();
        }
        // Reset only after the pending paints have run, so that the count belongs to this step
        // alone.
        counter.paints = 0;
        control_.SetZoomScale(step.value);
        QApplication::processEvents();
        EXPECT_EQ(control_.ZoomScale(), step.zoom) << step.value;
        EXPECT_EQ(counter.paints > 0, step.repaints) << step.value;
    }
}

TEST_F(PaperPreviewControlTest, BeforeAnyPageShowsTheSheetAndItsPrintableAreaOnly) {
    control_.SetZoomScale(50);
    const QImage image = Painted();
    EXPECT_EQ(control_.size(), Expected(*printer_));
    // At 96 dpi and 50 % the width is 4960 * 96 / 600 / 2 = 397 and the height 7016 * 96 / 600 / 2
    // = 561, each plus 20.
    if (control_.logicalDpiY() == 96) {
        EXPECT_EQ(control_.size(), QSize(417, 581));
    }
    EXPECT_EQ(control_.PageCount(), 0);
    EXPECT_FALSE(RedBounds(image).isValid());
    // The sheet's corner is black, the printable area white inside its dotted outline.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));
    const QRect printable = control_.PrintableRect();
    EXPECT_EQ(image.pixelColor(printable.center()), QColor(Qt::white));
    // Counts the black pixels along the top edge. A solid line would give the full width and a
    // missing one 0, so a count between a quarter and three quarters shows a dotted line.
    int dots = 0;
    for (int x = printable.left(); x <= printable.right(); ++x) {
        dots += image.pixelColor(x, printable.top()) == QColor(Qt::black) ? 1 : 0;
    }
    EXPECT_GT(dots, printable.width() / 4);
    EXPECT_LT(dots, printable.width() * 3 / 4);
}

TEST_F(PaperPreviewControlTest, TheRecordedPageFillsThePrintableAreaAndASecondDocumentReplacesIt) {
    control_.SetZoomScale(50);
    RecordPageOutline();
    EXPECT_EQ(control_.PageCanvas(), nullptr);
    ExpectNear(RedBounds(Painted()), control_.PrintableRect());

    // A second document with one small mark in the middle: the outline is gone.
    control_.BeginDoc();
    control_.PageCanvas()->SetPenColor(Qt::red);
    // At 96 dpi and 50 % one screen pixel covers 12.5 printer pixels, so the mark runs from about
    // 160 to 208 in a printable width of about 381. That is well over 100 pixels from either side,
    // where the old outline would be found.
    control_.PageCanvas()->Line(2000, 3000, 2600, 3000);
    control_.EndDoc();
    EXPECT_EQ(control_.PageCount(), 1);
    const QRect mark = RedBounds(Painted());
    ASSERT_TRUE(mark.isValid());
    const QRect printable = control_.PrintableRect();
    EXPECT_GT(mark.left(), printable.left() + 100);
    EXPECT_LT(mark.right(), printable.right() - 100);
    EXPECT_LE(mark.height(), 2);
}

TEST_F(PaperPreviewControlTest, ANewPrinterShowsAtTheNextPaintWithThePageStretchedIntoIt) {
    control_.SetZoomScale(50);
    RecordPageOutline();
    // Painting once on the portrait sheet first makes the control settle on it, so the next paint
    // has to notice the change by itself.
    Painted();
    printer_ = A4Landscape();
    const QImage image = Painted();
    EXPECT_EQ(control_.size(), Expected(A4Landscape()));
    EXPECT_GT(control_.width(), control_.height());
    // The outline was recorded for 4760 x 6776 pixels, yet it must meet the edges of the landscape
    // area.
    ExpectNear(RedBounds(image), control_.PrintableRect());
}

TEST_F(PaperPreviewControlTest, WithoutAPrinterRecordingFailsAndNothingIsDrawn) {
    printer_.reset();
    try {
        control_.BeginDoc();
        // FAIL returns from the test, so the checks after the handler run only when BeginDoc has
        // thrown.
        FAIL() << "recorded without a printer";
    } catch (const PaperPreviewError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("プリンタが登録されていません"));
    }
    EXPECT_EQ(control_.PageCanvas(), nullptr);
    // A size no sheet would give: if it is still 30 x 30 after the paint, the control has not
    // sized itself. Pixel (10, 10), black when there is a sheet, must not be black here.
    control_.resize(30, 30);
    const QImage image = control_.grab().toImage();
    EXPECT_EQ(control_.size(), QSize(30, 30));
    EXPECT_NE(image.pixelColor(10, 10), QColor(Qt::black));
}

}  // namespace
}  // namespace zelvora
