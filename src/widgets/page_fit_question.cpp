#include "widgets/page_fit_question.h"

#include "render/app_printer.h"
#include "render/page_fit.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

bool ConfirmPageFit(QWidget* parent, AppPrinter& printer, int leftRightOffset, int topBottomOffset,
                    const PrintScale& scale) {
    const PrinterMetrics metrics = printer.Metrics();
    const PageCut cut = SlipCutOff(metrics, leftRightOffset, topBottomOffset, scale);
    if (cut.Fits()) {
        return true;
    }
    const bool portrait = printer.IsPortrait();
    const PageCut turnedCut = SlipCutOff(Turned(metrics), leftRightOffset, topBottomOffset, scale);
    const bool turningHelps = turnedCut.Largest() < cut.Largest();
    const QString question =
        PageCutQuestion(PaperDescription(metrics, portrait), cut, turnedCut.Fits());
    if (!turningHelps) {
        return dialogs::AskChoice(parent, question,
                                  {QStringLiteral("このまま印刷"), QStringLiteral("キャンセル")}) ==
               0;
    }
    const QString turn =
        portrait ? QStringLiteral("横向きにして印刷") : QStringLiteral("縦向きにして印刷");
    switch (dialogs::AskChoice(
        parent, question, {turn, QStringLiteral("このまま印刷"), QStringLiteral("キャンセル")})) {
        case 0:
            printer.SetOrientation(portrait ? QPageLayout::Landscape : QPageLayout::Portrait);
            return true;
        case 1:
            return true;
        default:
            return false;
    }
}

}  // namespace zelvora
