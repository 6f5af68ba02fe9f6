#pragma once

#include <QDialog>
#include <QPicture>
#include <vector>

#include "render/outline_labels.h"
#include "render/print_geometry.h"

class QScrollArea;

namespace zelvora {

// The slip's page drawn at a zoom, with each box of the outline lightly named.
class LargePreviewPage : public QWidget {
    Q_OBJECT
  public:
    LargePreviewPage(const QPicture& picture, QSize size, const PrintGeometry& geometry,
                     std::vector<OutlineLabel> labels, QWidget* parent = nullptr);

    // Screen pixels per device pixel of the picture.
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPicture picture_;
    QSize size_;
    PrintGeometry geometry_;
    std::vector<OutlineLabel> labels_;
    double zoom_ = 0.1;
};

// The large, zoomable view of the screen preview (double-click on the preview opens it).
class LargePreview : public QDialog {
    Q_OBJECT
  public:
    LargePreview(const QPicture& picture, QSize size, const PrintGeometry& geometry,
                 std::vector<OutlineLabel> labels, QWidget* parent = nullptr);

    LargePreviewPage* page() const { return page_; }

  public Q_SLOTS:
    void ZoomIn();
    void ZoomOut();
    void FitToWindow();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QScrollArea* scroll_;
    LargePreviewPage* page_;
};

}  // namespace zelvora
