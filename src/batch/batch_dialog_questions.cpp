// The questions the batch dialog asks before it prints rows, and what it tells of the history.
#include <QRadioButton>
#include <algorithm>

#include "batch/batch_dialog.h"
#include "batch/slip_rows_model.h"
#include "render/slip_check.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

namespace {

// Rows with problems a question lists one by one; the rest it counts.
constexpr size_t kListedRows = 10;

}  // namespace

QString BatchDialog::RowLines(const std::vector<qsizetype>& rows) const {
    QString text;
    for (size_t i = 0; i < rows.size() && i < kListedRows; ++i) {
        QStringList problems;
        for (const SlipProblem& problem : model_->ProblemsOf(rows[i])) {
            problems << ProblemText(problem);
        }
        text += QStringLiteral("・%1 行目: %2\n")
                    .arg(rows_.LineOf(rows[i]))
                    .arg(problems.join(QStringLiteral("、")));
    }
    if (rows.size() > kListedRows) {
        text += QStringLiteral("・ほか %1 行\n").arg(rows.size() - kListedRows);
    }
    return text;
}

bool BatchDialog::ConfirmRows(std::vector<qsizetype>& rows) {
    if (!history_->Failure().isEmpty() &&
        !dialogs::AskYesNo(this, UnusableHistoryQuestion(history_->Failure()))) {
        return false;
    }
    QString text;
    // A row whose number does not fit its boxes would print another amount or account: it is
    // left out, never asked about.
    if (const std::vector<qsizetype> refused = model_->RefusedRows(rows); !refused.empty()) {
        std::erase_if(rows, [&](qsizetype row) {
            return std::binary_search(refused.begin(), refused.end(), row);
        });
        const QString list = RowLines(refused);
        if (rows.empty()) {
            dialogs::ShowError(this, QStringLiteral("チェックした行はどれも、数字が枠に収まらない"
                                                    "ため印刷できません。\n\n") +
                                         list);
            return false;
        }
        text += QStringLiteral("次の %1 行は、数字が枠に収まらないため印刷しません。\n")
                    .arg(refused.size()) +
                list + QLatin1Char('\n');
    }
    const std::vector<SlipProblem> unprinted = ColumnsThatWillNotPrint(Document(), rows_.columns());
    const std::vector<qsizetype> faulty = model_->RowsWithProblems(rows);
    if (unprinted.empty() && faulty.empty()) {
        return text.isEmpty() ||
               dialogs::AskYesNo(
                   this, text + QStringLiteral("残りの %1 行を印刷しますか？").arg(rows.size()));
    }
    if (!unprinted.empty()) {
        text += QStringLiteral("次の列は印刷されません。\n") + ProblemLines(unprinted);
        if (!fillColumnsBlocks_->isHidden() && !fillColumnsBlocks_->isChecked()) {
            text += QStringLiteral("印刷するには「%1」を選んでください。\n")
                        .arg(fillColumnsBlocks_->text());
        }
        text += QLatin1Char('\n');
    }
    if (!faulty.empty()) {
        text += QStringLiteral("印刷する %1 行のうち %2 行に問題があります。\n")
                    .arg(rows.size())
                    .arg(faulty.size()) +
                RowLines(faulty) + QLatin1Char('\n');
    }
    // Leaving rows out is offered only when some rows are clean.
    if (faulty.empty() || faulty.size() == rows.size()) {
        return dialogs::AskYesNo(this, text + QStringLiteral("このまま印刷しますか？"));
    }
    switch (dialogs::AskChoice(this, text + QStringLiteral("どの行を印刷しますか？"),
                               {QStringLiteral("問題のない行だけ印刷"),
                                QStringLiteral("すべて印刷"), QStringLiteral("キャンセル")})) {
        case 0:
            std::erase_if(rows, [&](qsizetype row) { return !model_->ProblemsOf(row).empty(); });
            return true;
        case 1:
            return true;
        default:
            return false;
    }
}

bool BatchDialog::ClaimRows(const PrintJob& job) {
    const JobHistory::ClaimOutcome claim = history_->Claim(job);
    if (!claim.conflicts.empty()) {
        dialogs::ShowError(this, ClaimConflictText(claim.conflicts));
        CheckRows();  // the rows printed meanwhile are marked now
        return false;
    }
    return claim.failure.isEmpty() ||
           dialogs::AskYesNo(this, UnusableHistoryQuestion(claim.failure));
}

void BatchDialog::RecordRows(const PrintJob& job, qint64 pages) {
    const QString failure = history_->Settle(job, pages);
    if (!failure.isEmpty()) {
        dialogs::ShowError(this, UnrecordedJobText(job, pages, failure));
    }
    if (context_.history && pages > 0) {
        CheckRows();  // the rows just printed are printed lately now
    }
}

}  // namespace zelvora
