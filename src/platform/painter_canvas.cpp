#include "platform/painter_canvas.h"

#include <QPaintEngine>
#include <QPainter>

namespace zelvora {

PainterCanvas::PainterCanvas(QPainter& painter, int fontResolution, MeasurementCache& cache)
    : painter_(painter), measurer_(painter.device(), cache), resolution_(fontResolution) {
    painter_.setBackgroundMode(Qt::TransparentMode);
    if (painter.paintEngine() != nullptr && painter.paintEngine()->type() == QPaintEngine::Pdf) {
        glyphRuns_ = &GlyphRunCache::ForThisThread();
    }
    ApplyFont();
}

void PainterCanvas::SetFontResolution(int pixelsPerInch) {
    resolution_ = pixelsPerInch;
    ApplyFont();
}

void PainterCanvas::SetFont(const QString& face, int pointSize) {
    face_ = face;
    pointSize_ = pointSize;
    ApplyFont();
}

void PainterCanvas::ApplyFont() {
    measurer_.SetFont({face_, pointSize_, resolution_});
    painter_.setFont(measurer_.QtFont());
}

QSize PainterCanvas::TextExtent(const QString& text) {
    return {measurer_.Width(text), measurer_.Facts().height};
}

// Text has its own colour, black: the pen colour is for shapes only, so that the data drawn over
// the red form outline stay black.
static const QColor kTextColor(Qt::black);

void PainterCanvas::TextOut(int x, int y, const QString& text) {
    const QPen shapePen = painter_.pen();
    painter_.setPen(kTextColor);
    DrawLine(QPointF(x, y + measurer_.Facts().ascent), text);
    painter_.setPen(shapePen);
}

QVector<PlacedLine> PainterCanvas::LayOut(const QRect& rect, const QString& text,
                                          TextLayout layout) const {
    return measurer_.LayOut(rect, text, layout);
}

void PainterCanvas::DrawTextInRect(const QRect& rect, const QString& text, TextLayout layout) {
    const int ascent = measurer_.Facts().ascent;
    painter_.save();
    painter_.setPen(kTextColor);
    painter_.setClipRect(rect, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    for (const PlacedLine& line : LayOut(rect, text, layout)) {
        DrawLine(QPointF(line.topLeft.x(), line.topLeft.y() + ascent), line.text);
    }
    painter_.restore();
}

void PainterCanvas::DrawLine(const QPointF& origin, const QString& text) {
    const QList<QGlyphRun>* runs =
        glyphRuns_ != nullptr
            ? glyphRuns_->RunsOf(measurer_.font(), painter_.font(), painter_.device(), text)
            : nullptr;
    if (runs == nullptr) {
        painter_.drawText(origin, text);
        return;
    }
    for (const QGlyphRun& run : *runs) {
        painter_.drawGlyphRun(origin, run);
    }
}

void PainterCanvas::SetPenColor(const QColor& color) {
    QPen pen(color);
    pen.setWidth(0);  // one device pixel, like a default pen
    painter_.setPen(pen);
}

void PainterCanvas::SetClearBrush() {
    painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::Rectangle(int left, int top, int right, int bottom) {
    painter_.drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void PainterCanvas::Line(int x1, int y1, int x2, int y2) {
    painter_.drawLine(x1, y1, x2, y2);
}

void PainterCanvas::SetClipRect(const QRect& rect) {
    painter_.setClipRect(rect);
}

}  // namespace zelvora
