#pragma once

#include <QtGlobal>
#include <vector>

namespace zelvora {

// A job's claims' ids in its order of slips, as runs of ids numbered one after another: one job's
// claims mostly are, so that a job of any size keeps a few numbers, and one more a gap.
class ClaimIds {
  public:
    struct Run {
        qint64 first = 0;
        qint64 count = 0;
    };
    static ClaimIds Of(const std::vector<qint64>& ids);

    void Append(qint64 id);
    qint64 size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear();
    const std::vector<Run>& Runs() const { return runs_; }
    // Every id, one a slip.
    std::vector<qint64> All() const;

  private:
    std::vector<Run> runs_;
    qint64 size_ = 0;
};

// How many copies each of a job's first slips got, in its order, as runs of slips that got alike:
// a job's slips all get its copies but its last one, which may be cut short.
class SlipCopies {
  public:
    struct Run {
        qint64 slips = 0;
        int copies = 0;
    };
    static SlipCopies Of(const std::vector<int>& copies);

    void Append(int copies);
    qint64 size() const { return size_; }
    const std::vector<Run>& Runs() const { return runs_; }

  private:
    std::vector<Run> runs_;
    qint64 size_ = 0;
};

}  // namespace zelvora
