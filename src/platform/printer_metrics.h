#pragma once

class QPrinter;

namespace zelvora {

// What the slip geometry needs to know of a printer, in its device pixels.
struct PrinterMetrics {
    int dpiX = 600;
    int dpiY = 600;
    int physX = 0;          // paper edge to printable area, horizontally
    int physY = 0;          // and vertically
    int pageWidth = 0;      // printable width
    int pageHeight = 0;     // printable height
    int physicalWidth = 0;  // whole paper
    int physicalHeight = 0;
    int paperSize = 0;  // QPageSize::PageSizeId of the paper
    int paperCode = 0;  // the paper's Windows paper-size number (QPageSize::windowsId), 0 if none

    bool operator==(const PrinterMetrics&) const = default;
};

PrinterMetrics MetricsOf(const QPrinter& printer);

// The built-in PDF printer: 1200 pixels per inch, A4, no margins.
PrinterMetrics PdfPrinterMetrics();

}  // namespace zelvora
