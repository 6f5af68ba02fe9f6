#pragma once

#include <QRect>
#include <QString>
#include <vector>

#include "slip/print_positions.h"

namespace zelvora {

// One box of the form's outline with the name of the item printed in it.
struct OutlineLabel {
    QString text;
    QRect box;  // in 0.1 mm from the slip's top-left corner, before the whole-print shift
};

// Which item lands where: the fixed boxes of the form and the movable boxes of positions.
std::vector<OutlineLabel> OutlineLabels(const PrintPositions& positions);

}  // namespace zelvora
