#pragma once

// One print, whatever prints it (the window's print and copies, the alignment sheet, the paper
// preview, the batch dialog, zelvora-cli's render and print): what it prints, where that lands on
// the output, what would come out wrong, and its pages. Every print path builds one and decides
// only what to ask or to say about its problems.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/printer_metrics.h"
#include "render/print_geometry.h"
#include "render/print_setup.h"
#include "render/slip_check.h"
#include "slip/print_positions.h"
#include "slip/slip_record.h"

namespace zelvora {

class Canvas;
class SlipRows;

// The guard against paying twice, asked slip by slip in the job's order.
class SlipGuard {
  public:
    virtual ~SlipGuard() = default;
    // A pass over a job's slips begins: repeats are looked for within one pass.
    virtual void BeginPass() = 0;
    // How many slips the pass that begins asks about, so that a guard makes room for them once.
    virtual void ExpectSlips(qsizetype /*slips*/) {}
    // The next few hundred slips the pass will ask about, told one by one before it asks about
    // the first of them, so that a guard can look them all up at once.
    virtual void LookAhead(const SlipRecord& /*slip*/) {}
    // The guard's problems of the pass's next slip; line is its row's line in the rows file (0
    // for the document's slip).
    virtual std::vector<SlipProblem> Problems(const SlipRecord& slip, int line) = 0;
    // Why the guard could not look (the history cannot be used); empty when it could.
    virtual QString Failure() const = 0;
};

// The problems of one slip of a job.
struct SlipProblems {
    qsizetype slip = 0;  // its place among the job's slips, from 0
    qsizetype row = -1;  // its row of the rows file; -1 for the document's slip
    int line = 0;        // the row's line in the rows file; 0 for the document's slip
    std::vector<SlipProblem> problems;

    // Digits that do not fit their boxes: the slip cannot be printed right at all.
    bool Refused() const;
};

// What a job would print wrongly, found at the geometry its pages are drawn with.
struct JobProblems {
    std::vector<SlipProblem> columns;  // columns of the rows file that will not print
    std::vector<SlipProblems> slips;   // the slips that have problems, in the job's order
    PageFit fit;                       // what the page cuts off the slip
    QString guardFailure;              // why the guard could not look

    bool Empty() const;
    // Whether any slip is refused.
    bool Refused() const;
    // The problems of the job's slip at index, empty when it has none.
    const std::vector<SlipProblem>& Of(qsizetype slip) const;
};

// The pages of a job: how many, and what each shows. draw(page, canvas) draws page (from 0; the
// pages are asked for in order) and gives the subscriber name's fitted size when it was sized
// to fit.
// Each slip's copies are copies pages in a row that show the same; with byPrinter the printer is
// to make them (QPrinter::setCopyCount) where it can, and only each slip's first page is drawn.
struct JobPages {
    qint64 count = 0;
    std::function<std::optional<int>(qint64 page, Canvas& canvas)> draw;
    int copies = 1;
    bool byPrinter = false;
};

// A job's pages are each slip's copies one after another, in row order.
struct PrintJob {
    SlipRecord document;                 // the document's slip; every row starts from it
    const SlipRows* rows = nullptr;      // when set, one slip per row; must outlive the job
    std::vector<qsizetype> rowsToPrint;  // the rows printed, in this order; empty for every row
    int copies = 1;                      // pages per slip
    bool copiesByPrinter = false;        // the printer makes the copies, where it can
    PrintPositions positions;
    PrinterCalibration calibration;  // the shift and the scale the slips print with
    // When set, each page shows this sheet in place of a slip (the alignment sheet): nothing is
    // checked and nothing recorded.
    std::function<void(const PrintGeometry&, Canvas&)> sheet;
    QString output;  // the printer's name or the PDF's absolute path, as the history keeps it

    qsizetype SlipCount() const;
    qint64 PageCount() const;
    // The job's slip at index (from 0): the document's, or the document's with its row.
    SlipRecord SlipAt(qsizetype index) const;
    // The row of the rows file the slip at index comes from; -1 without rows.
    qsizetype RowAt(qsizetype index) const;

    // Where the slips land on an output with metrics.
    PrintGeometry Geometry(const PrinterMetrics& metrics) const;
    // What the output's printable area (a page of the slip's size: the page) cuts off.
    PageFit Fit(const PrinterMetrics& metrics) const;
    // Every problem of the job on an output with metrics: the columns that will not print, each
    // slip's check at the job's geometry with the guard's problems (with guard), and the page
    // fit. progress, when given, is told the slips done now and then.
    JobProblems Problems(const PrinterMetrics& metrics, SlipGuard* guard,
                         const std::function<void(qsizetype)>& progress = {}) const;
    // The pages as drawn on an output with metrics.
    JobPages Pages(const PrinterMetrics& metrics) const;
    // Each slip of the first pages pages handed over, with the copies it got (the last one's may
    // be cut short), in the job's order: what the history records.
    void ForEachSlipHandedOver(
        qint64 pages, const std::function<void(const SlipRecord&, int copies)>& visit) const;
};

// The slip's own shift (its left-right and top-bottom fields) with scale.
PrinterCalibration ShiftOf(const SlipRecord& slip, const PrintScale& scale = {});

// A page of the slip's own size at dpi: what PDF, PNG and SVG output draw on.
PrinterMetrics SlipPageMetrics(int dpi);

}  // namespace zelvora
