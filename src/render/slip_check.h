#pragma once

#include <QString>
#include <vector>

#include "render/print_geometry.h"
#include "slip/print_positions.h"
#include "slip/slip_record.h"

namespace zelvora {

struct SlipField;

// One reason why a slip would not print as its user means it.
struct SlipProblem {
    QString field;  // the control's objectName ("Ekouza3"); empty for the slip as a whole
    QString label;  // what the user calls the field ("口座番号（右）"), or "用紙" for the slip
    QString problem;  // in Japanese, without the label: "7 桁の枠に 8 桁あります"
    // The slip cannot be printed right at all (more digits than boxes): it is refused, never
    // asked about.
    bool refused = false;
};

// Every problem of slip as it would print at positions on the printer geometry describes (its
// resolution, the shift and the scale: text is measured as it is drawn there), in the order of
// the slip: digit fields holding more digits than their boxes (refused) or anything but digits,
// a postal code that is not seven digits, text that overflows its box at the chosen size (with
// automatic sizing, even at the smallest), replacement characters (U+FFFD) from a stray byte of
// an outside file, an amount printed with neither the subscriber (振替先) nor the recipient
// (受取人) block, and nothing to print at all. Fields whose item is switched off are not checked.
// Empty for a clean slip.
std::vector<SlipProblem> CheckSlip(const SlipRecord& slip, const PrintPositions& positions,
                                   const PrintGeometry& geometry);

// The columns of a rows file whose values will not print on the document's slip, because the
// block they belong to is switched off: one problem per column, naming it.
std::vector<SlipProblem> ColumnsThatWillNotPrint(const SlipRecord& document,
                                                 const std::vector<const SlipField*>& columns);

// The document's slip with its blocks switched so that the given columns print: the transfer
// block (振替先) for account columns, the recipient block (受取人) for address columns.
SlipRecord WithBlocksTheColumnsFill(SlipRecord document,
                                    const std::vector<const SlipField*>& columns);

// "<label>: <problem>", as the status bar, the questions and the command line show a problem.
QString ProblemText(const SlipProblem& problem);
// "・<label>: <problem>" lines, one per problem, as the questions list them.
QString ProblemLines(const std::vector<SlipProblem>& problems);

// The problem of a digit field that holds anything but half-width digits.
inline constexpr char16_t kNotDigitsProblem[] = u"半角数字以外の文字があります";

}  // namespace zelvora
