#pragma once

#include <QString>
#include <functional>

#include "render/print_geometry.h"
#include "slip/print_positions.h"
#include "slip/slip_record.h"

class QPainter;

namespace zelvora {

// The slip's size in pixels at dpi.
int PagePixels(int tenthsOfMillimetre, int dpi);

// A page of the slip's own size at dpi is a device of its own: no physical margins.
PrintGeometry SlipPageGeometry(const SlipRecord& slip, int dpi, const PrintScale& scale = {});

// How a slip's data is drawn on a page of the slip's size.
struct SlipPageOptions {
    PrintPositions positions;
    int dpi = 600;         // pixels per inch on both axes
    bool outline = false;  // the blank form's outline under the data
    PrintScale scale;      // of every position, about the form's corner
};

// Draws slip's data (over the blank form's outline when options.outline is set) on a page of
// the slip's size at options.dpi.
void DrawSlipPage(const SlipPageOptions& options, const SlipRecord& slip, QPainter& painter);

// Pages of the slip's size: how many, and what each shows. draw(i, painter) draws page i
// (counted from 0) at dpi; the pages are asked for in order, each once.
struct SlipPages {
    QString title;  // document title of a PDF
    int dpi = 600;  // pixels per inch on both axes
    qint64 count = 1;
    std::function<void(qint64 page, QPainter& painter)> draw;
};

// Writes pages as one PDF of slip-sized pages. The output is replaced only when the whole PDF
// is written. progress(pagesDone, total) is asked after every page and may return false to
// cancel: nothing is written then and false returned. Throws Error naming output when it cannot
// be written.
bool WriteSlipPdf(const SlipPages& pages, const QString& output,
                  const std::function<bool(qint64, qint64)>& progress = {});

}  // namespace zelvora
