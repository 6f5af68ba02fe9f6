#pragma once

#include <QJsonObject>

#include "slip/print_positions.h"
#include "slip/slip_record.h"

namespace zelvora::cli {

// What a settings document holds, one member per control (named as the control), plus the
// whole-print shift in force and the item positions.
QJsonObject SlipJson(const SlipRecord& slip, const PrintPositions& positions);

}  // namespace zelvora::cli
