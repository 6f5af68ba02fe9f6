#pragma once

#include <functional>
#include <vector>

#include "history/print_history.h"
#include "render/print_geometry.h"
#include "render/print_job.h"
#include "slip/print_positions.h"
#include "slip/slip_record.h"

namespace zelvora {

class AppPrinter;
class SlipRows;

// Prints the document's slip, or one slip per row of rows (rowsToPrint in that order, or every
// row when it is empty), copies pages each, as one job on printer through the print path of a
// single slip: shifted as the document says and scaled by the printer's scale.
// progress(pagesDone, total) may return false to stop (the caller aborts the job when it should
// not print the pages drawn so far).
PrintOutcome PrintSlips(AppPrinter& printer, const SlipRecord& document, const SlipRows* rows,
                        const std::vector<qsizetype>& rowsToPrint, const PrintPositions& positions,
                        const PrintScale& scale, int copies,
                        const std::function<bool(int, int)>& progress = {});

// The history's entries of a job: the document's slip, or one slip per row of rowsToPrint (every
// row when it is empty), each sent to output as copies pages.
std::vector<PrintedSlip> PrintedSlips(const SlipRecord& document, const SlipRows* rows,
                                      const std::vector<qsizetype>& rowsToPrint,
                                      const PrintPositions& positions, const QString& output,
                                      int copies);

}  // namespace zelvora
