#include "widgets/preview_image.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/picture_replay.h"

namespace zelvora {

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
    painter.scale(static_cast<double>(width()) / size_.width(),
                  static_cast<double>(height()) / size_.height());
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
