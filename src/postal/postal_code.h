#pragma once

#include <QString>
#include <optional>

namespace zelvora {

// The seven ASCII digits of a postal code as people write it: half-width or full-width digits,
// three and four with or without a hyphen between them ("-", "ー", "－", "‐" and the like), an
// optional "〒" in front, spaces around. Nothing when text is not such a code.
std::optional<QString> NormalizePostalCode(const QString& text);

// "123-4567" for seven digits.
QString DisplayPostalCode(const QString& digits);

}  // namespace zelvora
