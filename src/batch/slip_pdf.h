#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "render/print_geometry.h"
#include "slip/print_positions.h"
#include "slip/slip_record.h"

class QPainter;

namespace zelvora {

class SlipRows;

// The slip's size in pixels at dpi.
int PagePixels(int tenthsOfMillimetre, int dpi);

// A page of the slip's own size at dpi is a device of its own: no physical margins.
PrintGeometry SlipPageGeometry(const SlipRecord& slip, int dpi, const PrintScale& scale = {});

struct SlipPdfJob {
    SlipRecord slip;                     // the document's slip
    const SlipRows* rows = nullptr;      // when set, one slip per row in place of the slip alone
    std::vector<qsizetype> rowsToPrint;  // the rows printed, in this order; empty for all
    PrintPositions positions;
    QString title;                // document title of the PDF
    int dpi = 600;                // pixels per inch on both axes
    int copies = 1;               // pages per slip
    bool outline = false;         // the blank form's outline under the data
    PrintScale scale;             // of every position, about the form's corner
    bool alignmentSheet = false;  // the alignment sheet in place of the slip
};

// Draws one page of job for slip (over the blank form's outline when job.outline is set) on a
// page of the slip's size at job.dpi.
void DrawSlipPage(const SlipPdfJob& job, const SlipRecord& slip, QPainter& painter);

// Pages the job writes: slips times copies.
qint64 PageCount(const SlipPdfJob& job);

// Writes the job as one PDF of slip-sized pages, each slip's copies one after the other, in row
// order. The output is replaced only when the whole PDF is written. progress(pagesDone, total)
// is asked after every page and may return false to cancel: nothing is written then and false
// returned. Throws Error naming output when it cannot be written.
bool WriteSlipPdf(const SlipPdfJob& job, const QString& output,
                  const std::function<bool(qint64, qint64)>& progress = {});

}  // namespace zelvora
