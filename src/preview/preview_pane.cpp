/*
 * Shows a preview picture across the pane's width and limits its panel to the height the
 * proportions need. The owner calls RefreshSoon after an edit, receives refreshDue when the timer
 * runs out, and hands the new picture to Show. A double click likewise just emits
 * largeViewRequested, because the geometry and labels that ShowLarge needs are not kept here. The
 * height limit is renewed by FitPanel for a new picture and by eventFilter for a new width.
 */
#include "preview/preview_pane.h"

#include <QEvent>
#include <QLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "preview/large_preview.h"
#include "widgets/control_hints.h"
#include "widgets/dialog_seams.h"
#include "widgets/preview_image.h"

namespace zelvora {

namespace {

// Long enough to let a burst of typing end, short enough to feel immediate.
constexpr int kRefreshDelayMs = 120;

}  // namespace

PreviewPane::PreviewPane(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel1"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setMinimumWidth(120);
    panel_ = new QWidget;
    panel_->setObjectName(QStringLiteral("PanelImage"));
    // Without this the panel would not paint the white Window colour set below.
    panel_->setAutoFillBackground(true);
    QPalette white = panel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel_->setPalette(white);
    // The panel shows the picture in proportion and gives it the height that needs, no more.
    panel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    image_ = new PreviewImage;
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setAccessibleName(QStringLiteral("印刷プレビュー"));
    SetHint(image_, QStringLiteral("ダブルクリックかEnterキーで拡大表示します。"));
    auto* imageLayout = new QVBoxLayout(panel_);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    imageLayout->addWidget(image_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The panel grows up to its maximum height; the stretch added after it takes the rest, which
    // keeps the picture at the top.
    layout->addWidget(panel_, 1);
    layout->addStretch();

    refreshTimer_ = new QTimer(this);
    refreshTimer_->setObjectName(QStringLiteral("PreviewTimer"));
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(kRefreshDelayMs);
    connect(refreshTimer_, &QTimer::timeout, this, &PreviewPane::refreshDue);
    connect(image_, &PreviewImage::doubleClicked, this, &PreviewPane::largeViewRequested);
    // The picture keeps its proportions as the pane is resized.
    panel_->installEventFilter(this);
}

void PreviewPane::Show(const ScreenPreview& preview) {
    image_->SetPicture(preview.picture, preview.size);
    FitPanel();
}

bool PreviewPane::HasPicture() const {
    return image_->HasPicture();
}

void PreviewPane::RefreshSoon() {
    // Starting a running timer restarts it: calls at 0, 50 and 100 ms give one refreshDue at about
    // 220 ms.
    refreshTimer_->start();
}

void PreviewPane::CancelRefresh() {
    refreshTimer_->stop();
}

void PreviewPane::ShowLarge(const PrintGeometry& geometry, std::vector<OutlineLabel> labels) {
    if (!image_->HasPicture()) {
        return;
    }
    LargePreview view(image_->picture(), image_->pictureSize(), geometry, std::move(labels),
                      window());
    dialogs::ExecModal(view);
}

bool PreviewPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel_ && event->type() == QEvent::Resize && image_->HasPicture()) {
        // A new width needs a new height to keep the picture's proportions.
        panel_->setMaximumHeight(PreviewPanelHeight(image_->pictureSize(), panel_->width()));
    }
    return QFrame::eventFilter(watched, event);
}

void PreviewPane::FitPanel() {
    if (!image_->HasPicture()) {
        return;
    }
    // Brings the panel's width up to date before it is measured; the second activate applies the
    // new limit at once.
    layout()->activate();
    panel_->setMaximumHeight(PreviewPanelHeight(image_->pictureSize(), panel_->width()));
    layout()->activate();
}

}  // namespace zelvora
