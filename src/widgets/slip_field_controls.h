#pragma once

#include "slip/slip_fields.h"

class QWidget;

namespace zelvora {

// Moves one slip field's value between a record and the control that edits it, by the field's
// kind: a Flag's button (check box or tool button), a Line's or Size's line edit (spin fields
// too), a Font's font list, a Lines field's plain-text edit, a Choice's drop-down list. A control
// of another type is left alone.
void ReadFieldFromControl(const SlipField& field, const QWidget* control, SlipRecord& slip);
void ShowFieldInControl(const SlipField& field, const SlipRecord& slip, QWidget* control);

}  // namespace zelvora
