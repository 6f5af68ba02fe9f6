// The main window's paper preview command.
#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "main_window_fixture.h"
#include "preview/paper_preview_window.h"
#include "render/app_printer.h"

namespace zelvora {
namespace {

// Runs the paper preview command with a scripted printer and follows two nested dialogs: the
// preview, and the printer setup opened from it. What the preview shows is copied into locals
// while it is open, because the window is gone once the command returns.
TEST_F(MainWindowTest, PaperPreviewShowsTheSlipOnThePrintersSheetAndRunsItsPrinterSetup) {
    MainWindowOptions options;
    options.statePath = StatePath();
    options.screenSize = QSize(1920, 1080);
    PrinterMetrics a4 = Printer600();
    // The page equals the whole sheet here, without margins. Together with the paper code these
    // sizes give the "A4 210x297" expected in the status bar.
    a4.physicalWidth = a4.pageWidth = 4960;
    a4.physicalHeight = a4.pageHeight = 7016;
    a4.paperCode = 9;
    options.printerMetrics = a4;
    MainWindow window(options);
    Shown();

    QAction* command = Find<QAction>(window, "Mprintpaperrev");
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isEnabled());

    QPointer<QDialog> preview;
    QString printerButton;
    QString paper;
    int pages = 0;
    dialogs::testing::PushModalAction([&](QDialog& dialog) {
        preview = &dialog;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("TForm5"));
        printerButton = Find<QPushButton>(dialog, "Button2")->text();
        paper = Find<QLabel>(dialog, "StatusBar1Panel0")->text();
        if (auto* form = qobject_cast<PaperPreviewWindow*>(&dialog)) {
            pages = form->Preview().PageCount();
        }
        // The printer setup of the main window, cancelled.
        Find<QPushButton>(dialog, "Button2")->click();
        return static_cast<int>(QDialog::Rejected);
    });
    // Must be queued second: the first action goes to the preview, and its button click opens the
    // setup dialog that uses this one.
    dialogs::testing::PushModalAction([](QDialog&) { return QDialog::Rejected; });
    command->trigger();

    EXPECT_EQ(printerButton, window.Printer().SelectedName());
    EXPECT_EQ(paper, QStringLiteral("A4 210x297"));
    EXPECT_EQ(pages, 1);
    // QPointer becomes null when its object is destroyed.
    EXPECT_TRUE(preview.isNull()) << "the window is released when it closes";
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("印刷用紙プレビュー"));
    EXPECT_EQ(shown[1].text, QStringLiteral("プリンタの設定"));
}

}  // namespace
}  // namespace zelvora
