#pragma once

#include <QPageLayout>
#include <QString>
#include <optional>

#include "platform/printer_metrics.h"
#include "render/page_fit.h"
#include "render/print_geometry.h"

namespace zelvora {

// What the window and zelvora-cli share of a print request: whether the paper cuts the slip, and
// which way the paper is to lie.

// What the printable area of the paper cuts off the slip, as the paper lies and turned.
struct PageFit {
    PageCut cut;
    PageCut turnedCut;

    bool Fits() const { return cut.Fits(); }
    // Turned, the paper cuts less (the window offers to turn it then).
    bool TurningHelps() const { return turnedCut.Largest() < cut.Largest(); }
};

// What the user is told of a slip the paper would cut: which paper (lying portrait or not), what
// is lost, and whether turning the paper would help.
QString PageFitText(const PrinterMetrics& metrics, bool portrait, const PageFit& fit);
// The same of a page of the slip's own size, which is never turned.
QString SlipPageFitText(const PageFit& fit);

// How the paper is to lie: as the printer has it, either way, or turned when only that fits.
enum class PaperOrientation { AsPrinter, Portrait, Landscape, Automatic };

// "portrait", "landscape" or "auto"; nothing for anything else.
std::optional<PaperOrientation> ParsePaperOrientation(const QString& text);

// The orientation to give a printer whose paper lies portrait (or not) and fits as fit says;
// nothing leaves the paper as it lies.
std::optional<QPageLayout::Orientation> OrientationFor(PaperOrientation choice, bool portrait,
                                                       const PageFit& fit);

}  // namespace zelvora
