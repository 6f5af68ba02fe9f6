#pragma once

#include <QPicture>
#include <QWidget>

namespace zelvora {

// The largest rectangle of the picture's proportions centred in area.
QRectF FittedRect(QSize picture, const QRect& area);

// Shows a recorded picture of W x H device pixels as large as the widget allows, in proportion.
// Double-clicking it, or Enter or Space while it has the focus, asks for a larger view.
class PreviewImage : public QWidget {
    Q_OBJECT
  public:
    explicit PreviewImage(QWidget* parent = nullptr);

    void SetPicture(const QPicture& picture, QSize size);
    void Clear();
    bool HasPicture() const { return !size_.isEmpty(); }
    QSize pictureSize() const { return size_; }
    const QPicture& picture() const { return picture_; }

  Q_SIGNALS:
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QPicture picture_;
    QSize size_;
};

}  // namespace zelvora
