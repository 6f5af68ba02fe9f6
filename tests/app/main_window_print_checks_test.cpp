// What the main window checks and asks before a slip goes to the printer.
#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QSizeF>

#include "main_window_fixture.h"
#include "render/app_printer.h"
#include "support/pdf_pages.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

// The first page's size in points, as written in the PDF file.
QSizeF PdfPageSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    static const QRegularExpression kMediaBox(
        QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"));
    const auto match = kMediaBox.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

constexpr double kMmToPt = 72.0 / 25.4;

class PrintChecksTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        window_->Printer().Select(AppPrinter::PdfPrinterName());
        SlipRecord slip = window_->CurrentSlip();
        slip.CheckBox2 = true;
        slip.SEkingaku = "25800";
        window_->ApplySlip(slip);
        Shown();
    }
    // Prints one slip to out.pdf; the answers to any questions are pushed before.
    QString PrintOne() {
        const QString out = FilePath(QStringLiteral("out%1.pdf").arg(++printed_));
        dialogs::testing::PushFileName(out);
        Find<QAction>(*window_, "Print1")->trigger();
        shown_ = Shown();
        dialogs::testing::Install();  // drop answers left unused
        return out;
    }
    void ChooseA4Portrait() {
        QPrinter& printer = window_->Printer().printer();
        printer.setPageSize(QPageSize(QPageSize::A4));
        window_->Printer().AdoptDialogChoice();
        window_->Printer().SetOrientation(QPageLayout::Portrait);
    }

    std::unique_ptr<MainWindow> window_;
    int printed_ = 0;
    std::vector<dialogs::testing::Shown> shown_;  // by the last PrintOne
};

TEST_F(PrintChecksTest, ThePdfPrintersPageIsTheSlipUnlessAPaperWasChosen) {
    // The stored orientation does not turn the slip's own page.
    for (const auto orientation : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        window_->Printer().SetOrientation(orientation);
        const QString out = PrintOne();
        EXPECT_EQ(PdfPages(out), 1);
        const QSizeF page = PdfPageSize(out);
        EXPECT_NEAR(page.width(), 240.5 * kMmToPt, 0.5);
        EXPECT_NEAR(page.height(), 139.5 * kMmToPt, 0.5);
        // No question: it fits. Only the PDF file is asked for.
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].kind, Kind::SaveFile);
    }
}

TEST_F(PrintChecksTest, ASlipThatWouldBeCutIsNeverPrintedWithoutAsking) {
    ChooseA4Portrait();
    const struct {
        const char* what;
        int choice;
        bool printed;
        QSizeF pageMm;
    } cases[] = {
        {"cancel", 2, false, {}},
        {"print as it is", 1, true, {210, 297}},
        {"turn the paper", 0, true, {297, 210}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseA4Portrait();
        dialogs::testing::PushChoice(c.choice);
        const QString out = FilePath(QStringLiteral("a4-%1.pdf").arg(c.choice));
        dialogs::testing::PushFileName(out);
        Find<QAction>(*window_, "Print1")->trigger();
        const auto shown = Shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].kind, Kind::Choice);
        // The paper, and what would be lost: the stub's edge at 234.8 mm on 210 mm (the PDF
        // page's width in whole pixels may round it up by 0.1 mm).
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("A4 縦"))) << shown[0].text.toStdString();
        EXPECT_TRUE(shown[0].text.contains(QRegularExpression(QStringLiteral("右端 24\\.[89] mm"))))
            << shown[0].text.toStdString();
        EXPECT_EQ(QFile::exists(out), c.printed);
        if (c.printed) {
            const QSizeF page = PdfPageSize(out);
            EXPECT_NEAR(page.width(), c.pageMm.width() * kMmToPt, 0.5);
            EXPECT_NEAR(page.height(), c.pageMm.height() * kMmToPt, 0.5);
        }
        dialogs::testing::Install();
    }
    // Once turned, the slip fits: no more question.
    PrintOne();
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, Kind::SaveFile);
}

TEST_F(PrintChecksTest, AScaleThatPushesTheSlipOffThePageAsksToo) {
    // On the slip's own page, 105 % across takes the stub's edge some 6 mm past the right side.
    Find<QDoubleSpinBox>(*window_, "SEscaleX")->setValue(105.0);
    dialogs::testing::PushChoice(1);  // print as it is: nothing else to offer
    PrintOne();
    ASSERT_FALSE(shown_.empty());
    EXPECT_EQ(shown_[0].kind, Kind::Choice);
    EXPECT_TRUE(
        shown_[0].text.contains(QRegularExpression(QStringLiteral("右端 (5\\.9|6\\.0) mm"))))
        << shown_[0].text.toStdString();
}

TEST_F(PrintChecksTest, DigitFieldsShowTheirFaultAtOnceAndPrintingAsks) {
    auto* amount = Find<QLineEdit>(*window_, "SEkingaku");
    auto* warning = Find<QLabel>(*window_, "DigitWarning");
    amount->setText(QStringLiteral("25,800"));
    EXPECT_TRUE(amount->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(warning->text(), QStringLiteral("金額に半角数字以外の文字があります"));
    Find<QLineEdit>(*window_, "Ekouza3")->setText(QStringLiteral("12３"));
    EXPECT_TRUE(Find<QLineEdit>(*window_, "Ekouza3")->styleSheet().contains("red"));
    Find<QLineEdit>(*window_, "Ekouza3")->clear();

    // Cancelled: nothing printed, nothing changed.
    dialogs::testing::PushChoice(2);
    QString out = PrintOne();
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(amount->text(), QStringLiteral("25,800"));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, Kind::Choice);
    EXPECT_TRUE(shown_[0].text.contains(QStringLiteral("金額「25,800」")));
    EXPECT_TRUE(shown_[0].text.contains(QStringLiteral("「25800」")));

    // As it is: printed, the text kept.
    dialogs::testing::PushChoice(1);
    out = PrintOne();
    EXPECT_EQ(PdfPages(out), 1);
    EXPECT_EQ(amount->text(), QStringLiteral("25,800"));

    // Mended by the user's choice: the field shows it and the frame goes.
    dialogs::testing::PushChoice(0);
    out = PrintOne();
    EXPECT_EQ(PdfPages(out), 1);
    EXPECT_EQ(amount->text(), QStringLiteral("25800"));
    EXPECT_TRUE(amount->styleSheet().isEmpty());
    EXPECT_TRUE(warning->text().isEmpty());
}

TEST_F(MainWindowTest, TheHomePageWithoutABrowserShowsItsAddress) {
    // The offscreen platform has no browser to open.
    auto window = Start();
    Find<QAction>(*window, "Mvenmori")->trigger();
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral(ZELVORA_HOMEPAGE_URL)))
        << shown[0].text.toStdString();
}

}  // namespace
}  // namespace zelvora
