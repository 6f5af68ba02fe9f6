/*
 * Asks the user what to do when a slip does not fit its page, and turns the answer into go on or
 * stop. A slip that fits raises no question.
 */
#include "widgets/page_fit_question.h"

#include "render/app_printer.h"
#include "render/print_setup.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

bool ConfirmPageFit(QWidget* parent, AppPrinter& printer, const PageFit& fit) {
    if (fit.Fits()) {
        return true;
    }
    const PrinterMetrics metrics = printer.Metrics();
    const bool portrait = printer.IsPortrait();
    const QString question = PageFitText(metrics, portrait, fit);
    if (!fit.TurningHelps()) {
        return dialogs::AskChoice(parent, question,
                                  {QStringLiteral("このまま印刷"), QStringLiteral("キャンセル")}) ==
               0;
    }
    // The offered turn is the opposite of the present orientation, read before anything is
    // changed.
    const QString turn =
        portrait ? QStringLiteral("横向きにして印刷") : QStringLiteral("縦向きにして印刷");
    switch (dialogs::AskChoice(
        parent, question, {turn, QStringLiteral("このまま印刷"), QStringLiteral("キャンセル")})) {
        case 0:
            // The turn is set on the caller's printer before returning, so the job that follows
            // must take its page layout from it afterwards.
            printer.SetOrientation(portrait ? QPageLayout::Landscape : QPageLayout::Portrait);
            return true;
        case 1:
            return true;
        // Cancel, and any other answer, stops the printing.
        default:
            return false;
    }
}

bool ConfirmSlipPageFit(QWidget* parent, const PageFit& fit) {
    return fit.Fits() ||
           dialogs::AskYesNo(parent,
                             SlipPageFitText(fit) + QStringLiteral("。\nこのまま保存しますか？"));
}

}  // namespace zelvora
