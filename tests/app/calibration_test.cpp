// Calibration through the main window: the "位置合わせ" dialog, the scale fields, and the shift
// and scale kept for each printer in the start-up state file.
#include <QAction>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "calibration/printer_calibration.h"
#include "main_window_fixture.h"
#include "platform/ini_file.h"
#include "render/app_printer.h"
#include "support/pdf_pages.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

class CalibrationWindowTest : public MainWindowTest {
  protected:
    // A window whose selected printer is whatever printer_ names at the moment.
    std::unique_ptr<MainWindow> StartOn(const QString& printer) {
        printer_ = printer;
        MainWindowOptions options;
        options.statePath = StatePath();
        options.screenSize = QSize(1920, 1080);
        options.printerMetrics = Printer600();
        options.printerName = [this] { return printer_; };
        return std::make_unique<MainWindow>(options);
    }
    void Choose(MainWindow& window, const QString& printer) {
        printer_ = printer;
        window.TakePrinterCalibration();
    }
    static void Shift(MainWindow& window, int leftRight, int topBottom) {
        Find<QLineEdit>(window, "SEleftright")->setText(QString::number(leftRight));
        Find<QLineEdit>(window, "SEtopbottom")->setText(QString::number(topBottom));
    }
    static void Scale(MainWindow& window, double x, double y) {
        Find<QDoubleSpinBox>(window, "SEscaleX")->setValue(x);
        Find<QDoubleSpinBox>(window, "SEscaleY")->setValue(y);
    }
    // The shift and scale in force; the scale fields show its scale.
    static PrinterCalibration InForce(const MainWindow& window) {
        const PrinterCalibration inForce = window.CurrentCalibration();
        EXPECT_EQ(qRound(Find<QDoubleSpinBox>(window, "SEscaleX")->value() * 100), inForce.scale.x);
        EXPECT_EQ(qRound(Find<QDoubleSpinBox>(window, "SEscaleY")->value() * 100), inForce.scale.y);
        return inForce;
    }
    // The document's shift, as its fields show it.
    static std::pair<int, int> DocumentShift(const MainWindow& window) {
        return {Find<QLineEdit>(window, "SEleftright")->text().toInt(),
                Find<QLineEdit>(window, "SEtopbottom")->text().toInt()};
    }
    // Moves the printer's shift by what a sheet measured true but for the form's corner (mm).
    static void MoveThePrintersShift(MainWindow& window, double right, double below) {
        Measure(200.0, 100.0, right, below, "BtnApply");
        Find<QAction>(window, "Mcalibrate")->trigger();
    }
    // The dialog, filled in with what was measured (mm), then "適用" or "キャンセル".
    static void Measure(double across, double down, double right, double below, const char* button,
                        QString* result = nullptr) {
        dialogs::testing::PushModalAction([=](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "位置合わせ");
            Find<QDoubleSpinBox>(dialog, "SEmeasureX")->setValue(across);
            Find<QDoubleSpinBox>(dialog, "SEmeasureY")->setValue(down);
            Find<QDoubleSpinBox>(dialog, "SEcornerRight")->setValue(right);
            Find<QDoubleSpinBox>(dialog, "SEcornerDown")->setValue(below);
            if (result != nullptr) {
                *result = Find<QLabel>(dialog, "Lresult")->text();
            }
            Find<QPushButton>(dialog, button)->click();
            if (dialog.isVisible()) {
                Find<QPushButton>(dialog, "BtnCancel")->click();  // refused: give up
            }
            return dialog.result();
        });
    }

    QString printer_;
};

TEST_F(CalibrationWindowTest, TheDialogShowsThenAppliesWhatTheMeasurementsCallFor) {
    auto window = StartOn(QStringLiteral("Office"));
    Shift(*window, 30, -20);

    // Printed 201.0 and 99.5 mm apart; the form's corner lay 1.5 mm right and 0.5 mm up.
    QString result;
    Measure(201.0, 99.5, 1.5, -0.5, "BtnApply", &result);
    Find<QAction>(*window, "Mcalibrate")->trigger();
    EXPECT_TRUE(result.contains(QStringLiteral("横の倍率 100.00 % → 99.50 %")))
        << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("縦の倍率 100.00 % → 100.50 %")));
    EXPECT_TRUE(result.contains(QStringLiteral("右へ 30 → 45")));
    EXPECT_TRUE(result.contains(QStringLiteral("下へ -20 → -25")));
    EXPECT_EQ(InForce(*window), (PrinterCalibration{45, -25, PrintScale{9950, 10050}}));
    EXPECT_EQ(DocumentShift(*window), std::make_pair(30, -20));  // the printer's moved
    // Everything drawn from now on goes through the new geometry.
    EXPECT_EQ(window->Geometry().ToDeviceX(2405), 5758);  // trunc((2392.975 + 45) / 254 * 600)

    // A second sheet measures true: nothing moves. Cancel changes nothing either.
    Measure(200.0, 100.0, 0, 0, "BtnApply");
    Find<QPushButton>(*window, "BtnCalibrate")->click();
    Measure(190.0, 100.0, 3.0, 0, "BtnCancel");
    Find<QPushButton>(*window, "BtnCalibrate")->click();
    EXPECT_EQ(InForce(*window), (PrinterCalibration{45, -25, PrintScale{9950, 10050}}));
    for (const auto& shownDialog : MainWindowTest::Shown()) {
        EXPECT_EQ(shownDialog.kind, Kind::Modal);  // no message
    }
}

