#pragma once

#include <QString>

#include "platform/printer_metrics.h"
#include "render/print_geometry.h"

namespace zelvora {

// How much of what is printed on the slip (the form's boxes), shifted by the whole-print
// offsets, falls outside a printer's printable area, in 0.1 mm on each side (0 where it fits).
struct PageCut {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Fits() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    int Largest() const;
};

// Where geometry places the items on its printer, scale and shift included: a scale above
// 100 % reaches further out.
PageCut SlipCutOff(const PrintGeometry& geometry);

// The same printer with its paper turned a quarter: widths and heights, margins and
// resolutions swap.
PrinterMetrics Turned(const PrinterMetrics& metrics);

// A paper's name for the user: "A4 縦", "Letter 横", or its size in millimetres.
QString PaperDescription(const PrinterMetrics& metrics, bool portrait);

// The question asked before a print that would be cut: which paper, what is lost, and whether
// turning the paper would help.
QString PageCutQuestion(const QString& paper, const PageCut& cut, bool turningHelps);

// What is lost when items fall off a page of the slip's own size (a PDF, PNG or SVG page).
QString SlipPageCutText(const PageCut& cut);

}  // namespace zelvora
