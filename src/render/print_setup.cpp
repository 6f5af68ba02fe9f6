/*
 * Puts together the shift and scale a slip prints with, and works out whether the paper cuts it
 * and how the paper should lie. The setup from SlipPrintSetup feeds both SetupGeometry and
 * CheckPageFit, and the resulting fit then decides the user's text and the automatic orientation.
 */
#include "render/print_setup.h"

#include "slip/slip_record.h"

namespace zelvora {

PrinterCalibration SlipPrintSetup(const SlipRecord& slip, const QString& statePath,
                                  const QString& printer) {
    PrinterCalibration setup;
    setup.leftRight = slip.SEleftright;
    setup.topBottom = slip.SEtopbottom;
    // Without a state path, or with no entry for the printer, the scale stays at 100 %.
    if (!statePath.isEmpty()) {
        // The stored shift stays the window's: a document carries its own.
        setup.scale =
            PrinterCalibrationStore(statePath).Find(printer).value_or(PrinterCalibration{}).scale;
    }
    return setup;
}

PrintGeometry SetupGeometry(const PrinterMetrics& metrics, const PrinterCalibration& setup) {
    return PrintGeometry(metrics, setup.leftRight, setup.topBottom, setup.scale);
}

PageFit CheckPageFit(const PrinterMetrics& metrics, const PrinterCalibration& setup) {
    return {SlipCutOff(metrics, setup.leftRight, setup.topBottom, setup.scale),
            SlipCutOff(Turned(metrics), setup.leftRight, setup.topBottom, setup.scale)};
}

// Turning is put forward only when the turned paper cuts nothing, not when it merely cuts less.
QString PageFitText(const PrinterMetrics& metrics, bool portrait, const PageFit& fit) {
    return PageCutQuestion(PaperDescription(metrics, portrait), fit.cut, fit.turnedCut.Fits());
}

// The match is exact and case-sensitive; AsPrinter has no word of its own.
std::optional<PaperOrientation> ParsePaperOrientation(const QString& text) {
    if (text == QLatin1String("portrait")) {
        return PaperOrientation::Portrait;
    }
    if (text == QLatin1String("landscape")) {
        return PaperOrientation::Landscape;
    }
    if (text == QLatin1String("auto")) {
        return PaperOrientation::Automatic;
    }
    return std::nullopt;
}

std::optional<QPageLayout::Orientation> OrientationFor(PaperOrientation choice, bool portrait,
                                                       const PageFit& fit) {
    switch (choice) {
        case PaperOrientation::Portrait:
            return QPageLayout::Portrait;
        case PaperOrientation::Landscape:
            return QPageLayout::Landscape;
        case PaperOrientation::Automatic:
            // Turns only when that cures the cut: portrait paper that cuts the slip becomes
            // landscape if the slip then fits. If neither way fits, the paper stays as it lies.
            if (!fit.Fits() && fit.turnedCut.Fits()) {
                return portrait ? QPageLayout::Landscape : QPageLayout::Portrait;
            }
            break;
        case PaperOrientation::AsPrinter:
            break;
    }
    return std::nullopt;
}

}  // namespace zelvora
