#pragma once

#include <QRect>
#include <QString>

#include "platform/printer_metrics.h"

namespace zelvora {

inline constexpr int MinZoomScale = 25;
inline constexpr int MaxZoomScale = 200;
inline constexpr int DefaultZoomText = 50;  // the zoom box's value for a text that is no number

// The printer's sheet and its printable area in screen pixels at one zoom.
struct PageMeasures {
    int sheetWidth = 0;
    int sheetHeight = 0;
    int leftOffset = 0;  // printable area within the sheet
    int topOffset = 0;
    int printableWidth = 0;
    int printableHeight = 0;

    bool operator==(const PageMeasures&) const = default;
};

// Scales the printer's sheet (device pixels at its own resolutions) to a screen of screenDpi
// pixels per inch at zoomScale per cent, rounding halves to even. A resolution below 1 is taken
// from the other axis, and both from the screen when neither is usable.
PageMeasures MeasurePage(const PrinterMetrics& printer, int screenDpi, int zoomScale);

// The zoom after asking for requested: requested when it lies within 25 to 200, else current.
int ZoomScaleAfter(int current, int requested);

// The zoom box's text as a zoom: its integer value, 50 when it is not an integer.
int ZoomFromText(const QString& text);

}  // namespace zelvora
