#pragma once

#include <QPicture>
#include <QWidget>

namespace zelvora {

// Shows a recorded picture of W x H device pixels stretched to the widget's size.
class PreviewImage : public QWidget {
    Q_OBJECT
  public:
    explicit PreviewImage(QWidget* parent = nullptr);

    void SetPicture(const QPicture& picture, QSize size);
    void Clear();
    bool HasPicture() const { return !size_.isEmpty(); }
    QSize pictureSize() const { return size_; }

  Q_SIGNALS:
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QPicture picture_;
    QSize size_;
};

}  // namespace zelvora
