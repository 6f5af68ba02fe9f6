// The main window's print, calibration and registered books commands.
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>

#include "app/main_window.h"
#include "app/print_request.h"
#include "app/slip_form.h"
#include "calibration/calibration_dialog.h"
#include "preview/paper_preview_window.h"
#include "registered/book_store.h"
#include "registered/payers_dialog.h"
#include "registered/subscribers_dialog.h"
#include "render/app_printer.h"
#include "render/printer_pages.h"
#include "settings/state_file.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

namespace {

// The books where this run's settings keep them, as the history's dialog has left them; settings
// outlive the dialog.
BookOpener BooksOf(const QString& statePath, const HistorySettings& settings) {
    return [statePath, &settings](const BookLayout& layout) {
        return OpenBook(layout, statePath, settings);
    };
}

}  // namespace

// Each command passes its work as a lambda to dialogs::Guarded. Printing and calibration go
// through printRequest_, the registered books work on the form through links taken from slipForm_,
// and the dialogs live on the stack for the length of one command. A printer chosen in
// SetUpPrinter flows on to printerNameItem_ and then to the calibration, also when it is called
// from the paper preview.
void MainWindow::PrintOneSlip() {
    dialogs::Guarded(this, [this] {
        Printer().printer().setDocName(PrintJobTitle(CurrentSlip()));
        printRequest_->PrintCopies(1);
    });
}

void MainWindow::PrintSeveralSlips() {
    dialogs::Guarded(this, [this] {
        const std::optional<QString> typed =
            dialogs::AskText(this, QStringLiteral("複数枚印刷"), QStringLiteral("枚数"));
        // No value ends the command without a message; an empty text is still a value and fails
        // the number test below.
        if (!typed) {
            return;
        }
        bool isNumber = false;
        // The converted number is thrown away, as only its form is tested: " 3 " passes, "2.5" and
        // "abc" do not. CopyCount then works from the text as typed.
        typed->trimmed().toInt(&isNumber);
        if (!isNumber) {
            dialogs::ShowError(this, QStringLiteral("枚数「%1」は数ではありません。\n"
                                                    "印刷する枚数を半角数字で入力してください。")
                                         .arg(*typed));
            return;
        }
        // The job keeps the title of the last single print.
        printRequest_->PrintCopies(CopyCount(*typed));
    });
}

void MainWindow::SetUpPrinter() {
    dialogs::Guarded(this, [this] {
        QPrintDialog dialog(&Printer().printer(), this);
        dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
        dialog.setOptions(QAbstractPrintDialog::PrintToFile |
                          QAbstractPrintDialog::PrintShowPageSize);
        // Setting up only: the dialog's accept button must not promise a print.
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            // Either lookup can come back null, since the dialog's inner widgets depend on the
            // platform; the button then keeps its caption.
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) {
                ok->setText(QStringLiteral("OK"));
            }
        }
        if (dialogs::ExecModal(dialog) == QDialog::Accepted) {
            Printer().AdoptDialogChoice();
        }
        // Runs after a cancel too, so the name shown and the calibration follow the selected
        // printer however the dialog was closed.
        printerNameItem_->setText(Printer().SelectedName());
        TakePrinterCalibration();
    });
}

void MainWindow::OpenPaperPreview() {
    dialogs::Guarded(this, [this] {
        PaperPreviewWindow window(printRequest_->PaperPreview([this] { SetUpPrinter(); }), this);
        // Errors of the window's own buttons show over it.
        window.SetErrorDisplay(
            [&window](const QString& text) { dialogs::ShowError(&window, text); });
        window.ShowPrinterName();
        window.RedrawPage();
        dialogs::ExecModal(window);
    });
}

void MainWindow::CalibratePrinter() {
    dialogs::Guarded(this, [this] {
        CalibrationDialog dialog(CurrentCalibration(), printRequest_->PrinterName(), this);
        // Both conditions are needed: the dialog was confirmed, and it holds a calibration to
        // dereference. Otherwise the one in use stays.
        if (dialogs::ExecModal(dialog) == QDialog::Accepted && dialog.Accepted()) {
            printRequest_->ApplyCalibration(*dialog.Accepted());
        }
    });
}

PrinterCalibration MainWindow::CurrentCalibration() const {
    return printRequest_->InForce();
}

void MainWindow::TakeStartupCalibration() {
    // The printer's own shift coming into force at start is no change the user made: closing
    // must not ask to save it.
    const bool clean = !IsSlipChanged();
    // The clean state has to be read before this call, which can alter the slip. MarkClean then
    // takes the altered slip as the clean one; edits already pending skip it and still count as
    // changes.
    printRequest_->TakeStartupCalibration();
    if (clean) {
        MarkClean(documentPath_);
    }
}

void MainWindow::OpenRegisteredPayers() {
    dialogs::Guarded(this, [&] {
        PayersDialog dialog(BooksOf(StatePath(), stateFile_->History()), slipForm_->PayerLink(),
                            this);
        dialogs::ExecModal(dialog);
    });
}

void MainWindow::OpenRegisteredSubscribers() {
    dialogs::Guarded(this, [&] {
        SubscribersDialog dialog(BooksOf(StatePath(), stateFile_->History()),
                                 slipForm_->SubscriberLink(), this);
        dialogs::ExecModal(dialog);
    });
}

void MainWindow::TakePrinterCalibration() {
    printRequest_->TakePrinterCalibration();
}

}  // namespace zelvora
