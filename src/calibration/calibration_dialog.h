#pragma once

#include <QDialog>
#include <optional>

#include "calibration/printer_calibration.h"

class QDoubleSpinBox;
class QLabel;

namespace zelvora {

// "位置合わせ": asks what the user measured on the alignment sheet, shows the scales and shift
// that follow before anything changes, and gives them back when "適用" is pressed. Results out
// of range are refused with a message and the dialog stays open.
class CalibrationDialog : public QDialog {
    Q_OBJECT
  public:
    CalibrationDialog(const PrinterCalibration& current, const QString& printerName,
                      QWidget* parent = nullptr);

    // What "適用" accepted; nothing before that.
    const std::optional<PrinterCalibration>& Accepted() const { return accepted_; }

  private:
    CalibrationMeasurement Measurement() const;
    void ShowResult();
    void Apply();

    PrinterCalibration current_;
    std::optional<PrinterCalibration> accepted_;
    QDoubleSpinBox* SEmeasureX = nullptr;
    QDoubleSpinBox* SEmeasureY = nullptr;
    QDoubleSpinBox* SEcornerRight = nullptr;
    QDoubleSpinBox* SEcornerDown = nullptr;
    QLabel* Lresult = nullptr;
};

}  // namespace zelvora
