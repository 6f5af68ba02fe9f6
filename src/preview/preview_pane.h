#pragma once

#include <QFrame>
#include <vector>

#include "render/outline_labels.h"
#include "render/print_geometry.h"
#include "render/screen_preview.h"

class QTimer;

namespace zelvora {

class PreviewImage;

// The screen preview beside the slip's pages: the picture shown in proportion in the width the
// pane has and in the height that needs, no more; refreshed shortly after the last of a burst of
// edits; and shown large on a double click. Which slip it shows is its owner's business.
class PreviewPane : public QFrame {
    Q_OBJECT
  public:
    explicit PreviewPane(QWidget* parent = nullptr);

    // Shows preview's picture and gives it the height it needs.
    void Show(const ScreenPreview& preview);
    bool HasPicture() const;
    // Asks for a refresh (refreshDue) once edits have paused; a later call restarts the wait.
    void RefreshSoon();
    // No refresh is due any more: the picture is up to date.
    void CancelRefresh();
    // The large, zoomable view of the picture shown, over the window; nothing without one.
    void ShowLarge(const PrintGeometry& geometry, std::vector<OutlineLabel> labels);

  Q_SIGNALS:
    void refreshDue();
    void largeViewRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FitPanel();

    QWidget* panel_ = nullptr;
    PreviewImage* image_ = nullptr;
    QTimer* refreshTimer_ = nullptr;
};

}  // namespace zelvora
