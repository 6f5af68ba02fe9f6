#include "render/slip_pdf.h"

#include <QPageSize>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/heap_guard.h"
#include "platform/painter_canvas.h"
#include "render/blank_form.h"
#include "render/chunked_pdf.h"
#include "render/print_job.h"

namespace zelvora {

int PagePixels(int tenthsOfMillimetre, int dpi) {
    // An inch is 254 tenths of a millimetre: 1000 tenths at 600 dpi are 2362.2, rounded to 2362.
    return static_cast<int>(std::lround(tenthsOfMillimetre * static_cast<double>(dpi) / 254.0));
}

SlipPages SlipSizePages(const PrintJob& job, int dpi, bool outline, const QString& title) {
    SlipPages pages;
    pages.title = title;
    pages.dpi = dpi;
    const PrinterMetrics metrics = SlipPageMetrics(dpi);
    const JobPages drawn = job.Pages(metrics);
    // Each slip is drawn once; its copies show the same page.
    pages.copies = std::max(job.copies, 1);
    pages.count = drawn.count / pages.copies;
    const PrintGeometry geometry = job.Geometry(metrics);
    pages.draw = [drawn, geometry, dpi, outline, copies = pages.copies](qint64 slip,
                                                                        QPainter& painter) {
        const qint64 page = slip * copies;
        if (outline) {
            // The outline's pen, brush and clipping must not carry over to the data.
            painter.save();
            PainterCanvas canvas(painter, dpi);
            DrawBlankForm(geometry, canvas);
            painter.restore();
        }
        PainterCanvas canvas(painter, dpi);
        drawn.draw(page, canvas);
    };
    return pages;
}

bool WriteSlipPdf(const SlipPages& pages, const QString& output,
                  const std::function<bool(qint64, qint64)>& progress) {
    const HeapReuseGuard heap;
    PdfSetup setup;
    setup.title = pages.title;
    setup.creator = QStringLiteral("Zelvora");
    setup.resolution = pages.dpi;
    // Qt's writer rounds the page to whole points; the file gets the slip's exact page.
    setup.layout = QPageLayout(QPageSize(QSizeF(FormWidth / 10.0, FormHeight / 10.0),
                                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                               QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    const int copies = std::max(pages.copies, 1);
    const qint64 total = pages.Total();
    // Each page is drawn once; its copies are pages that show the same content.
    return WriteChunkedPdf(
        output, setup, std::max<qint64>(pages.count, 0), copies,
        [&](qint64 page, QPainter& painter, QPagedPaintDevice&) { pages.draw(page, painter); },
        [&](qint64 drawn) {
            for (int copy = copies - 1; copy >= 0; --copy) {
                if (progress && !progress(drawn * copies - copy, total)) {
                    return false;
                }
            }
            return true;
        });
}

}  // namespace zelvora
