#pragma once

#include "render/print_job.h"

namespace zelvora {

// A job's check taken a few slips at a time, so that a window can show its marks as they come
// and stop it: slip by slip what PrintJob::Problems finds, in the same order. The job and the
// guard must outlive it.
class JobCheck {
  public:
    JobCheck(const PrintJob& job, const PrinterMetrics& metrics, SlipGuard* guard);

    bool Done() const { return next_ >= count_; }
    qsizetype Checked() const { return next_; }  // the slips checked so far
    qsizetype Count() const { return count_; }
    // Checks up to count more slips; those with problems join Found().slips.
    void Step(qsizetype count);
    // What was found so far; once Done(), the job's problems.
    const JobProblems& Found() const { return found_; }

  private:
    const PrintJob& job_;
    SlipGuard* guard_;
    PrintGeometry geometry_;
    SlipRecord slip_;   // every row sets the same fields
    SlipRecord ahead_;  // the slips handed to the guard's look-ahead
    qsizetype next_ = 0;
    qsizetype count_ = 0;
    JobProblems found_;
};

}  // namespace zelvora
