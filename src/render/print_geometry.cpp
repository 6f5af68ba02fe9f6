#include "render/print_geometry.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/canvas.h"
#include "slip/slip_record.h"

namespace zelvora {

int DigitOffset(int k) {
    return static_cast<int>(std::lround(k * DigitPitch));
}

QString PercentText(int hundredths) {
    const QString sign = hundredths < 0 ? QStringLiteral("-") : QString();
    const int magnitude = std::abs(hundredths);
    return sign + QString::number(magnitude / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

std::optional<int> ParsePercent(const QString& text) {
    // Full-width digits and point, as a Japanese input method types them, count as ASCII.
    static const QRegularExpression kPercent(
        QStringLiteral("^\\s*([0-9]{1,6})(?:\\.([0-9]{0,2}))?\\s*%?\\s*$"));
    const QRegularExpressionMatch m =
        kPercent.match(text.normalized(QString::NormalizationForm_KC));
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const QString decimals = m.captured(2).leftJustified(2, QLatin1Char('0'));
    return m.captured(1).toInt() * 100 + decimals.toInt();
}

// trunc((p * scale + offset) / 254 * dpi) - phys, in extended precision and in that order; at
// 100 % the scaled position is p itself, so unscaled output stays as it always was. Positions
// come from files unchecked; one far off the page is held at a distance no device can reach
// rather than overflowing.
static int ToDevice(int p, int offset, int dpi, int phys, int scale) {
    constexpr long double kFarOff = 1e8L;
    const long double scaled = static_cast<long double>(p) * scale / PrintScale::Unity;
    const long double inches = (scaled + offset) / 254.0L;
    const long double device = std::trunc(inches * dpi) - phys;
    return static_cast<int>(std::clamp(device, -kFarOff, kFarOff));
}

int PrintGeometry::ToDeviceX(int p) const {
    return ToDevice(p, leftRightOffset_, metrics_.dpiX, metrics_.physX, scale_.x);
}

int PrintGeometry::ToDeviceY(int p) const {
    return ToDevice(p, topBottomOffset_, metrics_.dpiY, metrics_.physY, scale_.y);
}

int PrintGeometry::DigitBoxX(int n, Canvas& canvas) const {
    return DigitBoxXForZeroWidth(n, canvas.TextExtent(QStringLiteral("0")).width(), metrics_.dpiX,
                                 scale_.x);
}

int PrintGeometry::DigitBoxXForZeroWidth(int n, int zeroWidth, int dpiX, int scaleX) {
    // The shift that centres the digit in its box: half the room left beside it, converted
    // from device pixels back to 0.1 mm. The position is scaled later but the digit is not, so
    // its width is counted in unscaled 0.1 mm.
    long double shift = 0.0L;
    if (dpiX > 0 && scaleX > 0) {
        long double width = zeroWidth * 254.0L / dpiX;
        if (scaleX != PrintScale::Unity) {
            width = width * PrintScale::Unity / scaleX;
        }
        shift = std::trunc((DigitPitch - width) / 2.0L);
    }
    if (shift < 0) {
        shift = 0;
    }
    const long double x = std::lround(DigitLeft + n * DigitPitch + shift);
    return x < 0 ? 0 : static_cast<int>(x);
}

PrintGeometry SlipGeometry(const PrinterMetrics& metrics, const SlipRecord& slip,
                           const PrintScale& scale) {
    return PrintGeometry(metrics, slip.SEleftright, slip.SEtopbottom, scale);
}

}  // namespace zelvora
