// The main window's print, editing, help and About commands.
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>

#include "app/main_window.h"
#include "app/slip_form.h"
#include "help/about_box.h"
#include "help/help_system.h"
#include "render/app_printer.h"
#include "render/print_job.h"
#include "render/slip_renderer.h"
#include "settings/position_window.h"
#include "widgets/dialog_seams.h"
#include "widgets/edit_commands.h"

namespace zelvora {

namespace {

// A job of more pages than this shows its progress (once it runs longer than a moment).
constexpr int kProgressFromPages = 2;

}  // namespace

QString MainWindow::AskPdfOutputFile() {
    const QString title = printer_->printer().docName();
    dialogs::FileRequest request{
        QStringLiteral("PDFファイルに印刷"), QStringLiteral("PDFファイル (*.pdf);;すべて (*)"),
        QStringLiteral("pdf"), pdfFolder_,
        ProposedFileName(title.isEmpty() ? QStringLiteral("Zelvora") : title,
                         QStringLiteral(".pdf"))};
    const QString path = dialogs::SaveFileName(this, request);
    if (!path.isEmpty()) {
        pdfFolder_ = QFileInfo(path).absolutePath();
    }
    return path;
}

void MainWindow::PrintCopies(int copies) {
    if (copies < 1 || !ConfirmDigitFields() || !ConfirmPageFit()) {
        return;
    }
    if (printer_->IsPdf()) {
        const QString path = AskPdfOutputFile();
        if (path.isEmpty()) {
            return;
        }
        printer_->printer().setOutputFileName(path);
    }
    // The slip as it stands now, on the printer it goes to.
    const SlipRecord slip = CurrentSlip();
    const PrintPositions positions = CurrentPositions();
    const PrintGeometry geometry(printer_->Metrics(), LeftRightOffset(), TopBottomOffset(),
                                 Scale());
    std::optional<int> fittedSize;
    const auto drawPage = [&](Canvas& canvas) {
        fittedSize = DrawSlipData(slip, positions, geometry, canvas);
    };

    std::unique_ptr<QProgressDialog> progress;
    std::function<bool(int)> onPage;
    if (copies >= kProgressFromPages) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("印刷しています..."),
                                                     QStringLiteral("キャンセル"), 0, copies, this);
        progress->setWindowTitle(QStringLiteral("Zelvora"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
        onPage = [&progress](int done) {
            progress->setValue(done);
            return !progress->wasCanceled();
        };
    }
    const auto showFittedSize = [&] {
        if (fittedSize) {
            slipForm_->ShowFittedNameSize(*fittedSize);
        }
    };
    try {
        PrintSlipPages(printer_->printer(), copies, drawPage, onPage);
    } catch (...) {
        showFittedSize();
        throw;
    }
    showFittedSize();
}

void MainWindow::PrintOneSlip() {
    dialogs::Guarded(this, [this] {
        printer_->printer().setDocName(PrintJobTitle(CurrentSlip()));
        PrintCopies(1);
    });
}

void MainWindow::PrintSeveralSlips() {
    dialogs::Guarded(this, [this] {
        const std::optional<QString> typed =
            dialogs::AskText(this, QStringLiteral("複数枚印刷"), QStringLiteral("枚数"));
        if (!typed) {
            return;
        }
        bool isNumber = false;
        typed->trimmed().toInt(&isNumber);
        if (!isNumber) {
            dialogs::ShowError(this, QStringLiteral("枚数「%1」は数ではありません。\n"
                                                    "印刷する枚数を半角数字で入力してください。")
                                         .arg(*typed));
            return;
        }
        // The job keeps the title of the last single print.
        PrintCopies(CopyCount(*typed));
    });
}

void MainWindow::SetUpPrinter() {
    dialogs::Guarded(this, [this] {
        QPrintDialog dialog(&printer_->printer(), this);
        dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
        dialog.setOptions(QAbstractPrintDialog::PrintToFile |
                          QAbstractPrintDialog::PrintShowPageSize);
        // Setting up only: the dialog's accept button must not promise a print.
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) {
                ok->setText(QStringLiteral("OK"));
            }
        }
        if (dialogs::ExecModal(dialog) == QDialog::Accepted) {
            printer_->AdoptDialogChoice();
        }
        Mprintername->setText(printer_->SelectedName());
        TakePrinterCalibration();
    });
}

void MainWindow::CentreLeftRight() {
    slipForm_->SetLeftRightOffset(CentredLeftRightOffset(Geometry()));
}

void MainWindow::CentreTopBottom() {
    slipForm_->SetTopBottomOffset(CentredTopBottomOffset(Geometry()));
}

void MainWindow::UndoEdit() {
    RunEditCommand(EditCommand::Undo);
}

void MainWindow::CutSelection() {
    RunEditCommand(EditCommand::Cut);
}

void MainWindow::CopySelection() {
    RunEditCommand(EditCommand::Copy);
}

void MainWindow::PasteClipboard() {
    RunEditCommand(EditCommand::Paste);
}

void MainWindow::ShowHelpContents() {
    help_->ShowContents();
}

void MainWindow::SearchHelp() {
    help_->ShowSearch();
}

void MainWindow::ShowHowToUseHelp() {
    help_->ShowHowToUse();
}

void MainWindow::ShowAbout() {
    dialogs::Guarded(this, [this] { ShowAboutBox(this); });
}

void MainWindow::OpenMakersHomePage() {
    if (!OpenHomePage()) {
        dialogs::ShowError(this, QStringLiteral("ブラウザを開けませんでした。\n"
                                                "次のアドレスをブラウザで開いてください。\n%1")
                                     .arg(QStringLiteral(ZELVORA_HOMEPAGE_URL)));
    }
}

}  // namespace zelvora
