#include "render/printer_pages.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <limits>

#include "platform/error.h"
#include "platform/heap_guard.h"
#include "platform/painter_canvas.h"
#include "render/chunked_pdf.h"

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

namespace {

// Draws copies pages on a begun painter; stops early when progress says so.
PrintOutcome DrawPages(QPainter& painter, QPagedPaintDevice& device, int copies,
                       const std::function<void(Canvas&)>& drawPage,
                       const std::function<bool(int)>& progress) {
    PrintOutcome outcome;
    for (int page = 1; page <= copies; ++page) {
        PainterCanvas canvas(painter, device.logicalDpiY());
        drawPage(canvas);
        outcome.pagesPrinted = page;
        if (page == copies) {
            break;
        }
        if (progress && !progress(page)) {
            outcome.cancelled = true;
            break;
        }
        device.newPage();
    }
    return outcome;
}

// A PDF file is written as every other file is: it replaces the old one only when complete,
// and a cancelled or failed job leaves the old one as it was. The page and its resolution are
// the printer's, so the slip lands where it would through the printer's own PDF output; it is
// copied at the slip's exact size, printed at actual size by viewers. Each drawn page is followed
// by repeat - 1 pages that show the same content.
PrintOutcome PrintPdfFile(QPrinter& printer, int copies,
                          const std::function<void(Canvas&)>& drawPage,
                          const std::function<bool(int)>& progress, int repeat = 1) {
    PdfSetup setup;
    setup.title = printer.docName();
    setup.creator = printer.creator();
    setup.resolution = printer.resolution();
    setup.layout = printer.pageLayout();
    PrintOutcome outcome;
    WriteChunkedPdf(
        printer.outputFileName(), setup, copies, repeat,
        [&](qint64, QPainter& painter, QPagedPaintDevice& device) {
            PainterCanvas canvas(painter, device.logicalDpiY());
            drawPage(canvas);
        },
        [&](qint64 drawn) {
            outcome.pagesPrinted = static_cast<int>(drawn);
            if (drawn < copies && progress && !progress(outcome.pagesPrinted)) {
                outcome.cancelled = true;
            }
            return !outcome.cancelled;
        });
    return outcome;
}

bool IsPdfFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

}  // namespace

PrintOutcome PrintSlipPages(QPrinter& printer, int copies,
                            const std::function<void(Canvas&)>& drawPage,
                            const std::function<bool(int)>& progress) {
    if (copies < 1) {
        return {};
    }
    if (IsPdfFile(printer)) {
        return PrintPdfFile(printer, copies, drawPage, progress);
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString name =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        throw Error(QStringLiteral("印刷を開始できません（%1）").arg(name));
    }
    PrintOutcome outcome;
    try {
        outcome = DrawPages(painter, printer, copies, drawPage, progress);
    } catch (...) {
        painter.end();  // the pages drawn so far still go to the printer
        throw;
    }
    if (outcome.cancelled) {
        // Stopped by the user: nothing of the job is wanted. A printer that cannot abort prints
        // the pages drawn so far.
        printer.abort();
    }
    painter.end();
    return outcome;
}

PrintOutcome PrintJobPages(QPrinter& printer, const JobPages& pages,
                           const std::function<bool(int, int)>& progress) {
    if (pages.count > std::numeric_limits<int>::max()) {
        throw Error(QStringLiteral("一度に印刷できる枚数を超えています（%1 枚）").arg(pages.count));
    }
    const int total = static_cast<int>(pages.count);
    const HeapReuseGuard heap;
    const int copies = std::max(pages.copies, 1);
    const bool pdf = IsPdfFile(printer);
    if (copies == 1 || total % copies != 0 ||
        !(pdf || (pages.byPrinter && PrinterMakesCopies(printer)))) {
        qint64 page = 0;
        std::function<bool(int)> onPage;
        if (progress) {
            onPage = [&](int done) { return progress(done, total); };
        }
        return PrintSlipPages(
            printer, total, [&](Canvas& canvas) { pages.draw(page++, canvas); }, onPage);
    }
    // Each slip drawn once: its page stands for all its copies.
    qint64 slip = 0;
    const auto drawSlip = [&](Canvas& canvas) { pages.draw(slip++ * copies, canvas); };
    std::function<bool(int)> onSlip;
    if (progress) {
        onSlip = [&](int done) { return progress(done * copies, total); };
    }
    PrintOutcome outcome;
    if (pdf) {
        if (total > 0) {
            outcome = PrintPdfFile(printer, total / copies, drawSlip, onSlip, copies);
        }
    } else {
        // Uncollated: a slip's copies one after another, as the job's pages are. The printer's
        // own settings come back after the job.
        const int copyCount = printer.copyCount();
        const bool collate = printer.collateCopies();
        const auto restore = [&] {
            printer.setCopyCount(copyCount);
            printer.setCollateCopies(collate);
        };
        printer.setCopyCount(copies);
        printer.setCollateCopies(false);
        try {
            outcome = PrintSlipPages(printer, total / copies, drawSlip, onSlip);
        } catch (...) {
            restore();
            throw;
        }
        restore();
    }
    outcome.pagesPrinted *= copies;
    return outcome;
}

bool PrinterMakesCopies(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::NativeFormat && printer.supportsMultipleCopies();
}

QString PrinterCopiesOutput(const QString& printerName) {
    return printerName + QStringLiteral("（部数はプリンタで指定）");
}

}  // namespace zelvora
