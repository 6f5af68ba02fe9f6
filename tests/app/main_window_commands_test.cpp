// The print, editing, help and About commands of the main window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "help/about_box.h"
#include "help/help_system.h"
#include "help/help_window.h"
#include "main_window_fixture.h"
#include "render/app_printer.h"
#include "support/pdf_pages.h"
#include "widgets/drawn_icons.h"
#include "widgets/lazy_icon.h"

namespace zelvora {
namespace {

// Runs the print, editing, help and About commands by triggering the window's actions by name and
// checking what the user would meet. Each test queues the answers to coming dialogs first, then
// triggers the action, then reads Shown(), which hands over the dialogs shown since the last call
// and empties the log. Besides that log, the checks look at the printer's job title, the pages in
// the PDF, field texts, the clipboard and the help page. An answer must be queued before its
// command, because the dialog is answered while the command is still running.
class PrintCommandsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        // The PDF printer writes to a file the test names, so the pages of a job can be counted
        // afterwards.
        window_->Printer().Select(AppPrinter::PdfPrinterName());
        // Starts from the window's own slip, so fields not set here keep their present values.
        SlipRecord slip = window_->CurrentSlip();
        slip.CheckBox1 = true;  // paid to the subscriber
        slip.CheckBox2 = true;
        slip.SEkingaku = "1000";
        // The first entry goes into the job title and the proposed file name, as in
        // "Zelvora_山田商店"; the second appears in neither.
        slip.Ekanyu = {"山田商店", "経理部"};
        window_->ApplySlip(slip);
        // The same slip printed again and again: the guard against paying twice stays quiet.
        Find<QAction>(*window_, "Mrecordhistory")->setChecked(false);
        // Empties the dialog log, so that the counts in the tests cover their own commands and
        // nothing from the set-up.
        Shown();
    }
    void Trigger(const char* action) { Find<QAction>(*window_, action)->trigger(); }

    std::unique_ptr<MainWindow> window_;
};

TEST_F(PrintCommandsTest, PrintingOneSlipTitlesTheJobAndAsksForThePdfFile) {
    const QString out = FilePath("one.pdf");
    dialogs::testing::PushFileName(out);
    Trigger("Print1");
    EXPECT_EQ(window_->Printer().printer().docName(), "Zelvora_山田商店");
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, dialogs::testing::Shown::Kind::SaveFile);
    EXPECT_EQ(shown[0].request.fileName, "Zelvora_山田商店.pdf");
    EXPECT_EQ(PdfPages(out), 1);

    // An empty name gives the bare title; cancelling the file dialog prints nothing.
    window_->ApplySlip([&] {
        SlipRecord slip = window_->CurrentSlip();
        slip.Ekanyu.clear();
        return slip;
    }());
    // No file name is queued this time, which the file dialog takes as a cancel.
    Trigger("Print1");
    // The title has changed although nothing was printed: it is set whether or not the user goes
    // on to name a file.
    EXPECT_EQ(window_->Printer().printer().docName(), "Zelvora_");
}

TEST_F(PrintCommandsTest, CopiesAskedForBecomeOneJobOrNone) {
    // Pairs the text typed at the prompt with the pages expected in the PDF; nullopt means the
    // prompt was cancelled, which differs from confirming an empty text.
    const struct {
        std::optional<QString> typed;
        int pages;
    } cases[] = {{"3", 3}, {"1", 1}, {"0", 0}, {"", 0}, {"abc", 0}, {"-2", 0}, {std::nullopt, 0}};
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.value_or("(cancelled)").toStdString());
        // A new file for each case, so pages printed by an earlier case can't be counted again.
        const QString out = FilePath(QStringLiteral("copies%1.pdf").arg(++run));
        dialogs::testing::PushText(c.typed);
        dialogs::testing::PushFileName(out);
        Trigger("Printall");
        const auto shown = Shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].kind, dialogs::testing::Shown::Kind::Text);
        EXPECT_EQ(shown[0].text, "複数枚印刷");
        // No job, and no file asked for, unless there is something to print; text that is no
        // number is reported.
        const bool number = c.typed && !c.typed->isEmpty() && *c.typed != "abc";
        // The prompt is always the first dialog. "3" brings a second one for the file name, and
        // "abc" or an empty text brings a second one with the error. "0", "-2" and a cancelled
        // prompt end after the first: the two numbers are valid but leave nothing to print, and no
        // error is shown.
        EXPECT_EQ(shown.size(), c.pages > 0 ? 2u : (c.typed && !number) ? 2u : 1u);
        if (c.typed && !number) {
            EXPECT_EQ(shown[1].kind, dialogs::testing::Shown::Kind::Error);
            EXPECT_TRUE(
                shown[1].text.contains(QStringLiteral("「%1」は数ではありません").arg(*c.typed)))
                << shown[1].text.toStdString();
        }
        EXPECT_EQ(PdfPages(out), c.pages);
        dialogs::testing::Install();  // drop the unused file name
        window_->Printer().printer().setDocName("Zelvora_山田商店");
    }
}

