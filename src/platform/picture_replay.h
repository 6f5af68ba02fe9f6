#pragma once

class QPainter;
class QPicture;

namespace zelvora {

// Draws picture with its pixels as the painter's device pixels. QPicture on its own scales a
// replay by the target's resolution over the one it was recorded at, which would blow a slip
// recorded in printer pixels up by 1200 / 96 on a PDF or SVG device.
void ReplayPicture(QPainter& painter, const QPicture& picture);

}  // namespace zelvora
