// What is checked before a slip goes to the printer: digit fields that hold other characters,
// and a slip that would not fit the printable area of the paper in use.
#include <QLabel>
#include <QStatusBar>

#include "app/main_window.h"
#include "app/slip_form.h"
#include "render/app_printer.h"
#include "render/digit_fields.h"
#include "widgets/dialog_seams.h"
#include "widgets/page_fit_question.h"

namespace zelvora {

// The label is made on the first call and reused afterwards, so it joins the status bar once. Each
// call reads the slip afresh and updates both the marks in the form and the text, which keeps the
// two in agreement.
void MainWindow::ShowDigitFieldState() {
    if (digitWarning_ == nullptr) {
        digitWarning_ = new QLabel;
        digitWarning_->setObjectName(QStringLiteral("DigitWarning"));
        QPalette red = digitWarning_->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        digitWarning_->setPalette(red);
        StatusBar1->addPermanentWidget(digitWarning_);
    }
    const std::vector<DigitFieldProblem> problems = DigitFieldProblems(CurrentSlip(), false);
    slipForm_->MarkDigitFields(problems);
    QStringList names;
    for (const DigitFieldProblem& problem : problems) {
        names << problem.label;
    }
    // An empty text clears the warning while the label itself stays in place. Two problems
    // labelled A and B give "A、B" followed by the sentence.
    digitWarning_->setText(names.isEmpty() ? QString()
                                           : names.join(QStringLiteral("、")) +
                                                 QStringLiteral(" に半角数字以外の文字があります"));
}

// Asks about one field at a time and stops at the first cancel. Corrections accepted before that
// stay in the form.
bool MainWindow::ConfirmDigitFields() {
    for (const DigitFieldProblem& problem : DigitFieldProblems(CurrentSlip(), true)) {
        const QString question = DigitFieldQuestion(problem);
        if (problem.digits) {
            const int choice =
                dialogs::AskChoice(this, question,
                                   {QStringLiteral("直して印刷"), QStringLiteral("このまま印刷"),
                                    QStringLiteral("キャンセル")});
            // Button 0 writes the corrected digits into the form, 1 leaves the typed text, and
            // every other result ends the check.
            if (choice == 0) {
                slipForm_->SetFieldText(problem.field, *problem.digits);
            } else if (choice != 1) {
                return false;
            }
        } else if (dialogs::AskChoice(
                       this, question,
                       {QStringLiteral("このまま印刷"), QStringLiteral("キャンセル")}) != 0) {
            // With no digits to offer there are two buttons, so index 1, which means print as is
            // above, is the cancel here.
            return false;
        }
    }
    return true;
}

bool MainWindow::ConfirmPageFit() {
    // The namespace is needed: the bare name would find this member, which takes no arguments.
    return zelvora::ConfirmPageFit(this, *printer_, LeftRightOffset(), TopBottomOffset(), Scale());
}

}  // namespace zelvora
