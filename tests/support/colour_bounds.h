#pragma once

#include <QImage>
#include <QRect>

namespace zelvora {

// Bounds of the pure-red pixels of an image (the blank form's outline and test marks).
inline QRect RedBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) < 100 && qBlue(pixel) < 100) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

}  // namespace zelvora
