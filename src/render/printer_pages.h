#pragma once

#include <QString>
#include <functional>

#include "render/print_geometry.h"
#include "render/print_job.h"
#include "slip/slip_record.h"

class QPrinter;

namespace zelvora {

class Canvas;

// The spooler's name for a single slip's job: "Zelvora_" and the subscriber name's first line.
QString PrintJobTitle(const SlipRecord& slip);

// The number of copies typed into the copies box; 0 when it is not a whole number.
int CopyCount(const QString& text);

// The whole-print offset that centres the slip on the printable page. The offset in force does
// not count: a second use gives the same value.
int CentredLeftRightOffset(const PrintGeometry& geometry);
int CentredTopBottomOffset(const PrintGeometry& geometry);

// Whether printer makes a job's copies itself when asked to (a printer's queue that can); never
// a PDF file, whose copies are pages of their own.
bool PrinterMakesCopies(const QPrinter& printer);
// How the history names a printer that was asked to make the copies.
QString PrinterCopiesOutput(const QString& printerName);

struct PrintOutcome {
    int pagesPrinted = 0;
    bool cancelled = false;
};

// Prints copies pages as one job on printer, each drawn by drawPage on a canvas whose font
// resolution is the printer's vertical resolution. No job is started for copies below 1: an
// empty job can feed a blank sheet and waste a pre-printed form. progress(pagesDone) is asked
// after each page and may return false to stop: the job is then aborted (a PDF file is left as
// it was; a printer that cannot abort prints the pages drawn so far). The job is ended also when
// drawing throws; the error then goes on to the caller. Throws Error when the job cannot be
// started, or a PDF file cannot be written.
PrintOutcome PrintSlipPages(QPrinter& printer, int copies,
                            const std::function<void(Canvas&)>& drawPage,
                            const std::function<bool(int)>& progress = {});

// Prints a job's pages as one job on printer, as PrintSlipPages does; progress(pagesDone, total)
// may return false to stop. Each slip is drawn once: a PDF file shows its copies as pages of the
// one content, and a printer that makes copies is asked for them when the pages say so (the
// pages printed then count every copy). Throws Error when the job has more pages than one job
// can hold.
PrintOutcome PrintJobPages(QPrinter& printer, const JobPages& pages,
                           const std::function<bool(int, int)>& progress = {});

}  // namespace zelvora
