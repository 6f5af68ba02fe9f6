/*
 * Both lists grow only at their end: a value either lengthens the last run or opens a new one, so
 * order is kept and size_ counts values, not runs.
 */
#include "history/claim_ids.h"

namespace zelvora {

ClaimIds ClaimIds::Of(const std::vector<qint64>& ids) {
    ClaimIds made;
    for (const qint64 id : ids) {
        made.Append(id);
    }
    return made;
}

void ClaimIds::Append(qint64 id) {
    // Ids 7, 8, 9, 12 become {7, 3} and {12, 1}; a repeated or lower id opens a run too.
    if (!runs_.empty() && runs_.back().first + runs_.back().count == id) {
        ++runs_.back().count;
    } else {
        runs_.push_back({id, 1});
    }
    ++size_;
}

void ClaimIds::clear() {
    runs_.clear();
    size_ = 0;
}

std::vector<qint64> ClaimIds::All() const {
    std::vector<qint64> ids;
    ids.reserve(static_cast<size_t>(size_));
    for (const Run& run : runs_) {
        for (qint64 i = 0; i < run.count; ++i) {
            ids.push_back(run.first + i);
        }
    }
    return ids;
}

SlipCopies SlipCopies::Of(const std::vector<int>& copies) {
    SlipCopies made;
    for (const int got : copies) {
        made.Append(got);
    }
    return made;
}

void SlipCopies::Append(int copies) {
    // Copies 2, 2, 1 become {2, 2} and {1, 1}.
    if (!runs_.empty() && runs_.back().copies == copies) {
        ++runs_.back().slips;
    } else {
        runs_.push_back({1, copies});
    }
    ++size_;
}

}  // namespace zelvora
