#pragma once

#include <QString>

#include "platform/printer_metrics.h"

namespace zelvora {

enum class PaperDetail {
    Name = 1,          // the paper's name by its paper-size code, or its measured size
    MeasuredSize = 2,  // width "x" height in whole millimetres, as the sheet lies
};

// Describes the printer's paper. A resolution below 1 is taken from the other axis, and both
// from windowDpi (the window's pixels per inch) when the vertical one is unusable.
QString DescribePaper(const PrinterMetrics& printer, PaperDetail detail, int windowDpi);

// The name for a Windows paper-size code (1 to 23); empty for any other code.
QString PaperNameOfCode(int code);

}  // namespace zelvora
