// The main window's side of calibration: the scale fields, the alignment sheet, the "位置合わせ"
// dialog, and the shift and scale kept for each printer.
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "app/main_window.h"
#include "calibration/calibration_dialog.h"
#include "calibration/calibration_sheet.h"
#include "calibration/printer_calibration.h"
#include "render/app_printer.h"
#include "render/print_job.h"
#include "widgets/dialog_seams.h"
#include "widgets/field_widgets.h"

namespace zelvora {

namespace {

QDoubleSpinBox* PercentBox(const char* name) {
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(2);
    box->setSingleStep(0.01);
    box->setRange(PrintScale::Min / 100.0, PrintScale::Max / 100.0);
    box->setValue(PrintScale::Unity / 100.0);
    box->setSuffix(QStringLiteral(" %"));
    box->setAlignment(Qt::AlignRight);
    box->setAccelerated(true);
    return box;
}

int Hundredths(const QDoubleSpinBox* box) {
    return static_cast<int>(std::lround(box->value() * 100.0));
}

}  // namespace

QWidget* MainWindow::BuildScaleGroup() {
    auto* group = new QGroupBox(QStringLiteral("倍率補正（プリンタごとに記憶）"));
    auto* grid = new QGridLayout(group);
    SEscaleX = PercentBox("SEscaleX");
    SEscaleY = PercentBox("SEscaleY");
    auto* calibrate = new QPushButton(QStringLiteral("位置合わせ(&C)..."));
    calibrate->setObjectName(QStringLiteral("BtnCalibrate"));
    connect(calibrate, &QPushButton::clicked, this, &MainWindow::CalibratePrinter);
    grid->addWidget(new QLabel(QStringLiteral("横")), 0, 0);
    grid->addWidget(SEscaleX, 0, 1);
    grid->addWidget(calibrate, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("縦")), 1, 0);
    grid->addWidget(SEscaleY, 1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

void MainWindow::ConnectCalibration() {
    connect(SEleftright, &QLineEdit::textChanged, this, &MainWindow::RememberCalibration);
    connect(SEtopbottom, &QLineEdit::textChanged, this, &MainWindow::RememberCalibration);
    for (QDoubleSpinBox* box : {SEscaleX, SEscaleY}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &MainWindow::TakeScale);
    }
}

QString MainWindow::CurrentPrinterName() const {
    return options_.printerName ? options_.printerName() : printer_->SelectedName();
}

PrinterCalibration MainWindow::CurrentCalibration() const {
    return {leftRightOffset_, topBottomOffset_, scale_};
}

void MainWindow::ApplyCalibration(const PrinterCalibration& calibration) {
    SEleftright->setText(QString::number(calibration.leftRight));
    SEtopbottom->setText(QString::number(calibration.topBottom));
    SEscaleX->setValue(calibration.scale.x / 100.0);
    SEscaleY->setValue(calibration.scale.y / 100.0);
    // Also when the texts did not change and so sent no change signal.
    TakeLeftRightOffset();
    TakeTopBottomOffset();
    TakeScale();
}

void MainWindow::TakeScale() {
    scale_ = PrintScale{Hundredths(SEscaleX), Hundredths(SEscaleY)};
    RememberCalibration();
}

void MainWindow::RememberCalibration() {
    if (rememberCalibration_ && calibrations_) {
        // The shift fields' own handlers may not have run yet for this change.
        TakeLeftRightOffset();
        TakeTopBottomOffset();
        calibrations_->Set(CurrentPrinterName(), CurrentCalibration());
    }
}

void MainWindow::TakePrinterCalibration() {
    const std::optional<PrinterCalibration> stored = calibrations_->Find(CurrentPrinterName());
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
        const PrintGeometry geometry(printer_->Metrics(), leftRightOffset_, topBottomOffset_,
                                     scale_);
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
