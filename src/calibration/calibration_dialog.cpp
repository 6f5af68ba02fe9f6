/*
 * Lets the user enter measured distances and shows the resulting printer settings as they type.
 * Box values are turned into tenths of a millimetre by Measurement and passed to Calibrate
 * together with current_, which stays unchanged while the dialog is open. ShowResult and Apply
 * both take this path, so the preview and the accepted result agree. Only Apply fills accepted_,
 * and cancelling leaves it empty.
 */
#include "calibration/calibration_dialog.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "widgets/dialog_seams.h"

namespace zelvora {

namespace {

// The box has no parent here; the form layout it is added to gives it one, and with it an owner.
// The range must be set before the value, since a spin box clamps to its range and the default
// maximum, about 100, would cut 200.0 short.
QDoubleSpinBox* MillimetreBox(const char* name, double minimum, double maximum, double value) {
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(1);
    box->setSingleStep(0.1);
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setSuffix(QStringLiteral(" mm"));
    box->setAlignment(Qt::AlignRight);
    return box;
}

// A decimal such as 199.7 has no exact binary form, so the product may fall just below 1997;
// truncating would then lose a tenth, and rounding does not.
int Tenths(const QDoubleSpinBox* box) {
    return static_cast<int>(std::lround(box->value() * 10.0));
}

}  // namespace

CalibrationDialog::CalibrationDialog(const PrinterCalibration& current, const QString& printerName,
                                     QWidget* parent)
    : QDialog(parent), current_(current) {
    setObjectName(QStringLiteral("CalibrationDialog"));
    setWindowTitle(QStringLiteral("位置合わせ"));
    auto* layout = new QVBoxLayout(this);

    auto* intro =
        new QLabel(QStringLiteral("「%1」で印刷した位置合わせ用紙の十字の中心どうしの間隔を、定規で"
                                  "0.1 mm まで測って入力してください。")
                       .arg(printerName));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* distances = new QGroupBox(QStringLiteral("十字の間隔"));
    auto* distanceForm = new QFormLayout(distances);
    // The boxes start at the nominal spacing (2000 tenths give 200.0 mm), so an untouched dialog
    // leaves the scales as they are.
    SEmeasureX = MillimetreBox("SEmeasureX", 0.0, 999.9, kCrossSpacingX / 10.0);
    SEmeasureY = MillimetreBox("SEmeasureY", 0.0, 999.9, kCrossSpacingY / 10.0);
    distanceForm->addRow(QStringLiteral("横（200.0 mm の十字）"), SEmeasureX);
    distanceForm->addRow(QStringLiteral("縦（100.0 mm の十字）"), SEmeasureY);
    layout->addWidget(distances);

    auto* corner = new QGroupBox(QStringLiteral("用紙の角の位置（任意）"));
    auto* cornerLayout = new QVBoxLayout(corner);
    auto* cornerHint = new QLabel(
        QStringLiteral("位置合わせ用紙に実際の用紙を重ね、用紙の左端と上端が角の目盛りのどこに"
                       "あるかを読んでください（右・下が正、左・上は－）。"));
    cornerHint->setWordWrap(true);
    cornerLayout->addWidget(cornerHint);
    auto* cornerForm = new QFormLayout;
    SEcornerRight = MillimetreBox("SEcornerRight", -99.9, 99.9, 0.0);
    SEcornerDown = MillimetreBox("SEcornerDown", -99.9, 99.9, 0.0);
    cornerForm->addRow(QStringLiteral("右へ"), SEcornerRight);
    cornerForm->addRow(QStringLiteral("下へ"), SEcornerDown);
    cornerLayout->addLayout(cornerForm);
    layout->addWidget(corner);

    Lresult = new QLabel;
    Lresult->setObjectName(QStringLiteral("Lresult"));
    Lresult->setWordWrap(true);
    // Keeps the line breaks of the result and shows its text literally, not as markup.
    Lresult->setTextFormat(Qt::PlainText);
    layout->addWidget(Lresult);

    auto* apply = new QPushButton(QStringLiteral("適用"));
    apply->setObjectName(QStringLiteral("BtnApply"));
    apply->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // Connected only now, when the boxes have their starting values and Lresult exists, since
    // ShowResult uses them all.
    for (QDoubleSpinBox* box : {SEmeasureX, SEmeasureY, SEcornerRight, SEcornerDown}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &CalibrationDialog::ShowResult);
    }
    connect(apply, &QPushButton::clicked, this, &CalibrationDialog::Apply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // No box has signalled a change yet, so the first preview has to be asked for.
    ShowResult();
}

CalibrationMeasurement CalibrationDialog::Measurement() const {
    // The order must match the fields of CalibrationMeasurement: all four are plain integers, so a
    // swap would compile unnoticed.
    return {Tenths(SEmeasureX), Tenths(SEmeasureY), Tenths(SEcornerRight), Tenths(SEcornerDown)};
}

void CalibrationDialog::ShowResult() {
    const CalibrationResult result = Calibrate(current_, Measurement());
    if (!result.calibration) {
        Lresult->setStyleSheet(QStringLiteral("color: red"));
        Lresult->setText(result.problem);
        return;
    }
    const PrinterCalibration& next = *result.calibration;
    // Removes the red that an earlier refused measurement may have left.
    Lresult->setStyleSheet(QString());
    // The four percentages fill %1 to %4 in one call. Each later arg takes the lowest number still
    // open, so the shifts must follow in the order %5 to %8.
    Lresult->setText(QStringLiteral("適用すると:\n横の倍率 %1 % → %2 %\n縦の倍率 %3 % → %4 %\n"
                                    "右へ %5 → %6（×0.1mm）\n下へ %7 → %8（×0.1mm）")
                         .arg(PercentText(current_.scale.x), PercentText(next.scale.x),
                              PercentText(current_.scale.y), PercentText(next.scale.y))
                         .arg(current_.leftRight)
                         .arg(next.leftRight)
                         .arg(current_.topBottom)
                         .arg(next.topBottom));
}

// The button stays enabled while the preview shows a refusal, so the result is checked again here;
// on a refusal accept is not called and the user can correct the boxes.
void CalibrationDialog::Apply() {
    const CalibrationResult result = Calibrate(current_, Measurement());
    if (!result.calibration) {
        dialogs::ShowError(this, result.problem);
        return;
    }
    // Set before accept, which closes the dialog and signals its end, so that whoever reacts to
    // that finds the result in place.
    accepted_ = result.calibration;
    accept();
}

}  // namespace zelvora
