#include "render/print_job.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "platform/error.h"
#include "platform/painter_canvas.h"

namespace zelvora {

QString PrintJobTitle(const SlipRecord& slip) {
    return QStringLiteral("Zelvora_") + (slip.Ekanyu.isEmpty() ? QString() : slip.Ekanyu.first());
}

int CopyCount(const QString& text) {
    return IntegerOr(text, 0);
}

// value = trunc((trunc((page + phys - rightEdge) / 2) - phys) / dpi * 254), with the slip's
// right edge measured without any shift, so that a second use changes nothing.
static int CentredOffset(int rightEdge, int pageSize, int phys, int dpi) {
    const int shift = (pageSize + phys - rightEdge) / 2;  // integer division truncates
    const long double value = (static_cast<long double>(shift) - phys) / dpi * 254.0L;
    return static_cast<int>(std::trunc(value));
}

int CentredLeftRightOffset(const PrintGeometry& geometry) {
    const PrinterMetrics& m = geometry.metrics();
    const PrintGeometry unshifted(m, 0, 0);
    return CentredOffset(unshifted.ToDeviceX(FormWidth), m.pageWidth, m.physX, m.dpiX);
}

int CentredTopBottomOffset(const PrintGeometry& geometry) {
    const PrinterMetrics& m = geometry.metrics();
    const PrintGeometry unshifted(m, 0, 0);
    return CentredOffset(unshifted.ToDeviceY(FormHeight), m.pageHeight, m.physY, m.dpiY);
}

PrintOutcome PrintSlipPages(QPrinter& printer, int copies,
                            const std::function<void(Canvas&)>& drawPage,
                            const std::function<bool(int)>& progress) {
    PrintOutcome outcome;
    if (copies < 1) {
        return outcome;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString name =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        throw Error(QStringLiteral("印刷を開始できません（%1）").arg(name));
    }
    try {
        for (int page = 1; page <= copies; ++page) {
            PainterCanvas canvas(painter, printer.logicalDpiY());
            drawPage(canvas);
            outcome.pagesPrinted = page;
            if (page == copies) {
                break;
            }
            if (progress && !progress(page)) {
                outcome.cancelled = true;
                break;
            }
            printer.newPage();
        }
    } catch (...) {
        painter.end();  // the pages drawn so far still go to the printer
        throw;
    }
    if (outcome.cancelled) {
        // Stopped by the user: nothing of the job is wanted. A printer that cannot abort prints
        // the pages drawn so far; a PDF file that looks complete is removed.
        printer.abort();
        painter.end();
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
            QFile::remove(printer.outputFileName());
        }
        return outcome;
    }
    painter.end();
    return outcome;
}

}  // namespace zelvora
