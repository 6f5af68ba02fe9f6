/*
 * Converts a printer's sheet to screen pixels for the preview and settles which zoom requests and
 * texts count.
 */
#include "preview/page_measures.h"

#include <cmath>

namespace zelvora {

namespace {

// Nearest integer, halves to the even neighbour (the default rounding mode).
int RoundEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

PageMeasures MeasurePage(const PrinterMetrics& printer, int screenDpi, int zoomScale) {
    int dpiX = printer.dpiX;
    int dpiY = printer.dpiY;
    if (dpiX < 1) {
        dpiX = dpiY;
    }
    if (dpiY < 1) {
        dpiX = dpiY = screenDpi;
    }
    PageMeasures page;
    // Reached when screenDpi is no usable substitute either; the all-zero measures avoid a
    // division by zero.
    if (dpiX < 1 || dpiY < 1) {
        return page;
    }
    // At 600 dpi, a 96 dpi screen and zoom 50, the factor is 0.08, so 4960 printer pixels become
    // 396.8, rounded to 397.
    const double sx = static_cast<double>(screenDpi) / dpiX * zoomScale / 100;
    const double sy = static_cast<double>(screenDpi) / dpiY * zoomScale / 100;
    page.sheetWidth = RoundEven(sx * printer.physicalWidth);
    page.leftOffset = RoundEven(sx * printer.physX);
    page.printableWidth = RoundEven(sx * printer.pageWidth);
    page.sheetHeight = RoundEven(sy * printer.physicalHeight);
    page.topOffset = RoundEven(sy * printer.physY);
    page.printableHeight = RoundEven(sy * printer.pageHeight);
    return page;
}

int ZoomScaleAfter(int current, int requested) {
    return requested >= MinZoomScale && requested <= MaxZoomScale ? requested : current;
}

// The range is not checked here: "300" gives 300, which ZoomScaleAfter would refuse, while "60%"
// gives 50.
int ZoomFromText(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : DefaultZoomText;
}

}  // namespace zelvora
