#pragma once

#include <QImage>
#include <QRect>

namespace zelvora {

// Bounds of the drawn pixels of an image on white: black text and red outlines alike.
inline QRect InkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 160) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

}  // namespace zelvora
