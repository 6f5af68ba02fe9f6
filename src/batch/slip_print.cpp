/*
 * Sends slips to a printer as one job and builds the matching history entries. PrintSlips checks
 * the page count, then hands PrintSlipPages a drawing callback that moves from row to row by
 * counting its own calls. PrintedSlips picks rows by the same rule, so its entries follow the
 * printing order.
 */
#include "batch/slip_print.h"

#include <limits>

#include "batch/slip_rows.h"
#include "platform/error.h"
#include "platform/heap_guard.h"
#include "render/app_printer.h"
#include "render/slip_renderer.h"

namespace zelvora {

PrintOutcome PrintSlips(AppPrinter& printer, const SlipRecord& document, const SlipRows* rows,
                        const std::vector<qsizetype>& rowsToPrint, const PrintPositions& positions,
                        const PrintScale& scale, int copies,
                        const std::function<bool(int, int)>& progress) {
    // Returns before anything is divided by copies in drawPage.
    if (copies < 1) {
        return {};
    }
    const qsizetype slips = rows == nullptr       ? 1
                            : rowsToPrint.empty() ? rows->size()
                                                  : static_cast<qsizetype>(rowsToPrint.size());
    // Multiplied in 64 bits so that the limit can be tested: 30,000,000 slips at 100 copies are
    // 3,000,000,000 pages, more than an int holds, and are refused before printing starts.
    const qint64 pages = static_cast<qint64>(slips) * copies;
    if (pages > std::numeric_limits<int>::max()) {
        throw Error(QStringLiteral("一度に印刷できる枚数を超えています（%1 枚）").arg(pages));
    }
    const int total = static_cast<int>(pages);
    // Worked out once from the document, so all pages of the job share its shift.
    const PrintGeometry geometry = SlipGeometry(printer.Metrics(), document, scale);
    // One slip takes each row in turn: every row sets the same fields.
    SlipRecord slip = document;
    int page = 0;
    const auto drawPage = [&](Canvas& canvas) {
        // A row is applied only at its first copy. With copies at 2, pages 0 and 1 show index 0,
        // and pages 2 and 3 show index 1. This needs one call per page, in page order.
        if (rows != nullptr && page % copies == 0) {
            const qsizetype index = page / copies;
            rows->Apply(rowsToPrint.empty() ? index : rowsToPrint[static_cast<size_t>(index)],
                        slip);
        }
        ++page;
        DrawSlipData(slip, positions, geometry, canvas);
    };
    const HeapReuseGuard heap;
    std::function<bool(int)> onPage;
    // onPage stays empty when there is no progress callback; otherwise it adds the total. Both
    // callbacks refer to locals here, so they are valid only during this call.
    if (progress) {
        onPage = [&](int done) { return progress(done, total); };
    }
    return PrintSlipPages(printer.printer(), total, drawPage, onPage);
}

std::vector<PrintedSlip> PrintedSlips(const SlipRecord& document, const SlipRows* rows,
                                      const std::vector<qsizetype>& rowsToPrint,
                                      const PrintPositions& positions, const QString& output,
                                      int copies) {
    const auto entry = [&](const SlipRecord& slip) {
        return PrintedSlip{slip, positions, output, copies};
    };
    if (rows == nullptr) {
        return {entry(document)};
    }
    std::vector<PrintedSlip> slips;
    const qsizetype count =
        rowsToPrint.empty() ? rows->size() : static_cast<qsizetype>(rowsToPrint.size());
    slips.reserve(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        // Each entry gets a full slip of its own, since the entries must stay distinct after the
        // loop, unlike the single slip reused for printing.
        slips.push_back(entry(
            rows->SlipAt(document, rowsToPrint.empty() ? i : rowsToPrint[static_cast<size_t>(i)])));
    }
    return slips;
}

}  // namespace zelvora
