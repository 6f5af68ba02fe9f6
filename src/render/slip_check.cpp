#include "render/slip_check.h"

#include "render/digit_fields.h"

namespace zelvora {

// First step: the digit fields only; the other checks follow.
std::vector<SlipProblem> CheckSlip(const SlipRecord& slip, const PrintPositions& /*positions*/) {
    std::vector<SlipProblem> problems;
    for (const DigitFieldProblem& digit : DigitFieldProblems(slip, true)) {
        problems.push_back(
            {digit.field, digit.label, QStringLiteral("半角数字以外の文字があります")});
    }
    return problems;
}

std::vector<SlipProblem> ColumnsThatWillNotPrint(const SlipRecord& /*document*/,
                                                 const std::vector<const SlipField*>& /*columns*/) {
    return {};
}

SlipRecord WithBlocksTheColumnsFill(SlipRecord document,
                                    const std::vector<const SlipField*>& /*columns*/) {
    return document;
}

QString ProblemText(const SlipProblem& problem) {
    return problem.label + QStringLiteral(": ") + problem.problem;
}

}  // namespace zelvora