TEST_F(PrintCommandsTest, PrinterSetupShowsThePrinterNameEvenWhenCancelled) {
    QAction* name = Find<QAction>(*window_, "Mprintername");
    // A placeholder, so the real printer name can only have come from the set-up command.
    name->setText("PrinterName");
    dialogs::testing::PushModalAction([](QDialog&) { return QDialog::Rejected; });
    Trigger("Mprintersetup1");
    EXPECT_EQ(name->text(), window_->Printer().SelectedName());
    EXPECT_TRUE(window_->Printer().IsPdf());
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, dialogs::testing::Shown::Kind::Modal);
}

TEST_F(MainWindowTest, CentringButtonsCentreAtOnceWhateverTheShift) {
    MainWindowOptions options;
    options.statePath = StatePath();
    options.screenSize = QSize(1920, 1080);
    // Fixed printer measures make the expected 5 and 43 the same on any machine.
    PrinterMetrics metrics = Printer600();
    metrics.physX = 100;
    metrics.pageWidth = 5706;
    metrics.physY = 80;
    metrics.pageHeight = 3500;
    options.printerMetrics = metrics;
    MainWindow window(options);

    const struct {
        const char* button;
        const char* field;
        QStringList values;
    } cases[] = {{"SBleftcenter", "SEleftright", {"5", "5", "5"}},
                 {"SBtopcenter", "SEtopbottom", {"43", "43", "43"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Find<QLineEdit>(window, c.field)->setText(QStringLiteral("15"));  // a shift in force
        QStringList shown;
        // One click for each expected value. The field goes from 15 to 5 and must stay at 5; a
        // centring that counted the present shift in would move again with the second click.
        for (qsizetype click = 0; click < c.values.size(); ++click) {
            Find<QToolButton>(window, c.button)->click();
            shown.append(Find<QLineEdit>(window, c.field)->text());
        }
        EXPECT_EQ(shown, c.values);
    }
    // Read after both cases, so centring one direction must have left the other alone, and the
    // window's own offsets must agree with the fields.
    EXPECT_EQ(window.LeftRightOffset(), 5);
    EXPECT_EQ(window.TopBottomOffset(), 43);
}

class FocusedWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        window_->show();
        // Qt reports no focus widget for an application without an active window, so the tests
        // can't start before the window is active.
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    // Shows the page holding widget and gives it the keyboard focus.
    void Focus(QWidget* widget) {
        auto* pages = Find<QTabWidget>(*window_, "PageControl1");
        // As a user looks for it: tab by tab (a page is laid out when first shown).
        for (int i = 0; i < pages->count(); ++i) {
            // Turned to before it is tested for the widget, so the loop ends with the right page
            // on view; a widget on a hidden page can't take the focus.
            pages->setCurrentIndex(i);
            if (pages->widget(i)->isAncestorOf(widget)) {
                break;
            }
        }
        window_->activateWindow();  // back from a help window, say
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        widget->setFocus();
        // Lets pending focus events arrive before the focus is checked.
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }
    void Trigger(const char* action) { Find<QAction>(*window_, action)->trigger(); }

    std::unique_ptr<MainWindow> window_;
};

TEST_F(FocusedWindowTest, EditingCommandsActOnTheFocusedField) {
    auto* account = Find<QLineEdit>(*window_, "Ekouza1");
    auto* zip = Find<QLineEdit>(*window_, "Ezip");
    // setText() clears the field's undo history, so the cut below is the one step Undo1 can take
    // back.
    account->setText("12345");
    Focus(account);
    account->selectAll();
    Trigger("Cut1");
    EXPECT_EQ(account->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "12345");
    Trigger("Undo1");
    EXPECT_EQ(account->text(), "12345");

    // The cut left five digits on the clipboard, too few to reach the limit; of these ten the
    // first eight fit.
    QApplication::clipboard()->setText("1234567890");
    Focus(zip);
    Trigger("Paste1");
    EXPECT_EQ(zip->text(), "12345678") << "as much as the field's typing limit allows";
    Trigger("Paste1");
    EXPECT_EQ(zip->text(), "12345678") << "a full field takes nothing more";

    auto* check = Find<QCheckBox>(*window_, "CheckBox2");
    const bool before = check->isChecked();
    // A check box has no text to edit, so the four commands must pass over it without toggling it
    // or failing.
    Focus(check);
    for (const char* command : {"Undo1", "Cut1", "Copy1", "Paste1"}) {
        Trigger(command);
    }
    EXPECT_EQ(check->isChecked(), before);
}

TEST_F(FocusedWindowTest, F1ShowsTheTopicOfTheControlOrItsPage) {
    const struct {
        const char* control;
        QString page;
    } cases[] = {{"Ekouza1", "14001.html"}, {"SEkingaku", "15001.html"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QWidget* control = Find<QWidget>(*window_, c.control);
        Focus(control);
        QTest::keyClick(control, Qt::Key_F1);
        ASSERT_NE(window_->Help().Window(), nullptr);
        EXPECT_TRUE(window_->Help().Window()->isVisible());
        // The folder of the help pages depends on the installation, so just the file name is
        // compared.
        EXPECT_EQ(QFileInfo(window_->Help().Window()->CurrentPage()).fileName(), c.page);
    }
    window_->close();  // closing the main window closes its help
    // Either outcome will do: the help window may be destroyed or merely hidden.
    EXPECT_TRUE(window_->Help().Window() == nullptr || !window_->Help().Window()->isVisible());
}

// Without an icon theme that has "document-print" (as on the test's platform) the print button
// still shows a printer, drawn by the program, not one of the style's unrelated icons; so does
// every tool bar button, each with its own picture.
TEST_F(MainWindowTest, ThePrintButtonShowsAPrinter) {
    auto window = Start();
    const auto image = [](const QIcon& icon) {
        // QImage's comparison also looks at the pixel format, so both sides are brought to the
        // same one.
        return icon.pixmap(QSize(20, 20)).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    ASSERT_FALSE(QIcon::hasThemeIcon(QStringLiteral("document-print")));
    const QIcon shown = Find<QToolButton>(*window, "ToolButton1")->icon();
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(image(shown), image(DrawnToolIcon(DrawnIcon::Printer, window.get())));
    EXPECT_NE(image(shown),
              image(window->style()->standardIcon(QStyle::SP_FileDialogDetailedView)));

    const struct {
        const char* button;
        DrawnIcon icon;
    } buttons[] = {
        {"ToolButton1", DrawnIcon::Printer},       {"ToolButton2", DrawnIcon::PrintPreview},
        {"ToolButton12", DrawnIcon::NewDocument},  {"ToolButton10", DrawnIcon::OpenDocument},
        {"ToolButton11", DrawnIcon::SaveDocument}, {"ToolButton3", DrawnIcon::Exit}};
    QList<QImage> seen;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        const QImage drawn = image(Find<QToolButton>(*window, b.button)->icon());
        EXPECT_EQ(drawn, image(DrawnToolIcon(b.icon, window.get())));
        EXPECT_FALSE(seen.contains(drawn));
        // Two blank pictures would compare equal above, so the drawing must also cover enough of
        // its area: at 20 by 20 pixels, more than 100 of the 400 must not be fully transparent.
        int inked = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                inked += qAlpha(drawn.pixel(x, y)) > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, drawn.width() * drawn.height() / 4);
        seen << drawn;
    }
}

TEST_F(MainWindowTest, AboutBoxIsFreshEachTime) {
    auto window = Start();
    QStringList versions;
    for (int time = 0; time < 2; ++time) {
        // Queued anew in each round, as an action answers one dialog. It runs while the box is
        // open, which lets it read and alter the label.
        dialogs::testing::PushModalAction([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Zelvora");
            auto* version = dialog.findChild<QLabel*>("Version");
            // If the label is missing, the list stays short and the comparison after the loop
            // fails, instead of the test crashing here.
            if (version != nullptr) {
                versions.append(version->text());
                version->setText("changed");  // a reused box would show this next time
            }
            return QDialog::Accepted;
        });
        Find<QAction>(*window, "About1")->trigger();
    }
    EXPECT_EQ(versions, (QStringList{"Ver. 1.2", "Ver. 1.2"}));
    EXPECT_EQ(Shown().size(), 2u);
}

}  // namespace
}  // namespace zelvora
