#pragma once

// What the guard against paying twice compares, and what the history's search reads, taken from
// a slip once when it is recorded.
#include <QString>

#include "slip/slip_record.h"

namespace zelvora {

// Who a slip pays: "account:" and the account number's parts 1-3 when the subscriber block
// prints (CheckBox1), else "recipient:" and the recipient's name and postal code. Digits are
// compared as digits (full-width ones too), names without their blanks and in one width, so that
// "山田　太郎" and "山田 太郎" are the same payee. Empty when the slip names nobody: such a slip
// is never held against another.
QString PayeeKey(const SlipRecord& slip);

// The amount's digits without leading zeros ("0" for zero, empty for none).
QString AmountKey(const SlipRecord& slip);

// The subscriber's and the recipient's names, the address, the account number (its parts, and
// joined with "-") and the amount, in one width and lower case, one per line: what a history
// search looks in.
QString SearchText(const SlipRecord& slip);

// A search's text made comparable with SearchText.
QString SearchKey(const QString& text);

}  // namespace zelvora
