#pragma once

#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "slip/digits_meant.h"
#include "slip/slip_record.h"

namespace zelvora {

// A digit field (amount, account number parts) holding something other than half-width digits.
struct DigitFieldProblem {
    QString field;  // the control's name
    QString label;  // what the user calls it: "金額", "口座番号（1）"
    QString text;   // as typed
    // The same number in half-width digits alone, when the text holds one ("25,800" -> "25800");
    // nothing when it does not.
    std::optional<QString> digits;
};

// A field printed one character per box of the form.
struct DigitField {
    const char* name;       // the control's name
    const char16_t* label;  // what the user calls it
    QString SlipRecord::*text;
    int boxes;  // how many characters the form has boxes for
    // The switch that prints it; nullptr for the payout number, printed whenever it holds
    // anything.
    bool SlipRecord::*printSwitch;
};

// The digit fields, in the order of the slip.
std::span<const DigitField> DigitFields();

// True when text is empty or holds half-width digits 0-9 only.
bool IsHalfWidthDigits(const QString& text);

// Every digit field of the slip with a print switch (the amount, the account number parts) that
// holds something other than half-width digits, in the order of the slip; printedOnly keeps
// those whose item is switched on for printing.
std::vector<DigitFieldProblem> DigitFieldProblems(const SlipRecord& slip, bool printedOnly);

// The question asked before printing a slip with such a field.
QString DigitFieldQuestion(const DigitFieldProblem& problem);

}  // namespace zelvora
