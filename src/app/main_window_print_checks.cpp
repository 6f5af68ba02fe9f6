// What is checked before a slip goes to the printer: digit fields that hold other characters,
// and a slip that would not fit the printable area of the paper in use.
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <algorithm>

#include "app/main_window.h"
#include "render/app_printer.h"
#include "render/digit_fields.h"
#include "widgets/dialog_seams.h"
#include "widgets/page_fit_question.h"

namespace zelvora {

namespace {

const QString kWrongDigitsStyle = QStringLiteral("QLineEdit { border: 2px solid red; }");

}  // namespace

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
    QStringList names;
    for (QLineEdit* field : {Ekouza1, Ekouza2, Ekouza3, SEkingaku}) {
        const bool wrong = std::any_of(
            problems.begin(), problems.end(),
            [field](const DigitFieldProblem& p) { return p.field == field->objectName(); });
        field->setStyleSheet(wrong ? kWrongDigitsStyle : QString());
    }
    for (const DigitFieldProblem& problem : problems) {
        names << problem.label;
    }
    digitWarning_->setText(names.isEmpty() ? QString()
                                           : names.join(QStringLiteral("、")) +
                                                 QStringLiteral(" に半角数字以外の文字があります"));
}

bool MainWindow::ConfirmDigitFields() {
    for (const DigitFieldProblem& problem : DigitFieldProblems(CurrentSlip(), true)) {
        const QString question = DigitFieldQuestion(problem);
        auto* field = findChild<QLineEdit*>(problem.field);
        if (problem.digits) {
            const int choice =
                dialogs::AskChoice(this, question,
                                   {QStringLiteral("直して印刷"), QStringLiteral("このまま印刷"),
                                    QStringLiteral("キャンセル")});
            if (choice == 0 && field != nullptr) {
                field->setText(*problem.digits);
            } else if (choice != 1) {
                return false;
            }
        } else if (dialogs::AskChoice(
                       this, question,
                       {QStringLiteral("このまま印刷"), QStringLiteral("キャンセル")}) != 0) {
            return false;
        }
    }
    return true;
}

bool MainWindow::ConfirmPageFit() {
    return zelvora::ConfirmPageFit(this, *printer_, leftRightOffset_, topBottomOffset_, scale_);
}

}  // namespace zelvora
