#include "render/job_check.h"

#include <algorithm>

#include "slip/slip_rows.h"

namespace zelvora {

namespace {

// The slips whose payees the guard is given to look up ahead of their check.
constexpr qsizetype kLookAhead = 200;

}  // namespace

JobCheck::JobCheck(const PrintJob& job, const PrinterMetrics& metrics, SlipGuard* guard)
    : job_(job),
      guard_(guard),
      // Measured as the pages will be drawn: the same resolution, shift and scale.
      geometry_(job.Geometry(metrics)),
      slip_(job.document),
      ahead_(job.document) {
    found_.fit = job.Fit(metrics);
    if (job.sheet) {
        return;  // a sheet of plain paper pays nobody
    }
    if (job.rows != nullptr) {
        found_.columns = ColumnsThatWillNotPrint(job.document, job.rows->columns());
    }
    if (guard_ != nullptr) {
        guard_->BeginPass();
        guard_->ExpectSlips(job.SlipCount());
    }
    count_ = job.SlipCount();
    if (Done() && guard_ != nullptr) {
        found_.guardFailure = guard_->Failure();
    }
}

void JobCheck::Step(qsizetype count) {
    const qsizetype end = std::min(count_, next_ + std::max<qsizetype>(count, 0));
    for (; next_ < end; ++next_) {
        if (guard_ != nullptr && next_ % kLookAhead == 0) {
            // The guard looks the next few hundred payees up at once, not one at a time.
            for (qsizetype ahead = next_; ahead < std::min(count_, next_ + kLookAhead); ++ahead) {
                if (const qsizetype row = job_.RowAt(ahead); row >= 0) {
                    job_.rows->Apply(row, ahead_);
                }
                guard_->LookAhead(ahead_);
            }
        }
        const qsizetype row = job_.RowAt(next_);
        const int line = row < 0 ? 0 : job_.rows->LineOf(row);
        if (row >= 0) {
            job_.rows->Apply(row, slip_);
        }
        std::vector<SlipProblem> problems = CheckSlip(slip_, job_.positions, geometry_);
        if (guard_ != nullptr) {
            std::vector<SlipProblem> guarded = guard_->Problems(slip_, line);
            problems.insert(problems.end(), guarded.begin(), guarded.end());
        }
        if (!problems.empty()) {
            found_.slips.push_back({next_, row, line, std::move(problems)});
        }
    }
    if (Done() && guard_ != nullptr) {
        found_.guardFailure = guard_->Failure();
    }
}

}  // namespace zelvora
