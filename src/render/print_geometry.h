#pragma once

#include <QString>
#include <optional>

#include "platform/printer_metrics.h"

namespace zelvora {

class Canvas;

// Positions are signed counts of 0.1 mm from the slip's top-left corner.
inline constexpr int FormWidth = 2405;
inline constexpr int FormHeight = 1395;
inline constexpr long double DigitPitch = 50.8L;
inline constexpr int DigitLeft = 58;
inline constexpr int UpperBoxTop = 145;
inline constexpr int PayoutLeft = 1402;

// Offset of box k from the left edge of its row: round(k * 50.8).
int DigitOffset(int k);

// How much the whole print is stretched about the form's top-left corner, per axis, in hundredths
// of a per cent (10000 = 100.00 %), to make up for a printer whose feed stretches or shrinks the
// page.
struct PrintScale {
    static constexpr int Unity = 10000;
    static constexpr int Min = 9500;   // 95.00 %
    static constexpr int Max = 10500;  // 105.00 %

    int x = Unity;
    int y = Unity;

    static bool InRange(int hundredths) { return hundredths >= Min && hundredths <= Max; }
    bool operator==(const PrintScale&) const = default;
};

// What makes one printer print right: the whole-print shift (0.1 mm, as `SEleftright` and
// `SEtopbottom`) and the scale.
struct PrinterCalibration {
    static constexpr int MaxShift = 10000;  // the shift fields' range, either way

    int leftRight = 0;
    int topBottom = 0;
    PrintScale scale;

    bool operator==(const PrinterCalibration&) const = default;
};

// "100.00" for 10000: two decimals, always with the point.
QString PercentText(int hundredths);
// "100.5", "１００．５０" (full-width digits too) or "100" to hundredths of a per cent; nothing
// for anything else, including more than two decimals.
std::optional<int> ParsePercent(const QString& text);

// Converts slip positions to device pixels of one printer with the whole-print offsets and the
// scale in force: every position is scaled about the form's corner, then shifted.
class PrintGeometry {
  public:
    PrintGeometry(const PrinterMetrics& metrics, int leftRightOffset, int topBottomOffset,
                  PrintScale scale = {})
        : metrics_(metrics),
          leftRightOffset_(leftRightOffset),
          topBottomOffset_(topBottomOffset),
          scale_(scale) {}

    const PrinterMetrics& metrics() const { return metrics_; }
    int leftRightOffset() const { return leftRightOffset_; }
    int topBottomOffset() const { return topBottomOffset_; }
    const PrintScale& scale() const { return scale_; }

    int ToDeviceX(int p) const;
    int ToDeviceY(int p) const;

    // Where a digit drawn in the canvas's current font starts so that it is centred in box n.
    int DigitBoxX(int n, Canvas& canvas) const;

    // The same with the width of "0" in device pixels given. The digit keeps its size while the
    // boxes scale, so at a horizontal scale other than 100 % (scaleX, hundredths of a per cent)
    // the room beside it is measured in scaled boxes.
    static int DigitBoxXForZeroWidth(int n, int zeroWidth, int dpiX,
                                     int scaleX = PrintScale::Unity);

  private:
    PrinterMetrics metrics_;
    int leftRightOffset_;
    int topBottomOffset_;
    PrintScale scale_;
};

}  // namespace zelvora
