/*
 * Shows a recorded picture in a dialog with zoom buttons, shortcuts and Ctrl+wheel. The page
 * widget holds the zoom and derives its own size from it, while the dialog places it in a scroll
 * area. The dialog's zoom controls all end in setZoom, which limits the value, resizes the page
 * and asks for a repaint. Painting replays the picture at the resulting scale and then writes the
 * box names over it at a fixed text size.
 */
#include "preview/large_preview.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "platform/picture_replay.h"
#include "widgets/preview_image.h"

namespace zelvora {

namespace {

// The step is a factor, so zooming in and out undo each other: 0.4 becomes 0.5 and then 0.4 again,
// unless a limit cuts a step short.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.02;
constexpr double kMaxZoom = 2.0;

}  // namespace

LargePreviewPage::LargePreviewPage(const QPicture& picture, QSize size,
                                   const PrintGeometry& geometry, std::vector<OutlineLabel> labels,
                                   QWidget* parent)
    : QWidget(parent),
      picture_(picture),
      size_(size),
      geometry_(geometry),
      labels_(std::move(labels)) {
    setObjectName(QStringLiteral("LargePreviewPage"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setZoom(zoom_);
}

// The scroll area leaves the page at its own size, so the page must resize itself for the scroll
// bars to follow. A request outside the limits is clamped, not refused: 3.0 becomes 2.0.
void LargePreviewPage::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    resize(sizeHint());
    update();
}

// A picture of 4000 x 2000 at zoom 0.1 gives 400 x 200. The lower bound of one pixel keeps the
// widget from becoming empty at a small zoom.
QSize LargePreviewPage::sizeHint() const {
    return (QSizeF(size_) * zoom_).toSize().expandedTo(QSize(1, 1));
}

void LargePreviewPage::paintEvent(QPaintEvent* /*event*/) {
    if (size_.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF target = FittedRect(size_, rect());
    // The scale comes from the rectangle really drawn into, not from zoom_, because the widget's
    // size is rounded to whole pixels.
    const double scale = target.width() / size_.width();
    // The saved state is restored before the names are drawn; otherwise their font and position
    // would be scaled along with the picture.
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    ReplayPicture(painter, picture_);
    painter.restore();

    // The names stay small and pale on screen, whatever the zoom: a guide, not part of the print.
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(QColor(40, 90, 200, 140));
    for (const OutlineLabel& label : labels_) {
        // right() and bottom() name the last position inside the box, so one is added to reach its
        // outer edge before the conversion to device pixels.
        const QRectF box(
            QPointF(geometry_.ToDeviceX(label.box.left()), geometry_.ToDeviceY(label.box.top())),
            QPointF(geometry_.ToDeviceX(label.box.right() + 1),
                    geometry_.ToDeviceY(label.box.bottom() + 1)));
        // At scale 0.1, a box 500 device pixels from the left and 300 wide starts 50 pixels into
        // the target and is 30 wide.
        const QRectF onScreen(target.topLeft() + box.topLeft() * scale, box.size() * scale);
        painter.drawText(onScreen.adjusted(3, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop, label.text);
    }
}

LargePreview::LargePreview(const QPicture& picture, QSize size, const PrintGeometry& geometry,
                           std::vector<OutlineLabel> labels, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("LargePreview"));
    setWindowTitle(QStringLiteral("印刷プレビュー（拡大）"));
    if (parent != nullptr) {
        setFont(parent->font());
    }
    page_ = new LargePreviewPage(picture, size, geometry, std::move(labels));
    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("LargePreviewScroll"));
    // The scroll area takes ownership of the page here, and the layout below gives the scroll area
    // itself to the dialog.
    scroll_->setWidget(page_);
    scroll_->setAlignment(Qt::AlignCenter);
    // Wheel events that the page ignores pass on to the viewport. This filter is installed after
    // the scroll area's own, so it sees them first and can zoom before anything scrolls.
    scroll_->viewport()->installEventFilter(this);

    const auto tool = [this](const char* name, const QString& text, const QString& tip,
                             void (LargePreview::*slot)()) {
        auto* button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolTip(tip);
        connect(button, &QToolButton::clicked, this, slot);
        return button;
    };
    auto* tools = new QHBoxLayout;
    tools->addWidget(tool("ZoomIn", QStringLiteral("拡大(+)"),
                          QStringLiteral("Ctrl+ホイールでも拡大・縮小できます。"),
                          &LargePreview::ZoomIn));
    tools->addWidget(tool("ZoomOut", QStringLiteral("縮小(-)"), QString(), &LargePreview::ZoomOut));
    tools->addWidget(
        tool("ZoomFit", QStringLiteral("全体表示"), QString(), &LargePreview::FitToWindow));
    tools->addStretch();
    auto* zoomIn = new QShortcut(QKeySequence::ZoomIn, this);
    connect(zoomIn, &QShortcut::activated, this, &LargePreview::ZoomIn);
    auto* zoomOut = new QShortcut(QKeySequence::ZoomOut, this);
    connect(zoomOut, &QShortcut::activated, this, &LargePreview::ZoomOut);

    auto* buttons = new QDialogButtonBox;
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseLargePreview"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(scroll_, 1);
    layout->addWidget(buttons);

    // Most of the screen, so the slip reads at about its real size on a usual monitor.
    QSize room(1200, 800);
    // Without a primary screen the fallback size above stands.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        room = screen->availableSize() * 0.85;
    }
    resize(room);
    FitToWindow();
}

void LargePreview::ZoomIn() {
    page_->setZoom(page_->zoom() * kZoomStep);
}

void LargePreview::ZoomOut() {
    page_->setZoom(page_->zoom() / kZoomStep);
}

// Picks the smaller of the two ratios so that the whole page is visible. A view of 1600 x 800 and
// a picture of 4000 x 1600 give 0.4 and 0.5, so the zoom becomes 0.4.
void LargePreview::FitToWindow() {
    // maximumViewportSize() is the room without scroll bars, so bars now showing do not shrink the
    // result. The eight spare pixels keep the fitted page clear of the edges.
    const QSize view = scroll_->maximumViewportSize() - QSize(8, 8);
    // Dividing out the current zoom gives back the picture's own size, to within rounding.
    const QSize picture = page_->sizeHint() / page_->zoom();
    if (picture.isEmpty() || view.isEmpty()) {
        return;
    }
    page_->setZoom(std::min(static_cast<double>(view.width()) / picture.width(),
                            static_cast<double>(view.height()) / picture.height()));
}

void LargePreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only now does the view know its size.
    layout()->activate();
    // This replaces the constructor's first estimate, and showing the dialog again also returns it
    // to the fitted zoom.
    FitToWindow();
}

bool LargePreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Only the sign of the vertical movement counts, one step per event. With Ctrl held the
        // event is consumed even when that movement is zero, so the view does not scroll as well;
        // without Ctrl it scrolls as usual.
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0) {
                ZoomIn();
            } else if (wheel->angleDelta().y() < 0) {
                ZoomOut();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zelvora