TEST_F(CalibrationWindowTest, OutOfRangeResultsAreRefusedWithAMessage) {
    auto window = StartOn(QStringLiteral("Office"));
    const struct {
        const char* name;
        double across, down;
        const char* message;
    } cases[] = {
        {"across more than 5 % short", 189.9, 100.0, "横の間隔 189.9 mm"},
        {"down more than 5 % long", 200.0, 105.6, "縦の間隔 105.6 mm"},
        {"nothing measured", 200.0, 0.0, "縦の間隔を 0 より大きい値"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString result;
        Measure(c.across, c.down, 0, 0, "BtnApply", &result);
        Find<QAction>(*window, "Mcalibrate")->trigger();
        EXPECT_TRUE(result.contains(QString::fromUtf8(c.message))) << result.toStdString();
        const auto messages = MainWindowTest::Shown();
        ASSERT_EQ(messages.size(), 2u);
        const auto& error = messages[0].kind == Kind::Error ? messages[0] : messages[1];
        EXPECT_EQ(error.kind, Kind::Error);
        EXPECT_TRUE(error.text.contains(QString::fromUtf8(c.message))) << error.text.toStdString();
        EXPECT_EQ(InForce(*window), PrinterCalibration{});
    }
}

TEST_F(CalibrationWindowTest, EachPrinterKeepsItsShiftAndScaleAcrossRuns) {
    {
        auto window = StartOn(QStringLiteral("Office"));
        MoveThePrintersShift(*window, 4.0, -1.0);
        Scale(*window, 100.5, 99.8);

        // A printer without an entry keeps what is in force, then keeps its own changes.
        Choose(*window, QStringLiteral("Home [2F]; =A4"));
        EXPECT_EQ(InForce(*window), (PrinterCalibration{40, -10, PrintScale{10050, 9980}}));
        MoveThePrintersShift(*window, -3.0, 1.0);
        Scale(*window, 100.0, 100.0);

        Choose(*window, QStringLiteral("Office"));
        EXPECT_EQ(InForce(*window), (PrinterCalibration{40, -10, PrintScale{10050, 9980}}));
        Choose(*window, QStringLiteral("Home [2F]; =A4"));
        EXPECT_EQ(InForce(*window), (PrinterCalibration{10, 0, PrintScale{}}));
        EXPECT_EQ(DocumentShift(*window), std::make_pair(0, 0));
        ASSERT_TRUE(CloseLettingChangesGo(*window));
    }
    // The section sits beside the window's own keys; "TabSheet99" holds the document's shift,
    // never a printer's.
    const IniFile ini(StatePath());
    EXPECT_EQ(ini.ReadString("PrinterCalibration", "Office/ScaleX", {}), "100.50");
    EXPECT_EQ(ini.ReadString("PrinterCalibration", "Home%20%5B2F%5D%3B%20%3DA4/SEleftright", {}),
              "10");
    EXPECT_EQ(ini.ReadString("TabSheet99", "SEleftright", {}), "0");

    auto office = StartOn(QStringLiteral("Office"));
    EXPECT_EQ(InForce(*office), (PrinterCalibration{40, -10, PrintScale{10050, 9980}}));
    EXPECT_EQ(office->Geometry().ToDeviceX(2405), 5803);  // trunc((2417.025 + 40) / 254 * 600)
    EXPECT_FALSE(office->isWindowModified());  // the printer's shift is no edit of the slip
    ASSERT_TRUE(office->close());
    auto fresh = StartOn(QStringLiteral("New printer"));
    // A printer never seen has no shift of its own; its scale is 100 %.
    EXPECT_EQ(InForce(*fresh), (PrinterCalibration{0, 0, PrintScale{}}));
}

// The printer's shift corrects the printer and the document's its own slip: printing adds them,
// and neither is ever written into the other, neither by opening a document nor by closing.
TEST_F(CalibrationWindowTest, OpeningADocumentAddsItsShiftToThePrintersAndKeepsBoth) {
    SettingsState document;
    document.slip.SEleftright = -70;
    document.slip.SEtopbottom = 15;
    const QString path = FilePath(QStringLiteral("doc.tvd"));
    SaveSettings(path, document, PrintPositions::FirstStart());
    {
        auto window = StartOn(QStringLiteral("Office"));
        MoveThePrintersShift(*window, 1.5, -0.5);
        Scale(*window, 101.0, 100.0);
        dialogs::testing::PushFileName(path);
        Find<QAction>(*window, "Open1")->trigger();
        EXPECT_EQ(DocumentShift(*window), std::make_pair(-70, 15));
        EXPECT_EQ(InForce(*window), (PrinterCalibration{-55, 10, PrintScale{10100, 10000}}));
        EXPECT_EQ(window->Geometry().ToDeviceX(0),
                  PrintGeometry(Printer600(), -55, 10, PrintScale{10100, 10000}).ToDeviceX(0));

        // Saving the document keeps its own shift, not what is in force.
        Find<QAction>(*window, "Save1")->trigger();
        EXPECT_EQ(IniFile(path).ReadString("TabSheet99", "SEleftright", {}), "-70");
        ASSERT_TRUE(CloseLettingChangesGo(*window));
    }
    EXPECT_EQ(PrinterCalibrationStore(StatePath()).Find(QStringLiteral("Office")),
              (PrinterCalibration{15, -5, PrintScale{10100, 10000}}));

    // The next run starts with the printer's shift and the last document's.
    auto again = StartOn(QStringLiteral("Office"));
    EXPECT_EQ(InForce(*again), (PrinterCalibration{-55, 10, PrintScale{10100, 10000}}));
}

// Without a printer name given, the window asks the print server only once it is on screen.
class CalibrationAtStartTest : public CalibrationWindowTest {
  protected:
    // The selected printer keeps a shift of its own (25, -5) while another keeps none.
    void SetUp() override {
        CalibrationWindowTest::SetUp();
        selected_ = AppPrinter().SelectedName();
        auto window = StartOn(selected_);
        MoveThePrintersShift(*window, 2.5, -0.5);
        ASSERT_TRUE(CloseLettingChangesGo(*window));
        Shown();
    }
    std::unique_ptr<MainWindow> StartOnTheSelectedPrinter() {
        MainWindowOptions options;
        options.statePath = StatePath();
        options.screenSize = QSize(1920, 1080);
        options.printerMetrics = Printer600();
        return std::make_unique<MainWindow>(options);
    }
    static void ShowAndSettle(MainWindow& window) {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);  // the first paint, then what follows it
    }

    QString selected_;
};

