// The paper preview window driven offscreen, on a printer the test sets and changes.
#include "preview/paper_preview_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/canvas.h"
#include "preview/paper_description.h"
#include "support/colour_bounds.h"
#include "support/qt_print.h"

namespace zelvora {
namespace {

PrinterMetrics A4() {
    PrinterMetrics printer;
    printer.dpiX = printer.dpiY = 600;
    // The printable area is the whole sheet, so this printer has no margins to account for.
    printer.physicalWidth = printer.pageWidth = 4960;
    printer.physicalHeight = printer.pageHeight = 7016;
    printer.paperCode = 9;
    return printer;
}

PrinterMetrics LetterLandscape() {
    PrinterMetrics printer;
    printer.dpiX = printer.dpiY = 600;
    // At 600 dpi this is 11 x 8.5 inches, or 279x216 mm, while paper code 1 is named 216x279. The
    // window therefore has to show both the name and the measured size. The margins of 100 leave
    // 6600 - 200 = 6400 by 5100 - 200 = 4900 printable pixels.
    printer.physicalWidth = 6600;
    printer.physicalHeight = 5100;
    printer.physX = printer.physY = 100;
    printer.pageWidth = 6400;
    printer.pageHeight = 4900;
    printer.paperCode = 1;
    return printer;
}

class PaperPreviewWindowTest : public ::testing::Test {
  protected:
    PaperPreviewHost Host() {
        PaperPreviewHost host;
        // The callbacks work on the fixture's members, so a test can change the printer while the
        // window is open. The window has to be destroyed before the fixture, as it is when it is a
        // local of the test.
        host.printer = [this] { return printer_; };
        host.printerName = [this] { return printerName_; };
        host.geometry = [](const PrinterMetrics& metrics) { return PrintGeometry(metrics, 0, 0); };
        host.drawSlip = [this](const PrintGeometry& geometry, Canvas& canvas) {
            // Keeps the metrics of each drawing: the length of the list tells how often the slip
            // was drawn, and the last entry on which printer.
            drawnOn_.push_back(geometry.metrics());
            canvas.TextOut(100, 100, QStringLiteral("1"));
        };
        // Takes the place of the printer dialog: the user is taken to have picked another printer
        // with another paper.
        host.setupPrinter = [this] {
            printer_ = LetterLandscape();
            printerName_ = QStringLiteral("レター機");
        };
        host.showError = [this](const QString& text) { errors_.append(text); };
        return host;
    }

    template <typename T>
    static T* Find(const QObject& window, const char* name) {
        T* control = window.findChild<T*>(QString::fromLatin1(name));
        // ASSERT_NE cannot be used in a function that returns a value. A missing control is
        // reported here and returned as null, so a caller that might meet one has to check.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static QString Panel(const PaperPreviewWindow& window, const char* name) {
        const QLabel* label = Find<QLabel>(window, name);
        return label != nullptr ? label->text() : QString();
    }

    std::optional<PrinterMetrics> printer_ = A4();
    QString printerName_ = QStringLiteral("A4機");
    std::vector<PrinterMetrics> drawnOn_;
    QStringList errors_;
};

TEST_F(PaperPreviewWindowTest, TheZoomBoxSetsTheZoomWithinTwentyFiveToTwoHundred) {
    PaperPreviewWindow window(Host());
    auto* zoom = Find<QComboBox>(window, "ComboBox1");
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("50"));
    EXPECT_EQ(window.Preview().ZoomScale(), 50);
    // The steps build on each other. A number out of range leaves the zoom as it was, as 201 does
    // after 200, while text that is no number sets it to 50. So 7 finds 50 and leaves it.
    const struct {
        const char* typed;
        int zoom;
    } steps[] = {{"24", 50},  {"25", 25}, {"200", 200}, {"201", 200},
                 {"abc", 50}, {"7", 50},  {"75", 75}};
    for (const auto& step : steps) {
        // With everything selected, insert replaces the old text; otherwise 25 would be added to
        // the 24 typed before.
        zoom->lineEdit()->selectAll();
        zoom->lineEdit()->insert(QString::fromUtf8(step.typed));
        EXPECT_EQ(window.Preview().ZoomScale(), step.zoom) << step.typed;
    }
    // Picks an entry from the list instead of typing it; the zoom was 75, so the change is
    // visible.
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("200")));
    EXPECT_EQ(window.Preview().ZoomScale(), 200);
}

// The desktop adds the program's name to the title, so the title leaves it out; the window
// opens wide enough to show every control of its tool bar, "用紙枠を表示" last.
TEST_F(PaperPreviewWindowTest, OpensWithItsWholeToolBarAndAsksForTheProgramsNameOnce) {
    PaperPreviewWindow window(Host());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("印刷用紙プレビュー"));
    window.show();
    auto* frame = Find<QCheckBox>(window, "CheckBoxwaku");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // The box's rectangle is moved into window coordinates and must lie inside completely, so a
    // box cut off at the edge fails even though it counts as visible.
    EXPECT_TRUE(window.rect().contains(QRect(frame->mapTo(&window, QPoint(0, 0)), frame->size())));
}

