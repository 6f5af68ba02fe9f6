#include "render/print_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"

namespace zelvora {

int DigitOffset(int k) {
    return static_cast<int>(std::lround(k * DigitPitch));
}

// trunc((p + offset) / 254 * dpi) - phys, in extended precision and in that order. Positions
// come from files unchecked; one far off the page is held at a distance no device can reach
// rather than overflowing.
static int ToDevice(int p, int offset, int dpi, int phys) {
    constexpr long double kFarOff = 1e8L;
    const long double inches = (static_cast<long double>(p) + offset) / 254.0L;
    const long double device = std::trunc(inches * dpi) - phys;
    return static_cast<int>(std::clamp(device, -kFarOff, kFarOff));
}

int PrintGeometry::ToDeviceX(int p) const {
    return ToDevice(p, leftRightOffset_, metrics_.dpiX, metrics_.physX);
}

int PrintGeometry::ToDeviceY(int p) const {
    return ToDevice(p, topBottomOffset_, metrics_.dpiY, metrics_.physY);
}

int PrintGeometry::DigitBoxX(int n, Canvas& canvas) const {
    return DigitBoxXForZeroWidth(n, canvas.TextExtent(QStringLiteral("0")).width(), metrics_.dpiX);
}

int PrintGeometry::DigitBoxXForZeroWidth(int n, int zeroWidth, int dpiX) {
    // The shift that centres the digit in its box: half the room left beside it, converted
    // from device pixels back to 0.1 mm.
    long double shift = 0.0L;
    if (dpiX > 0) {
        shift = std::trunc((DigitPitch - zeroWidth * 254.0L / dpiX) / 2.0L);
    }
    if (shift < 0) {
        shift = 0;
    }
    const long double x = std::lround(DigitLeft + n * DigitPitch + shift);
    return x < 0 ? 0 : static_cast<int>(x);
}

}  // namespace zelvora
