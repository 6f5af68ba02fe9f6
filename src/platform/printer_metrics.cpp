/*
 * Describes a page in device pixels, either measured from a QPrinter or built from fixed A4
 * values, so that callers can treat both alike.
 */
#include "platform/printer_metrics.h"

#include <QPageSize>
#include <QPrinter>
#include <cmath>

namespace zelvora {

PrinterMetrics MetricsOf(const QPrinter& printer) {
    PrinterMetrics metrics;
    metrics.dpiX = printer.logicalDpiX();
    metrics.dpiY = printer.logicalDpiY();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    // Device coordinate 0 lies at the printable area's origin.
    metrics.physX = static_cast<int>(std::lround(page.left() - paper.left()));
    // Only the difference between the two rectangles counts, whichever of them starts at 0: a
    // paper top of -100 and a page top of 0 give 100.
    metrics.physY = static_cast<int>(std::lround(page.top() - paper.top()));
    metrics.pageWidth = static_cast<int>(std::lround(page.width()));
    metrics.pageHeight = static_cast<int>(std::lround(page.height()));
    metrics.physicalWidth = static_cast<int>(std::lround(paper.width()));
    metrics.physicalHeight = static_cast<int>(std::lround(paper.height()));
    metrics.paperSize = printer.pageLayout().pageSize().id();
    metrics.paperCode = printer.pageLayout().pageSize().windowsId();
    return metrics;
}

PrinterMetrics PdfPrinterMetrics() {
    constexpr int kResolution = 1200;
    const QSize a4 = QPageSize(QPageSize::A4).sizePixels(kResolution);
    PrinterMetrics metrics;
    metrics.dpiX = kResolution;
    metrics.dpiY = kResolution;
    // The printable area equals the whole paper, which agrees with physX and physY staying at
    // their default of 0.
    metrics.pageWidth = metrics.physicalWidth = a4.width();
    metrics.pageHeight = metrics.physicalHeight = a4.height();
    metrics.paperSize = QPageSize::A4;
    metrics.paperCode = QPageSize(QPageSize::A4).windowsId();
    return metrics;
}

}  // namespace zelvora