TEST_F(CalibrationAtStartTest, TheSelectedPrintersShiftIsInForceOnceTheWindowIsOnScreen) {
    auto window = StartOnTheSelectedPrinter();
    ShowAndSettle(*window);
    EXPECT_EQ(InForce(*window), (PrinterCalibration{25, -5, PrintScale{}}));
    // From then on, changes are kept for it.
    MoveThePrintersShift(*window, 0.5, 0);
    ASSERT_TRUE(CloseLettingChangesGo(*window));
    EXPECT_EQ(PrinterCalibrationStore(StatePath()).Find(selected_),
              (PrinterCalibration{30, -5, PrintScale{}}));
}

TEST_F(CalibrationAtStartTest, ADocumentOpenedAtStartKeepsItsShift) {
    SettingsState document;
    document.slip.SEleftright = -70;
    document.slip.SEtopbottom = 15;
    SaveSettings(FilePath(QStringLiteral("doc.tvd")), document, PrintPositions::FirstStart());

    // As "zelvora doc.tvd" does: the document is opened before the window is first painted.
    auto window = StartOnTheSelectedPrinter();
    window->show();
    window->OpenDocumentFile(FilePath(QStringLiteral("doc.tvd")));
    ShowAndSettle(*window);
    EXPECT_EQ(DocumentShift(*window), std::make_pair(-70, 15));
    EXPECT_EQ(InForce(*window), (PrinterCalibration{-45, 10, PrintScale{}}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(CalibrationWindowTest, TheAlignmentSheetPrintsOnTheSelectedPrinter) {
    auto window = Start();  // no printer installed: the built-in PDF printer
    if (!window->Printer().IsPdf()) {
        GTEST_SKIP() << "a system printer is installed: the sheet would go to paper";
    }
    const QString sheet = FilePath(QStringLiteral("sheet.pdf"));
    dialogs::testing::PushFileName(sheet);
    Find<QAction>(*window, "Mcalibsheet")->trigger();
    EXPECT_EQ(PdfPages(sheet), 1);
    const auto shown = MainWindowTest::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::SaveFile);

    // Cancelling the file dialog prints nothing.
    QFile::remove(sheet);
    dialogs::testing::PushFileName(QString());
    Find<QAction>(*window, "Mcalibsheet")->trigger();
    EXPECT_FALSE(QFile::exists(sheet));
}

}  // namespace
}  // namespace zelvora
