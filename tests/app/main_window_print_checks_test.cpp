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
#include <QTest>
#include <functional>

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
        QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
    const auto match = kMediaBox.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? QSizeF(match.captured(3).toDouble() - match.captured(1).toDouble(),
                                     match.captured(4).toDouble() - match.captured(2).toDouble())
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
        slip.CheckBox1 = true;  // paid to a subscriber
        slip.Ekouza1 = "00120";
        slip.Ekouza2 = "5";
        slip.Ekouza3 = "1234567";
        slip.Ekanyu = {QStringLiteral("山田商店")};
        slip.CheckBox2 = true;
        slip.SEkingaku = "25800";
        window_->ApplySlip(slip);
        // The same slip printed again and again: the guard against paying twice stays quiet.
        Find<QAction>(*window_, "Mrecordhistory")->setChecked(false);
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

// The slip check's problems show as the user types, once edits pause: the fields framed, the
// status bar naming the first and counting the others.
TEST_F(PrintChecksTest, ProblemsShowInTheFieldsAndTheStatusBarAsTheUserTypes) {
    auto* amount = Find<QLineEdit>(*window_, "SEkingaku");
    auto* account = Find<QLineEdit>(*window_, "Ekouza3");
    auto* warning = Find<QLabel>(*window_, "SlipProblems");
    Find<QCheckBox>(*window_, "CheckBox4")->setChecked(true);  // the recipient, not the account
    amount->setText(QStringLiteral("25,800"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return amount->styleSheet().contains(QStringLiteral("red")); }));
    EXPECT_TRUE(warning->text().startsWith(QStringLiteral("金額: ")))
        << warning->text().toStdString();
    EXPECT_FALSE(warning->text().contains(QStringLiteral("ほか")));

    // A field whose block does not print is not checked; once it prints, it is.
    account->setText(QStringLiteral("12３"));
    window_->ShowScreenPreview();  // the check runs with the preview
    EXPECT_TRUE(account->styleSheet().isEmpty());
    Find<QCheckBox>(*window_, "CheckBox1")->setChecked(true);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return account->styleSheet().contains(QStringLiteral("red")); }));
    EXPECT_TRUE(warning->text().startsWith(QStringLiteral("口座番号（右）: ")))
        << warning->text().toStdString();
    EXPECT_TRUE(warning->text().endsWith(QStringLiteral(" ほか 1 件")))
        << warning->text().toStdString();
    EXPECT_TRUE(warning->toolTip().contains(QStringLiteral("金額: ")));

    // Mended: the frames and the words go.
    account->clear();
    amount->setText(QStringLiteral("25800"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return amount->styleSheet().isEmpty(); }));
    EXPECT_TRUE(account->styleSheet().isEmpty());
    EXPECT_TRUE(warning->text().isEmpty());
    EXPECT_TRUE(warning->toolTip().isEmpty());
}

TEST_F(PrintChecksTest, ADigitFieldWithTheDigitsMeantIsOfferedItsCorrection) {
    auto* amount = Find<QLineEdit>(*window_, "SEkingaku");
    amount->setText(QStringLiteral("25,800"));

    // Cancelled: nothing printed, nothing changed.
    dialogs::testing::PushChoice(2);
    QString out = PrintOne();
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(amount->text(), QStringLiteral("25,800"));
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, Kind::Choice);
    EXPECT_TRUE(shown_[0].text.contains(QStringLiteral("金額「25,800」")));
    EXPECT_TRUE(shown_[0].text.contains(QStringLiteral("「25800」")));

    // As it is: printed, the text kept, and not asked about a second time.
    dialogs::testing::PushChoice(1);
    out = PrintOne();
    EXPECT_EQ(PdfPages(out), 1);
    EXPECT_EQ(amount->text(), QStringLiteral("25,800"));
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].kind, Kind::SaveFile);

    // Mended by the user's choice: the field shows it and the frame goes.
    dialogs::testing::PushChoice(0);
    out = PrintOne();
    EXPECT_EQ(PdfPages(out), 1);
    EXPECT_EQ(amount->text(), QStringLiteral("25800"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return amount->styleSheet().isEmpty(); }));
    EXPECT_TRUE(Find<QLabel>(*window_, "SlipProblems")->text().isEmpty());
}