// The status line names the paper once: the measured size only when the sheet lies otherwise
// than the name says.
TEST_F(PaperPreviewWindowTest, TheStatusLineNamesThePaperOnce) {
    PrinterMetrics unnamed = A4();
    unnamed.paperCode = 0;
    const struct {
        const char* name;
        PrinterMetrics printer;
        QString paper, measured;
    } cases[] = {
        {"named", A4(), "A4 210x297", ""},
        {"no name", unnamed, "210x297", ""},
        {"lying across", LetterLandscape(), "ﾚﾀｰ 216x279", "279x216"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the window is made, because the panels are read straight after construction,
        // with no redraw in between.
        printer_ = c.printer;
        PaperPreviewWindow window(Host());
        EXPECT_EQ(Panel(window, "StatusBar1Panel0"), c.paper);
        EXPECT_EQ(Panel(window, "StatusBar1Panel1"), c.measured);
    }
}

TEST_F(PaperPreviewWindowTest, RedrawRecordsTheSlipAgainOnTheCurrentPrinter) {
    PaperPreviewWindow window(Host());
    EXPECT_EQ(Panel(window, "StatusBar1Panel0"), QStringLiteral("A4 210x297"));
    EXPECT_LT(Find<QLabel>(window, "StatusBar1Panel0")->width(), 250);
    Find<QPushButton>(window, "Button1")->click();
    // One drawing after the first click shows that opening the window has not drawn the slip by
    // itself.
    ASSERT_EQ(drawnOn_.size(), 1u);
    EXPECT_EQ(drawnOn_.back().physicalWidth, 4960);
    EXPECT_EQ(window.Preview().PageCount(), 1);
    Find<QPushButton>(window, "Button1")->click();
    EXPECT_EQ(drawnOn_.size(), 2u);
    // The slip was drawn twice but there is still one page: a redraw replaces the recorded page
    // and does not append to it.
    EXPECT_EQ(window.Preview().PageCount(), 1);
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join(' ').toStdString();
}

TEST_F(PaperPreviewWindowTest, PrinterSetupRecordsAgainAndDescribesTheNewPaper) {
    PaperPreviewWindow window(Host());
    // Puts the printer's name on the button, which is checked before the click and again after it.
    window.ShowPrinterName();
    auto* printerButton = Find<QPushButton>(window, "Button2");
    EXPECT_EQ(printerButton->text(), QStringLiteral("A4機"));
    printerButton->click();
    EXPECT_EQ(printerButton->text(), QStringLiteral("レター機"));
    EXPECT_EQ(Panel(window, "StatusBar1Panel0"), QStringLiteral("ﾚﾀｰ 216x279"));
    EXPECT_EQ(Panel(window, "StatusBar1Panel1"), QStringLiteral("279x216"));
    // Nothing was recorded before the click, so the single drawing comes from the printer setup
    // and must carry the new metrics.
    ASSERT_EQ(drawnOn_.size(), 1u);
    EXPECT_EQ(drawnOn_.back().physicalWidth, 6600);
    // The preview keeps the metrics its page was recorded with; 6400 is the printable width of the
    // new printer.
    EXPECT_EQ(window.Preview().PagePrinter().pageWidth, 6400);
}

TEST_F(PaperPreviewWindowTest, TheFormOutlineIsDrawnUnderTheSlipOnlyWhenAskedFor) {
    PaperPreviewWindow window(Host());
    window.RedrawPage();
    // The first grab lets the preview take its size, so the picture examined next is of the
    // settled control.
    window.Preview().grab();
    EXPECT_FALSE(RedBounds(window.Preview().grab().toImage()).isValid());
    auto* outline = Find<QCheckBox>(window, "CheckBoxwaku");
    EXPECT_FALSE(outline->isChecked());
    outline->setChecked(true);
    // One drawing came from RedrawPage and one from ticking the box: the change records the page
    // again without a press of the redraw button.
    EXPECT_EQ(drawnOn_.size(), 2u);
    const QRect red = RedBounds(window.Preview().grab().toImage());
    ASSERT_TRUE(red.isValid());
    // The slip is 240.5 mm wide on a 210 mm sheet: its outline runs off the sheet's right.
    EXPECT_TRUE(window.Preview().PrintableRect().contains(red));
    // The outline has to reach the right edge of the printable area, give or take a pixel of
    // rounding, and the check before this one shows that it is cut off there.
    EXPECT_GE(red.right(), window.Preview().PrintableRect().right() - 1);
    outline->setChecked(false);
    EXPECT_FALSE(RedBounds(window.Preview().grab().toImage()).isValid());
}

TEST_F(PaperPreviewWindowTest, WithoutAPrinterRedrawReportsIt) {
    PaperPreviewWindow window(Host());
    // The printer goes away after the window has been built with it, so the click is the first to
    // find it missing. The error must come through showError once, and the slip must not be drawn.
    printer_.reset();
    Find<QPushButton>(window, "Button1")->click();
    EXPECT_EQ(errors_, QStringList{QStringLiteral("プリンタが登録されていません")});
    EXPECT_TRUE(drawnOn_.empty());
}

}  // namespace
}  // namespace zelvora
