#pragma once

#include <QString>
#include <optional>

namespace zelvora {

// The digits a user meant by text: full-width digits made half-width, grouping commas, spaces
// and a yen sign or "円" dropped. Nothing when anything else is left.
std::optional<QString> DigitsMeant(const QString& text);

}  // namespace zelvora
