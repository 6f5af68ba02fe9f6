#include "calibration/calibration_sheet.h"

#include <QColor>

#include "calibration/printer_calibration.h"
#include "platform/canvas.h"
#include "render/blank_form.h"

namespace zelvora {

static_assert(kRightCross.x - kLeftCross.x == kCrossSpacingX);
static_assert(kBottomCross.y - kTopCross.y == kCrossSpacingY);

namespace {

constexpr int kCrossArm = 60;     // 6 mm each way from the centre
constexpr int kCentreBox = 10;    // a 2 mm square round the centre helps the eye find it
constexpr int kScaleReach = 100;  // the corner scales run 10 mm either side of the corner
constexpr int kScaleRow = 150;    // 15 mm from the corner, where most printers can print

// Draws in 0.1 mm.
class Sheet {
  public:
    Sheet(const PrintGeometry& geometry, Canvas& canvas) : geometry_(geometry), canvas_(canvas) {}

    void Line(int x1, int y1, int x2, int y2) {
        canvas_.Line(geometry_.ToDeviceX(x1), geometry_.ToDeviceY(y1), geometry_.ToDeviceX(x2),
                     geometry_.ToDeviceY(y2));
    }
    void Cross(CrossCentre c) {
        Line(c.x - kCrossArm, c.y, c.x + kCrossArm, c.y);
        Line(c.x, c.y - kCrossArm, c.x, c.y + kCrossArm);
        canvas_.Rectangle(
            geometry_.ToDeviceX(c.x - kCentreBox), geometry_.ToDeviceY(c.y - kCentreBox),
            geometry_.ToDeviceX(c.x + kCentreBox), geometry_.ToDeviceY(c.y + kCentreBox));
    }
    // Whether x (y) lands inside the printable area: nothing drawn off it shows.
    bool Printable(int x, int y) const {
        return geometry_.ToDeviceX(x) >= 0 && geometry_.ToDeviceY(y) >= 0;
    }
    void Text(int x, int y, const QString& text) {
        canvas_.TextOut(geometry_.ToDeviceX(x), geometry_.ToDeviceY(y), text);
    }
    // Text centred on x with its bottom at y, measured in the font in force.
    void TextAbove(int x, int y, const QString& text) {
        const QSize size = canvas_.TextExtent(text);
        canvas_.TextOut(geometry_.ToDeviceX(x) - size.width() / 2,
                        geometry_.ToDeviceY(y) - size.height(), text);
    }

  private:
    const PrintGeometry& geometry_;
    Canvas& canvas_;
};

QString Signed(int millimetres) {
    return millimetres > 0 ? QStringLiteral("+%1").arg(millimetres) : QString::number(millimetres);
}

// Ticks every 0.5 mm, longer every millimetre and longest every 5 mm, numbered there; each
// scale starts at its first tick inside the printable area, not at the paper's edge.
void CornerScales(Sheet& sheet) {
    int across = -kScaleReach;  // the first tick of the scale read against the left edge
    while (across < kScaleReach && !sheet.Printable(across, kScaleRow)) {
        across += 5;
    }
    int down = -kScaleReach;  // and of the one read against the top edge
    while (down < kScaleReach && !sheet.Printable(kScaleRow, down)) {
        down += 5;
    }
    for (int at = -kScaleReach; at <= kScaleReach; at += 5) {
        const int length = at % 50 == 0 ? 40 : (at % 10 == 0 ? 25 : 12);
        if (at >= across) {
            sheet.Line(at, kScaleRow, at, kScaleRow + length);  // read against the left edge
            if (at % 50 == 0) {
                sheet.Text(at + 3, kScaleRow + 45, Signed(at / 10));
            }
        }
        if (at >= down) {
            sheet.Line(kScaleRow, at, kScaleRow + length, at);  // and against the top edge
            if (at % 50 == 0) {
                sheet.Text(kScaleRow + 45, at - 12, Signed(at / 10));
            }
        }
    }
    sheet.Line(across, kScaleRow, kScaleReach, kScaleRow);
    sheet.Line(kScaleRow, down, kScaleRow, kScaleReach);
    // The corner mark itself.
    sheet.Line(0, 0, 80, 0);
    sheet.Line(0, 0, 0, 80);
}

}  // namespace

void DrawCalibrationSheet(const PrintGeometry& geometry, Canvas& canvas,
                          const QString& printerName) {
    DrawBlankForm(geometry, canvas);

    canvas.SetPenColor(QColor(0, 0, 0));
    canvas.SetClearBrush();
    canvas.SetFont(QString(), 8);
    Sheet sheet(geometry, canvas);

    sheet.Cross(kLeftCross);
    sheet.Cross(kRightCross);
    sheet.Line(kLeftCross.x + kCrossArm + 20, kLeftCross.y, kRightCross.x - kCrossArm - 20,
               kLeftCross.y);
    sheet.Text((kLeftCross.x + kRightCross.x) / 2 - 80, kLeftCross.y - 45,
               QStringLiteral("200.0 mm"));

    sheet.Cross(kTopCross);
    sheet.Cross(kBottomCross);
    sheet.Line(kTopCross.x, kTopCross.y + kCrossArm + 20, kTopCross.x,
               kBottomCross.y - kCrossArm - 20);
    // Above the upper crosshair: beside the line the form's outline leaves no room for it.
    sheet.TextAbove(kTopCross.x, kTopCross.y - kCrossArm - 15, QStringLiteral("100.0 mm"));

    CornerScales(sheet);

    const PrintScale& scale = geometry.scale();
    sheet.Text(300, 30, QStringLiteral("位置合わせ用紙　%1").arg(printerName));
    sheet.Text(300, 70,
               QStringLiteral("横 %1 %　縦 %2 %　右へ %3　下へ %4（×0.1mm）")
                   .arg(PercentText(scale.x), PercentText(scale.y))
                   .arg(geometry.leftRightOffset())
                   .arg(geometry.topBottomOffset()));
}

}  // namespace zelvora
