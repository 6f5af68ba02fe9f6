#include "batch/rows_pdf.h"

#include <memory>

#include "batch/slip_rows.h"

namespace zelvora {

qint64 PageCount(const SlipPdfJob& job) {
    qint64 slips = 1;
    if (job.rows != nullptr) {
        slips = job.rowsToPrint.empty() ? job.rows->size()
                                        : static_cast<qint64>(job.rowsToPrint.size());
    }
    return slips * std::max(job.copies, 0);
}

SlipPages PagesOf(const SlipPdfJob& job) {
    SlipPages pages;
    pages.title = job.title;
    pages.dpi = job.dpi;
    pages.count = PageCount(job);
    // Every row sets the same fields, so one slip takes each row in turn: nothing is copied per
    // page, and memory does not grow with the number of rows. Each copy is drawn afresh: with
    // the heap kept for reuse, that costs less than replaying a recording of the page, whose
    // text Qt lays out again anyway.
    auto slip = std::make_shared<SlipRecord>(job.slip);
    auto applied = std::make_shared<qint64>(-1);
    pages.draw = [&job, slip, applied](qint64 page, QPainter& painter) {
        const qint64 s = page / std::max(job.copies, 1);
        if (job.rows != nullptr && s != *applied) {
            const qsizetype row = job.rowsToPrint.empty() ? static_cast<qsizetype>(s)
                                                          : job.rowsToPrint[static_cast<size_t>(s)];
            job.rows->Apply(row, *slip);
            *applied = s;
        }
        DrawSlipPage(job, *slip, painter);
    };
    return pages;
}

bool WriteSlipPdf(const SlipPdfJob& job, const QString& output,
                  const std::function<bool(qint64, qint64)>& progress) {
    return WriteSlipPdf(PagesOf(job), output, progress);
}

}  // namespace zelvora