// Problems without a correction to offer are listed in one question whose default is not to
// print, for one slip and for copies alike; a correction offered and declined is not listed.
TEST_F(PrintChecksTest, OtherProblemsAreListedInOneQuestionBeforePrinting) {
    // Every case prints the same slip: unrecorded, the guard against paying twice stays quiet.
    Find<QAction>(*window_, "Mrecordhistory")->setChecked(false);
    Find<QCheckBox>(*window_, "CheckBox1")->setChecked(true);
    Find<QLineEdit>(*window_, "Ekouza3")->setText(QStringLiteral("12a4"));
    Find<QLineEdit>(*window_, "SEkingaku")->setText(QStringLiteral("25,800"));
    const struct {
        const char* what;
        const char* action;
        bool print;
        int pages;
    } cases[] = {
        {"one slip, not printed", "Print1", false, 0},
        {"one slip, printed", "Print1", true, 1},
        {"copies, printed", "Printall", true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString out = FilePath(QStringLiteral("listed-%1.pdf").arg(++printed_));
        if (QByteArray(c.action) == "Printall") {
            dialogs::testing::PushText(QStringLiteral("3"));
        }
        dialogs::testing::PushChoice(1);  // the amount as it is
        dialogs::testing::PushAnswer(c.print);
        dialogs::testing::PushFileName(out);
        Find<QAction>(*window_, c.action)->trigger();
        auto shown = Shown();
        dialogs::testing::Install();
        std::erase_if(shown, [](const auto& s) { return s.kind == Kind::Text; });
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[0].kind, Kind::Choice);
        EXPECT_EQ(shown[1].kind, Kind::Question);
        EXPECT_TRUE(shown[1].text.contains(QStringLiteral("口座番号（右）: ")))
            << shown[1].text.toStdString();
        EXPECT_FALSE(shown[1].text.contains(QStringLiteral("金額"))) << shown[1].text.toStdString();
        EXPECT_EQ(shown.size(), c.print ? 3u : 2u);
        EXPECT_EQ(QFile::exists(out), c.print);
        if (c.print) {
            EXPECT_EQ(PdfPages(out), c.pages);
        }
    }
}

// A blank page and an amount with no payee are asked about first and not printed by default;
// an amount from a document with
// more digits than its boxes (typing cannot enter one) would print another amount: it is
// refused, whatever the user would answer.
TEST_F(PrintChecksTest, ASlipThatWouldPrintWrongIsNotPrintedWithoutAsking) {
    const struct {
        const char* what;
        std::function<void(SlipRecord&)> change;
        const char* named;  // in the message and the status bar
        Kind shownAs;
    } cases[] = {
        {"nothing to print",
         [](SlipRecord& slip) {
             slip.CheckBox1 = slip.CheckBox2 = slip.CheckBox3 = slip.CheckBox4 = false;
             slip.CheckBox5 = slip.SBhikae = false;
         },
         "用紙: ", Kind::Question},
        // As a new document prints the amount alone when the payee was typed but not ticked.
        {"an amount without a payee",
         [](SlipRecord& slip) { slip.CheckBox1 = slip.CheckBox4 = false; },
         "用紙: 振替先も受取人も印刷されません", Kind::Question},
        {"11 digits in 10 boxes", [](SlipRecord& slip) { slip.SEkingaku = "12345678901"; },
         "金額: 10 桁の枠に 11 桁あります", Kind::Error},
    };
    const SlipRecord start = window_->CurrentSlip();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SlipRecord slip = start;
        c.change(slip);
        window_->ApplySlip(slip);
        window_->ShowScreenPreview();
        const QString named = QString::fromUtf8(c.named);
        EXPECT_TRUE(Find<QLabel>(*window_, "SlipProblems")->text().startsWith(named));
        if (c.shownAs == Kind::Error) {
            dialogs::testing::PushAnswer(true);  // a question would print with this answer
        }
        const QString out = PrintOne();  // a question's default: no
        EXPECT_FALSE(QFile::exists(out));
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].kind, c.shownAs);
        EXPECT_TRUE(shown_[0].text.contains(named)) << shown_[0].text.toStdString();
        window_->ApplySlip(start);
    }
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
