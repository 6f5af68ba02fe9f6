#pragma once

#include "slip/slip_fields.h"

namespace zelvora::testing_support {

// Gives field a value unlike the one it holds in slip, whatever the field's kind; a Font field
// takes font (which must differ from what it holds).
inline void SetUnusualValue(const SlipField& field, SlipRecord& slip, const QString& font) {
    switch (field.kind) {
        case SlipFieldKind::Flag:
            slip.*field.flag = !(slip.*field.flag);
            break;
        case SlipFieldKind::Choice:
            slip.*field.choice = slip.*field.choice == 1 ? 2 : 1;
            break;
        case SlipFieldKind::Lines:
            slip.*field.lines = {field.Name() + QStringLiteral("の値"), QStringLiteral(" 二行目 ")};
            break;
        case SlipFieldKind::Size:
            slip.*field.number = 77;
            break;
        case SlipFieldKind::Font:
            slip.*field.text = font;
            break;
        case SlipFieldKind::Line:
            slip.*field.text = field.Name() + QStringLiteral("の値");
            break;
    }
}

}  // namespace zelvora::testing_support
