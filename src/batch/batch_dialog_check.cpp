// The batch dialog's check of its rows, a slice at a time while the dialog shows.
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <span>

#include "batch/batch_dialog.h"
#include "batch/slip_rows_model.h"
#include "render/job_check.h"

namespace zelvora {

namespace {

// The check's work between two looks at the window's events, and the rows it takes at a time.
constexpr qint64 kCheckSliceMs = 12;
constexpr qsizetype kCheckChunk = 25;

}  // namespace

bool BatchDialog::Checking() const {
    return checkTimer_->isActive();
}

bool BatchDialog::CheckDone() const {
    return !check_ || check_->Done();
}

void BatchDialog::ContinueCheck() {
    if (!check_) {
        checkTimer_->stop();
        return;
    }
    // A slice of the check, then the window's events: the rows stay to be scrolled and chosen.
    QElapsedTimer slice;
    slice.start();
    while (!check_->Done() && slice.elapsed() < kCheckSliceMs) {
        check_->Step(kCheckChunk);
    }
    ShowFoundMarks();
    if (check_->Done()) {
        checkTimer_->stop();
    }
    ShowCheckState();
}

void BatchDialog::ShowFoundMarks() {
    const std::vector<SlipProblems>& found = check_->Found().slips;
    model_->AddProblems(std::span(found).subspan(shownSlips_));
    shownSlips_ = found.size();
}

void BatchDialog::CancelCheck() {
    checkTimer_->stop();
    ShowCheckState();
}

void BatchDialog::done(int result) {
    CancelCheck();  // closing the dialog stops the check
    QDialog::done(result);
}

void BatchDialog::FinishCheck() {
    if (CheckDone()) {
        return;
    }
    checkTimer_->stop();
    // Printing waits for the check: what is left is checked now, showing that it is going.
    QProgressDialog progress(QStringLiteral("行を確かめています..."), QString(), 0,
                             static_cast<int>(std::min<qint64>(check_->Count(), INT_MAX)),
                             isVisible() ? this : parentWidget());
    progress.setObjectName(QStringLiteral("RowsCheckProgress"));
    progress.setWindowTitle(QStringLiteral("一括印刷"));
    progress.setCancelButton(nullptr);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    while (!check_->Done()) {
        progress.setValue(static_cast<int>(std::min<qint64>(check_->Checked(), INT_MAX)));
        check_->Step(kCheckChunk);
    }
    ShowFoundMarks();
    ShowCheckState();
}

void BatchDialog::ShowCheckState() {
    const bool running = Checking();
    if (CheckDone()) {
        checkState_->clear();
        checkState_->hide();
        checkControl_->hide();
        return;
    }
    checkState_->setText(running ? QStringLiteral("行を確かめています... %1 / %2 行")
                                       .arg(check_->Checked())
                                       .arg(check_->Count())
                                 : QStringLiteral("確認を中止しました（%1 / %2 行、印刷の前に"
                                                  "残りを確かめます）")
                                       .arg(check_->Checked())
                                       .arg(check_->Count()));
    checkState_->show();
    checkControl_->setText(running ? QStringLiteral("確認を中止(&T)")
                                   : QStringLiteral("確認を続ける(&T)"));
    checkControl_->show();
}

}  // namespace zelvora
