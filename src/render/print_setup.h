#pragma once

#include <QPageLayout>
#include <QString>
#include <optional>

#include "calibration/printer_calibration.h"
#include "platform/printer_metrics.h"
#include "render/page_fit.h"
#include "render/print_geometry.h"

namespace zelvora {

struct SlipRecord;

// What the window and zelvora-cli share of a print request: the shift and scale a slip prints
// with (as a printer's calibration holds them), where that puts it on the printer, whether the
// paper cuts it, and which way the paper is to lie.

// The shift and scale of slip on printer when nothing else is in force: the slip's own shift,
// and the scale kept for printer in the start-up state file at statePath (100 % when it keeps
// none, or statePath is empty, as for a new user).
PrinterCalibration SlipPrintSetup(const SlipRecord& slip, const QString& statePath,
                                  const QString& printer);

// Where the slip prints on a printer with metrics, shifted and scaled by setup.
PrintGeometry SetupGeometry(const PrinterMetrics& metrics, const PrinterCalibration& setup);

// What the printable area of the paper cuts off the slip, as the paper lies and turned.
struct PageFit {
    PageCut cut;
    PageCut turnedCut;

    bool Fits() const { return cut.Fits(); }
    // Turned, the paper cuts less (the window offers to turn it then).
    bool TurningHelps() const { return turnedCut.Largest() < cut.Largest(); }
};

PageFit CheckPageFit(const PrinterMetrics& metrics, const PrinterCalibration& setup);

// What the user is told of a slip the paper would cut: which paper (lying portrait or not), what
// is lost, and whether turning the paper would help.
QString PageFitText(const PrinterMetrics& metrics, bool portrait, const PageFit& fit);

// How the paper is to lie: as the printer has it, either way, or turned when only that fits.
enum class PaperOrientation { AsPrinter, Portrait, Landscape, Automatic };

// "portrait", "landscape" or "auto"; nothing for anything else.
std::optional<PaperOrientation> ParsePaperOrientation(const QString& text);

// The orientation to give a printer whose paper lies portrait (or not) and fits as fit says;
// nothing leaves the paper as it lies.
std::optional<QPageLayout::Orientation> OrientationFor(PaperOrientation choice, bool portrait,
                                                       const PageFit& fit);

}  // namespace zelvora
