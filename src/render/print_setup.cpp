#include "render/print_setup.h"

namespace zelvora {

QString PageFitText(const PrinterMetrics& metrics, bool portrait, const PageFit& fit) {
    return PageCutQuestion(PaperDescription(metrics, portrait), fit.cut, fit.turnedCut.Fits());
}

QString SlipPageFitText(const PageFit& fit) {
    return SlipPageCutText(fit.cut);
}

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
