#pragma once

#include "render/print_geometry.h"

namespace zelvora {

class Canvas;

// The red outline of the pre-printed payout form (screen preview only: the real form is printed
// already).
void DrawBlankForm(const PrintGeometry& geometry, Canvas& canvas);

}  // namespace zelvora
