#pragma once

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

// Converts slip positions to device pixels of one printer with the whole-print offsets in force.
class PrintGeometry {
  public:
    PrintGeometry(const PrinterMetrics& metrics, int leftRightOffset, int topBottomOffset)
        : metrics_(metrics), leftRightOffset_(leftRightOffset), topBottomOffset_(topBottomOffset) {}

    const PrinterMetrics& metrics() const { return metrics_; }
    int leftRightOffset() const { return leftRightOffset_; }
    int topBottomOffset() const { return topBottomOffset_; }

    int ToDeviceX(int p) const;
    int ToDeviceY(int p) const;

    // Where a digit drawn in the canvas's current font starts so that it is centred in box n.
    int DigitBoxX(int n, Canvas& canvas) const;

    // The same with the width of "0" in device pixels given.
    static int DigitBoxXForZeroWidth(int n, int zeroWidth, int dpiX);

  private:
    PrinterMetrics metrics_;
    int leftRightOffset_;
    int topBottomOffset_;
};

}  // namespace zelvora
