// The main window's side of calibration: the alignment sheet, the "位置合わせ" dialog, and the
// shift and scale kept for each printer.

#include "app/main_window.h"
#include "app/slip_form.h"
#include "calibration/calibration_dialog.h"
#include "calibration/calibration_sheet.h"
#include "calibration/printer_calibration.h"
#include "render/app_printer.h"
#include "render/print_job.h"
#include "settings/state_file.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

void MainWindow::ConnectCalibration() {
    connect(slipForm_, &SlipForm::calibrationEdited, this, &MainWindow::RememberCalibration);
}

QString MainWindow::CurrentPrinterName() const {
    return options_.printerName ? options_.printerName() : printer_->SelectedName();
}

PrinterCalibration MainWindow::CurrentCalibration() const {
    return slipForm_->Calibration();
}

void MainWindow::ApplyCalibration(const PrinterCalibration& calibration) {
    slipForm_->ShowCalibration(calibration);
    // Also when the fields did not change and so sent no change signal.
    RememberCalibration();
}

void MainWindow::RememberCalibration() {
    if (rememberCalibration_) {
        stateFile_->Calibrations().Set(CurrentPrinterName(), CurrentCalibration());
    }
}

void MainWindow::TakePrinterCalibration() {
    const std::optional<PrinterCalibration> stored =
        stateFile_->Calibrations().Find(CurrentPrinterName());
    if (!stored) {
        return;  // a printer without an entry keeps what is in force
    }
    const bool remember = rememberCalibration_;
    rememberCalibration_ = false;
    ApplyCalibration(*stored);
    rememberCalibration_ = remember;
}

void MainWindow::TakeStartupCalibration() {
    if (rememberCalibration_) {
        return;  // taken already
    }
    dialogs::Guarded(this, [this] { TakePrinterCalibration(); });
    // From now on changes are kept for the printer in use.
    rememberCalibration_ = true;
}

void MainWindow::PrintCalibrationSheet() {
    dialogs::Guarded(this, [this] {
        if (printer_->IsPdf()) {
            const QString path = AskPdfOutputFile();
            if (path.isEmpty()) {
                return;
            }
            printer_->printer().setOutputFileName(path);
        }
        const QString title = printer_->printer().docName();
        printer_->printer().setDocName(QStringLiteral("Zelvora_位置合わせ用紙"));
        const PrintGeometry geometry(printer_->Metrics(), LeftRightOffset(), TopBottomOffset(),
                                     Scale());
        const QString name = CurrentPrinterName();
        try {
            PrintSlipPages(printer_->printer(), 1,
                           [&](Canvas& canvas) { DrawCalibrationSheet(geometry, canvas, name); });
        } catch (...) {
            printer_->printer().setDocName(title);
            throw;
        }
        printer_->printer().setDocName(title);
    });
}

void MainWindow::CalibratePrinter() {
    dialogs::Guarded(this, [this] {
        CalibrationDialog dialog(CurrentCalibration(), CurrentPrinterName(), this);
        if (dialogs::ExecModal(dialog) == QDialog::Accepted && dialog.Accepted()) {
            ApplyCalibration(*dialog.Accepted());
        }
    });
}

}  // namespace zelvora
