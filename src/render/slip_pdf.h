#pragma once

#include <QString>
#include <algorithm>
#include <functional>

class QPainter;

namespace zelvora {

// The slip's size in pixels at dpi.
int PagePixels(int tenthsOfMillimetre, int dpi);

// Pages of the slip's size: how many are drawn, what each shows, and how many times each comes
// out. draw(i, painter) draws drawn page i (counted from 0) at dpi; the pages are asked for in
// order, each once. A PDF holds each drawn page copies times in a row, every copy showing the
// one content the page was drawn into.
struct SlipPages {
    QString title;  // document title of a PDF
    int dpi = 600;  // pixels per inch on both axes
    qint64 count = 1;
    int copies = 1;
    std::function<void(qint64 page, QPainter& painter)> draw;

    qint64 Total() const { return count * std::max(copies, 1); }
};

// Writes pages as one PDF of slip-sized pages. The output is replaced only when the whole PDF
// is written. progress(pagesDone, total) is asked after every page (each copy counting as one) and
// may return false to
// cancel: nothing is written then and false returned. Throws Error naming output when it cannot
// be written.
bool WriteSlipPdf(const SlipPages& pages, const QString& output,
                  const std::function<bool(qint64, qint64)>& progress = {});

struct PrintJob;

// The job's pages as pages of the slip's size at dpi (over the blank form's outline with
// outline), titled title. They refer to job, which must outlive them.
SlipPages SlipSizePages(const PrintJob& job, int dpi, bool outline, const QString& title);

}  // namespace zelvora
