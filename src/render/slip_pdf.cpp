#include "render/slip_pdf.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "platform/error.h"
#include "platform/heap_guard.h"
#include "platform/painter_canvas.h"
#include "platform/safe_write.h"
#include "render/blank_form.h"
#include "render/pdf_actual_size.h"
#include "render/print_job.h"

namespace zelvora {

int PagePixels(int tenthsOfMillimetre, int dpi) {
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

namespace {

// Draws pages into a PDF on device, each drawn page once. progress is told of every copy.
bool DrawPdf(const SlipPages& pages, const QString& output, QIODevice& device,
             const std::function<bool(qint64, qint64)>& progress) {
    {
        QPdfWriter writer(&device);
        writer.setResolution(pages.dpi);
        writer.setTitle(pages.title);
        writer.setCreator(QStringLiteral("Zelvora"));
        writer.setPageSize(QPageSize(QSizeF(FormWidth / 10.0, FormHeight / 10.0),
                                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer)) {
            throw WriteError(output);
        }
        const qint64 count = std::max<qint64>(pages.count, 0);
        const int copies = std::max(pages.copies, 1);
        const qint64 total = count * copies;
        for (qint64 page = 0; page < count; ++page) {
            if (page > 0 && !writer.newPage()) {
                throw WriteError(output);
            }
            pages.draw(page, painter);
            for (int copy = 1; copy <= copies; ++copy) {
                if (progress && !progress(page * copies + copy, total)) {
                    painter.end();
                    return false;
                }
            }
        }
        if (!painter.end()) {
            throw WriteError(output);
        }
    }
    return true;
}

}  // namespace

bool WriteSlipPdf(const SlipPages& pages, const QString& output,
                  const std::function<bool(qint64, qint64)>& progress) {
    const HeapReuseGuard heap;
    // Qt's writer rounds the page to whole points and leaves print scaling to the viewer; each
    // page is drawn once, and its copies are pages that show the same content.
    return WriteActualSizePdfSafely(
        output, [&](QIODevice& drawn) { return DrawPdf(pages, output, drawn, progress); },
        std::max(pages.copies, 1));
}

}  // namespace zelvora
