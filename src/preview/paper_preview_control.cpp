/*
 * Draws the printer's sheet on screen and replays a recorded page into its printable area.
 * BeginDoc measures the printer and opens a picture, the caller draws through PageCanvas, and
 * EndDoc closes the picture and asks for a repaint. Recording and painting both refresh measures_
 * through UpdatePageMetrics, and painting also fits the widget to it. A paint that comes during
 * recording shows the sheet without the page.
 */
#include "preview/paper_preview_control.h"

#include <QPainter>
#include <QPen>

#include "platform/painter_canvas.h"
#include "platform/picture_replay.h"

namespace zelvora {

namespace {

constexpr int kSheetMargin = 10;  // around the sheet, in screen pixels

}  // namespace

PaperPreviewControl::PaperPreviewControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PrevX1"));
}

PaperPreviewControl::~PaperPreviewControl() {
    FinishRecording();
}

void PaperPreviewControl::SetZoomScale(int value) {
    const int next = ZoomScaleAfter(zoomScale_, value);
    if (next != zoomScale_) {
        zoomScale_ = next;
        update();
    }
}

PrinterMetrics PaperPreviewControl::CheckPrinters() const {
    std::optional<PrinterMetrics> metrics;
    // A source that was never set counts as no printer; calling an empty std::function would throw
    // a different exception.
    if (printerSource_) {
        metrics = printerSource_();
    }
    if (!metrics) {
        throw PaperPreviewError(QStringLiteral("プリンタが登録されていません"));
    }
    return *metrics;
}

// Returns the same reading that measures_ was computed from, so BeginDoc does not query the
// printer twice.
PrinterMetrics PaperPreviewControl::UpdatePageMetrics() {
    const PrinterMetrics printer = CheckPrinters();
    measures_ = MeasurePage(printer, logicalDpiY(), zoomScale_);
    return printer;
}

// Measuring comes first: if it throws, the earlier pages and any open recording are untouched. The
// old recording must end before pages_ is cleared, since its painter still writes into a picture
// held there.
void PaperPreviewControl::BeginDoc() {
    const PrinterMetrics printer = UpdatePageMetrics();
    pagePrinter_ = printer;
    FinishRecording();
    currentPage_ = 1;
    pages_.clear();
    auto page = std::make_unique<Page>();
    page->size = QSize(printer.pageWidth, printer.pageHeight);
    pagePainter_ = std::make_unique<QPainter>();
    if (!pagePainter_->begin(&page->picture)) {
        pagePainter_.reset();
        throw PaperPreviewError(QStringLiteral("プレビューのページを作れません。"));
    }
    // Point sizes become printer pixels, as on the printer's own canvas.
    pageCanvas_ = std::make_unique<PainterCanvas>(*pagePainter_, printer.dpiY);
    // The page joins the list only once its painter has begun. It lives on the heap, so this move
    // leaves the picture at the address the painter uses.
    pages_.push_back(std::move(page));
}

Canvas* PaperPreviewControl::PageCanvas() const {
    return pageCanvas_.get();
}

// The canvas refers to the painter, so it goes first. Does nothing when no recording is open,
// which lets BeginDoc, EndDoc and the destructor all call it.
void PaperPreviewControl::FinishRecording() {
    pageCanvas_.reset();
    if (pagePainter_) {
        pagePainter_->end();
        pagePainter_.reset();
    }
}

void PaperPreviewControl::EndDoc() {
    FinishRecording();
    if (!pages_.empty()) {
        Page& page = *pages_.front();
        // Makes the picture's bounds the whole page, not just the extent of what was drawn.
        page.picture.setBoundingRect(QRect(QPoint(0, 0), page.size));
    }
    update();
}

QRect PaperPreviewControl::PrintableRect() const {
    return QRect(kSheetMargin + measures_.leftOffset, kSheetMargin + measures_.topOffset,
                 measures_.printableWidth, measures_.printableHeight);
}

void PaperPreviewControl::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    try {
        UpdatePageMetrics();
    } catch (const PaperPreviewError&) {
        // No printer: nothing of a sheet to show. Recording says why, where the user asked.
        return;
    }
    const QSize wanted(measures_.sheetWidth + 2 * kSheetMargin,
                       measures_.sheetHeight + 2 * kSheetMargin);
    // A sheet 397 pixels wide needs a control of 417. Resizing leads to resizeEvent, which emits
    // Resized for the owner.
    if (size() != wanted) {
        resize(wanted);
    }

    // A rectangle covers width x height pixels, its outline included.
    const auto outline = [&painter](const QRect& area) {
        // A thin pen makes drawRect() cover one pixel more than the rectangle's width and height,
        // hence the reduction by one.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    };
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    outline(QRect(kSheetMargin, kSheetMargin, measures_.sheetWidth, measures_.sheetHeight));
    const QRect printable = PrintableRect();
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    outline(printable);

    // An existing pagePainter_ means the page is still being recorded, so its picture is not ready
    // to replay.
    if (pages_.empty() || currentPage_ < 1 || currentPage_ > PageCount() || pagePainter_) {
        return;
    }
    const Page& page = *pages_[static_cast<size_t>(currentPage_ - 1)];
    // The page size divides the scale below, so an empty page must stop here.
    if (page.size.width() <= 0 || page.size.height() <= 0) {
        return;
    }
    // What falls outside the printable area is not printed either.
    painter.setClipRect(printable);
    painter.translate(printable.topLeft());
    // Each axis has its own scale, as the printer's two resolutions may differ. A page 4000 pixels
    // wide in an area of 320 is drawn at 0.08.
    painter.scale(static_cast<qreal>(printable.width()) / page.size.width(),
                  static_cast<qreal>(printable.height()) / page.size.height());
    ReplayPicture(painter, page.picture);
}

void PaperPreviewControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Q_EMIT Resized();
}

}  // namespace zelvora
