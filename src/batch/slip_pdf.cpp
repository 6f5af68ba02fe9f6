/*
 * Draws the slips of a job and writes them as one PDF in the form's own size. WriteSlipPdf sets up
 * the writer, lets one working slip take the chosen rows in turn and passes it to DrawSlipPage
 * once per copy. DrawSlipPage builds the geometry from that slip and draws onto the shared
 * painter. PageCount gives the total that both the slip loop and the progress callback rely on.
 */
#include "batch/slip_pdf.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

#include "batch/slip_rows.h"
#include "calibration/calibration_sheet.h"
#include "platform/error.h"
#include "platform/heap_guard.h"
#include "platform/painter_canvas.h"
#include "platform/safe_write.h"
#include "render/blank_form.h"
#include "render/slip_renderer.h"

namespace zelvora {

// An inch is 254 tenths of a millimetre, and the result is rounded to the nearest pixel: 1000
// tenths at 600 dpi give 2362.2, so 2362.
int PagePixels(int tenthsOfMillimetre, int dpi) {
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
    // The shift is read from the slip being drawn, with 0 as the fallback.
    return PrintGeometry(metrics, IntegerOr(slip.SEleftright, 0), IntegerOr(slip.SEtopbottom, 0),
                         scale);
}

void DrawSlipPage(const SlipPdfJob& job, const SlipRecord& slip, QPainter& painter) {
    const int dpi = job.dpi;
    const PrintGeometry geometry = SlipPageGeometry(slip, dpi, job.scale);
    // The sheet replaces the whole page: the outline setting has no effect here, but the slip's
    // shift still applies through geometry.
    if (job.alignmentSheet) {
        PainterCanvas canvas(painter, dpi);
        DrawCalibrationSheet(geometry, canvas, QString());
        return;
    }
    if (job.outline) {
        // The outline's pen, brush and clipping must not carry over to the data.
        painter.save();
        PainterCanvas canvas(painter, dpi);
        DrawBlankForm(geometry, canvas);
        painter.restore();
    }
    PainterCanvas canvas(painter, dpi);
    DrawSlipData(slip, job.positions, geometry, canvas);
}

// Without rows there is one slip, whatever rowsToPrint holds. Negative copies count as 0; three
// chosen rows at two copies give 6.
qint64 PageCount(const SlipPdfJob& job) {
    qint64 slips = 1;
    if (job.rows != nullptr) {
        slips = job.rowsToPrint.empty() ? job.rows->size()
                                        : static_cast<qint64>(job.rowsToPrint.size());
    }
    return slips * std::max(job.copies, 0);
}

bool WriteSlipPdf(const SlipPdfJob& job, const QString& output,
                  const std::function<bool(qint64, qint64)>& progress) {
    const HeapReuseGuard heap;
    return WriteFileSafely(output, [&](QIODevice& device) {
        QPdfWriter writer(&device);
        // Must match the dpi DrawSlipPage computes its pixels with, or the drawing would be scaled
        // wrongly on the page.
        writer.setResolution(job.dpi);
        writer.setTitle(job.title);
        writer.setCreator(QStringLiteral("Zelvora"));
        // The form's size is in tenths of a millimetre, hence the division. ExactMatch keeps Qt
        // from substituting a standard size that is merely close.
        writer.setPageSize(QPageSize(QSizeF(FormWidth / 10.0, FormHeight / 10.0),
                                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer)) {
            throw WriteError(output);
        }

        const qint64 total = PageCount(job);
        qint64 done = 0;
        // Every row sets the same fields, so one slip takes each row in turn: nothing is copied
        // per page, and memory does not grow with the number of rows.
        SlipRecord slip = job.slip;
        // Recovers the slip count from the total (6 pages at 2 copies are 3 slips) without
        // dividing by zero copies.
        const qint64 slips = job.copies > 0 ? total / job.copies : 0;
        for (qint64 s = 0; s < slips; ++s) {
            if (job.rows != nullptr) {
                const qsizetype row = job.rowsToPrint.empty()
                                          ? static_cast<qsizetype>(s)
                                          : job.rowsToPrint[static_cast<size_t>(s)];
                job.rows->Apply(row, slip);
            }
            // Each copy is drawn afresh: with the heap kept for reuse, that costs less than
            // replaying a recording of the page, whose text Qt lays out again anyway.
            for (int copy = 0; copy < job.copies; ++copy) {
                // Starting the painter already opened the first page, so a new one is needed only
                // from the second page on.
                if (done > 0 && !writer.newPage()) {
                    throw WriteError(output);
                }
                DrawSlipPage(job, slip, painter);
                ++done;
                if (progress && !progress(done, total)) {
                    painter.end();
                    return false;
                }
            }
        }
        // Ending the painter completes the PDF, so a failure here must not be reported as success.
        if (!painter.end()) {
            throw WriteError(output);
        }
        return true;
    });
}

}  // namespace zelvora
