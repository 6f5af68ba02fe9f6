/*
 * Draws slips on pages of the form's own size and writes pages as a PDF. The PDF writer knows
 * nothing of slips: it sets up the document and asks a callback to paint each page. When that
 * callback uses DrawSlipPage, options.dpi must equal pages.dpi, since the one scales the drawing
 * and the other the page.
 */
#include "render/slip_pdf.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "platform/error.h"
#include "platform/heap_guard.h"
#include "platform/painter_canvas.h"
#include "platform/safe_write.h"
#include "render/blank_form.h"
#include "render/slip_renderer.h"

namespace zelvora {

int PagePixels(int tenthsOfMillimetre, int dpi) {
    // An inch is 254 tenths of a millimetre: 1000 tenths at 600 dpi are 2362.2, rounded to 2362.
    return static_cast<int>(std::lround(tenthsOfMillimetre * static_cast<double>(dpi) / 254.0));
}

PrintGeometry SlipPageGeometry(const SlipRecord& slip, int dpi, const PrintScale& scale) {
    PrinterMetrics metrics;
    metrics.dpiX = dpi;
    metrics.dpiY = dpi;
    metrics.pageWidth = PagePixels(FormWidth, dpi);
    metrics.pageHeight = PagePixels(FormHeight, dpi);
    metrics.physicalWidth = metrics.pageWidth;
    metrics.physicalHeight = metrics.pageHeight;
    return SlipGeometry(metrics, slip, scale);
}

void DrawSlipPage(const SlipPageOptions& options, const SlipRecord& slip, QPainter& painter) {
    const int dpi = options.dpi;
    const PrintGeometry geometry = SlipPageGeometry(slip, dpi, options.scale);
    if (options.outline) {
        // The outline's pen, brush and clipping must not carry over to the data.
        painter.save();
        PainterCanvas canvas(painter, dpi);
        DrawBlankForm(geometry, canvas);
        painter.restore();
    }
    PainterCanvas canvas(painter, dpi);
    DrawSlipData(slip, options.positions, geometry, canvas);
}

bool WriteSlipPdf(const SlipPages& pages, const QString& output,
                  const std::function<bool(qint64, qint64)>& progress) {
    const HeapReuseGuard heap;
    return WriteFileSafely(output, [&](QIODevice& device) {
        QPdfWriter writer(&device);
        writer.setResolution(pages.dpi);
        writer.setTitle(pages.title);
        writer.setCreator(QStringLiteral("Zelvora"));
        // The form's measures are in tenths of a millimetre, hence the division. ExactMatch keeps
        // Qt from swapping in a standard size that is merely close.
        writer.setPageSize(QPageSize(QSizeF(FormWidth / 10.0, FormHeight / 10.0),
                                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        writer.setPageOrientation(QPageLayout::Portrait);
        // A margin would move the painter's origin in from the page corner and shift everything
        // drawn.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer)) {
            throw WriteError(output);
        }
        const qint64 total = std::max<qint64>(pages.count, 0);
        for (qint64 page = 0; page < total; ++page) {
            // Beginning the painter has already opened the first page, so three pages take two
            // calls.
            if (page > 0 && !writer.newPage()) {
                throw WriteError(output);
            }
            pages.draw(page, painter);
            // Asked after the last page too, so even a fully drawn document can still be
            // cancelled.
            if (progress && !progress(page + 1, total)) {
                painter.end();
                return false;
            }
        }
        if (!painter.end()) {
            throw WriteError(output);
        }
        return true;
    });
}

}  // namespace zelvora
