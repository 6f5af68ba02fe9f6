/*
 * Turns a print job into slips, pages and the problems found with them. SlipCount and RowAt settle
 * which row stands behind an index; page count, drawing and the hand-over record build on them and
 * so agree on the order. Geometry brings the calibration into both the page fit and the drawn
 * pages. A sheet takes the place of the slips: the job then counts one slip without a row, and
 * none is handed over.
 */
#include "render/print_job.h"

#include <QPageSize>
#include <algorithm>
#include <memory>

#include "render/job_check.h"
#include "render/page_fit.h"
#include "render/slip_pdf.h"
#include "render/slip_renderer.h"
#include "slip/slip_rows.h"

namespace zelvora {

namespace {

// How often a long check tells how far it got.
constexpr qsizetype kProgressEvery = 100;

}  // namespace

bool SlipProblems::Refused() const {
    return std::any_of(problems.begin(), problems.end(),
                       [](const SlipProblem& problem) { return problem.refused; });
}

bool JobProblems::Empty() const {
    return columns.empty() && slips.empty() && fit.Fits() && guardFailure.isEmpty();
}

bool JobProblems::Refused() const {
    return std::any_of(slips.begin(), slips.end(),
                       [](const SlipProblems& slip) { return slip.Refused(); });
}

// A binary search, so slips must be sorted by slip index. Without an entry it returns a static
// empty vector, which keeps the reference valid after the call.
const std::vector<SlipProblem>& JobProblems::Of(qsizetype slip) const {
    static const std::vector<SlipProblem> kNone;
    const auto found = std::lower_bound(
        slips.begin(), slips.end(), slip,
        [](const SlipProblems& entry, qsizetype wanted) { return entry.slip < wanted; });
    return found != slips.end() && found->slip == slip ? found->problems : kNone;
}

qsizetype PrintJob::SlipCount() const {
    if (rows == nullptr || sheet) {
        return 1;
    }
    return rowsToPrint.empty() ? rows->size() : static_cast<qsizetype>(rowsToPrint.size());
}

qint64 PrintJob::PageCount() const {
    return static_cast<qint64>(SlipCount()) * std::max(copies, 0);
}

// The index is not checked here; it must lie from 0 to below SlipCount().
qsizetype PrintJob::RowAt(qsizetype index) const {
    if (rows == nullptr || sheet) {
        return -1;
    }
    return rowsToPrint.empty() ? index : rowsToPrint[static_cast<size_t>(index)];
}

SlipRecord PrintJob::SlipAt(qsizetype index) const {
    const qsizetype row = RowAt(index);
    return row < 0 ? document : rows->SlipAt(document, row);
}

PrintGeometry PrintJob::Geometry(const PrinterMetrics& metrics) const {
    return PrintGeometry(metrics, calibration.leftRight, calibration.topBottom, calibration.scale);
}

PageFit PrintJob::Fit(const PrinterMetrics& metrics) const {
    return {SlipCutOff(Geometry(metrics)), SlipCutOff(Geometry(Turned(metrics)))};
}

JobProblems PrintJob::Problems(const PrinterMetrics& metrics, SlipGuard* guard,
                               const std::function<void(qsizetype)>& progress) const {
    JobCheck check(*this, metrics, guard);
    while (!check.Done()) {
        // Told before each step, so the first call comes before any step has run and none follows
        // the last.
        if (progress) {
            progress(check.Checked());
        }
        check.Step(kProgressEvery);
    }
    return check.Found();
}

// The draw closures keep a pointer to this job, so it must outlive the pages and stay where it is.
JobPages PrintJob::Pages(const PrinterMetrics& metrics) const {
    JobPages pages;
    pages.count = PageCount();
    // At least 1 because draw divides by it; the count above is still 0 when copies is below 1.
    pages.copies = std::max(copies, 1);
    pages.byPrinter = copiesByPrinter;
    const PrintGeometry geometry = Geometry(metrics);
    if (sheet) {
        pages.draw = [this, geometry](qint64, Canvas& canvas) -> std::optional<int> {
            sheet(geometry, canvas);
            return std::nullopt;
        };
        return pages;
    }
    // One slip takes each row in turn: nothing is copied per page, and memory does not grow with
    // the number of rows.
    auto slip = std::make_shared<SlipRecord>(document);
    // The index whose row the slip now holds, -1 before the first. With 3 copies, pages 0 to 2 all
    // give index 0 and the row is applied once. Slip and index are shared pointers, so copies of
    // the std::function continue from the same state.
    auto applied = std::make_shared<qsizetype>(-1);
    pages.draw = [this, geometry, slip, applied](qint64 page, Canvas& canvas) {
        const auto index = static_cast<qsizetype>(page / std::max(copies, 1));
        if (const qsizetype row = RowAt(index); row >= 0 && index != *applied) {
            rows->Apply(row, *slip);
            *applied = index;
        }
        return DrawSlipData(*slip, positions, geometry, canvas);
    };
    return pages;
}

void PrintJob::ForEachSlipHandedOver(
    qint64 pages, const std::function<void(const SlipRecord&, int copies)>& visit) const {
    if (sheet || copies < 1 || pages <= 0) {
        return;
    }
    // Rounded up, so a slip with only some of its copies counts: 7 pages at 3 copies give (7 + 2)
    // / 3 = 3 slips, visited with 3, 3 and 1 copies.
    const qint64 sent = std::min<qint64>((pages + copies - 1) / copies, SlipCount());
    SlipRecord slip = document;
    for (qsizetype i = 0; i < sent; ++i) {
        if (const qsizetype row = RowAt(i); row >= 0) {
            rows->Apply(row, slip);
        }
        visit(slip, static_cast<int>(std::min<qint64>(pages - i * qint64{copies}, copies)));
    }
}

PrinterCalibration ShiftOf(const SlipRecord& slip, const PrintScale& scale) {
    return {slip.SEleftright, slip.SEtopbottom, scale};
}

PrinterMetrics SlipPageMetrics(int dpi) {
    PrinterMetrics metrics;
    metrics.dpiX = dpi;
    metrics.dpiY = dpi;
    metrics.pageWidth = PagePixels(FormWidth, dpi);
    metrics.pageHeight = PagePixels(FormHeight, dpi);
    metrics.physicalWidth = metrics.pageWidth;
    metrics.physicalHeight = metrics.pageHeight;
    metrics.paperSize = QPageSize::Custom;
    return metrics;
}

}  // namespace zelvora
