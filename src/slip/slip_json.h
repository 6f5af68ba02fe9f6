#pragma once

#include <QByteArray>
#include <QJsonObject>

#include "slip/print_positions.h"
#include "slip/slip_record.h"

namespace zelvora {

// What a settings document holds, one member per control (named as the control), plus the
// whole-print shift in force and the item positions.
QJsonObject SlipJson(const SlipRecord& slip, const PrintPositions& positions);
// The same object as compact JSON text (UTF-8), as the print history keeps it.
QByteArray SlipJsonText(const SlipRecord& slip, const PrintPositions& positions);

// The slip's fields read back from such an object; a member that is missing or of another type
// keeps the new record's value.
SlipRecord SlipFromJson(const QJsonObject& json);

}  // namespace zelvora
