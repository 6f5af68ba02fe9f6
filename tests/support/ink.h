#pragma once

#include <QImage>
#include <QRect>

namespace zelvora {

// Bounds of the dark pixels of an image (where something was drawn in black).
inline QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

}  // namespace zelvora
