#pragma once

#include <QString>

#include "render/print_geometry.h"

namespace zelvora {

class Canvas;

// The alignment sheet, printed on plain paper: the form's red outline, two crosshairs 200.0 mm
// apart across and two 100.0 mm apart down, each pair labelled, reading scales in 0.5 mm steps
// through the form's top-left corner, and a line naming the printer and the settings in force.
// Everything goes through geometry, so the sheet shows the shift and scale it was printed with.
// The canvas's font resolution must be the device's vertical resolution, as for the slip.
void DrawCalibrationSheet(const PrintGeometry& geometry, Canvas& canvas,
                          const QString& printerName);

// Where the crosshairs' centres are, 0.1 mm from the form's corner.
struct CrossCentre {
    int x, y;
};
inline constexpr CrossCentre kLeftCross{200, 1320};
inline constexpr CrossCentre kRightCross{200 + 2000, 1320};
inline constexpr CrossCentre kTopCross{1800, 200};
inline constexpr CrossCentre kBottomCross{1800, 200 + 1000};

}  // namespace zelvora
