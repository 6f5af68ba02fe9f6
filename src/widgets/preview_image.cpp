/*
 * Paints a recorded picture scaled to the widget, and turns a left double-click or one of a few
 * keys into the same signal. SetPicture and Clear replace the stored picture and size and request
 * a repaint; paintEvent then maps the picture's pixels onto the rectangle that FittedRect works
 * out. An empty size stands for no picture.
 */
#include "widgets/preview_image.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "platform/picture_replay.h"

namespace zelvora {

QRectF FittedRect(QSize picture, const QRect& area) {
    if (picture.isEmpty() || area.isEmpty()) {
        return {};
    }
    // A 200 x 100 picture in a 100 x 100 area at (0, 0) becomes 100 x 50, placed at left 0 and top
    // 25.
    QSizeF fitted = QSizeF(picture).scaled(QSizeF(area.size()), Qt::KeepAspectRatio);
    return {area.left() + (area.width() - fitted.width()) / 2.0,
            area.top() + (area.height() - fitted.height()) / 2.0, fitted.width(), fitted.height()};
}

PreviewImage::PreviewImage(QWidget* parent) : QWidget(parent) {
    // The larger view is there for the keyboard alone too.
    setFocusPolicy(Qt::StrongFocus);
}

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
    // This also keeps the divisions by the picture's width and height below from dividing by zero.
    if (!HasPicture()) {
        return;
    }
    QPainter painter(this);
    // Smooth text; the outline's pens are one screen pixel wide whatever the scale.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // In proportion, centred: a slip stretched out of shape misleads about where items land.
    const QRectF target = FittedRect(size_, rect());
    // Moved before scaling, because the offset is in widget pixels and must not be scaled itself.
    painter.translate(target.topLeft());
    painter.scale(target.width() / size_.width(), target.height() / size_.height());
    ReplayPicture(painter, picture_);
    if (hasFocus()) {
        // The focus frame goes around the whole widget, so it needs widget coordinates again.
        painter.resetTransform();
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void PreviewImage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Q_EMIT doubleClicked();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void PreviewImage::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        Q_EMIT doubleClicked();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zelvora
