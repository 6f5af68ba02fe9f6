#include "platform/painter_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "platform/fonts.h"

namespace zelvora {

PainterCanvas::PainterCanvas(QPainter& painter, int fontResolution)
    : painter_(painter), resolution_(fontResolution) {
    painter_.setBackgroundMode(Qt::TransparentMode);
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
    QFont font(face_.isEmpty() ? fonts::DefaultFace() : face_);
    // Sizes follow the printer's resolution, not the device's: a picture, a PDF and a printer
    // page then hold the same pixels.
    const long pixels = std::lround(static_cast<double>(pointSize_) * resolution_ / 72.0);
    font.setPixelSize(static_cast<int>(std::clamp<long>(pixels, 1, 100000)));
    // Unhinted outlines scale linearly, so measurements agree at every resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    painter_.setFont(font);
}

QSize PainterCanvas::TextExtent(const QString& text) {
    const QFontMetrics metrics = painter_.fontMetrics();
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// Text has its own colour, black: the pen colour is for shapes only, so that the data drawn over
// the red form outline stay black.
static const QColor kTextColor(Qt::black);

void PainterCanvas::TextOut(int x, int y, const QString& text) {
    const QPen shapePen = painter_.pen();
    painter_.setPen(kTextColor);
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), text);
    painter_.setPen(shapePen);
}

QVector<PlacedLine> PainterCanvas::LayOut(const QRect& rect, const QString& text,
                                          TextLayout layout) const {
    const QFontMetrics metrics = painter_.fontMetrics();
    LayoutFont font;
    font.width = [&metrics](const QString& run) { return metrics.horizontalAdvance(run); };
    font.cellHeight = metrics.height();
    font.externalLeading = std::max(0, metrics.leading());
    font.averageCharWidth = metrics.averageCharWidth();
    return LayoutText(rect, text, layout, font);
}

void PainterCanvas::DrawTextInRect(const QRect& rect, const QString& text, TextLayout layout) {
    const int ascent = painter_.fontMetrics().ascent();
    painter_.save();
    painter_.setPen(kTextColor);
    painter_.setClipRect(rect, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    for (const PlacedLine& line : LayOut(rect, text, layout)) {
        painter_.drawText(QPoint(line.topLeft.x(), line.topLeft.y() + ascent), line.text);
    }
    painter_.restore();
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
