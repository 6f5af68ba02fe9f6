/*
 * Cancels QPicture's own resolution scaling with the inverse scale, inside save and restore.
 */
#include "platform/picture_replay.h"

#include <QPainter>
#include <QPicture>

namespace zelvora {

void ReplayPicture(QPainter& painter, const QPicture& picture) {
    const QPaintDevice* device = painter.device();
    painter.save();
    if (device != nullptr && device->logicalDpiX() > 0 && device->logicalDpiY() > 0) {
        // For a picture at 96 on a device at 1200, 0.08 here meets QPicture's 12.5.
        painter.scale(static_cast<qreal>(picture.logicalDpiX()) / device->logicalDpiX(),
                      static_cast<qreal>(picture.logicalDpiY()) / device->logicalDpiY());
    }
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

}  // namespace zelvora
