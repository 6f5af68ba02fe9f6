#include "widgets/preview_image.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/picture_replay.h"

namespace zelvora {

QRectF FittedRect(QSize picture, const QRect& area) {
    if (picture.isEmpty() || area.isEmpty()) {
        return {};
    }
    QSizeF fitted = QSizeF(picture).scaled(QSizeF(area.size()), Qt::KeepAspectRatio);
    return {area.left() + (area.width() - fitted.width()) / 2.0,
            area.top() + (area.height() - fitted.height()) / 2.0, fitted.width(), fitted.height()};
}

PreviewImage::PreviewImage(QWidget* parent) : QWidget(parent) {}

void PreviewImage::SetPicture(const QPicture& picture, QSize size) {
    picture_ = picture;
    size_ = size;
    update();
}

void PreviewImage::Clear() {
    picture_ = QPicture();
    size_ = QSize();
    update();
}

void PreviewImage::paintEvent(QPaintEvent* /*event*/) {
    if (!HasPicture()) {
        return;
    }
    QPainter painter(this);
    // Smooth text; the outline's pens are one screen pixel wide whatever the scale.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // In proportion, centred: a slip stretched out of shape misleads about where items land.
    const QRectF target = FittedRect(size_, rect());
    painter.translate(target.topLeft());
    painter.scale(target.width() / size_.width(), target.height() / size_.height());
    ReplayPicture(painter, picture_);
}

void PreviewImage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Q_EMIT doubleClicked();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace zelvora
