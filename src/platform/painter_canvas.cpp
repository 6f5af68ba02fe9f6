/*
 * Turns canvas calls into QPainter drawing, with text sized by a measurer that shares its font
 * with the painter. When the target is a PDF, text becomes shaped glyphs gathered in held_ and
 * drawn as one run; elsewhere, or when no glyph runs are to be had, it is drawn as text. Whatever
 * is held was asked for earlier, so shapes, pen, brush and clip changes draw it first, which keeps
 * the page in call order. Between HoldTexts and DrawHeldTexts the gathering spans several TextOut
 * calls.
 */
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

// Measurer and painter must change font together, or widths would not match what is drawn. Held
// glyphs need no drawing here: held_ carries its own font, and Hold draws them when another font
// arrives.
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
    // The painter places text by its baseline, callers by its top: y 100 with an ascent of 80
    // gives a baseline at 180.
    const QPointF origin(x, y + measurer_.Facts().ascent);
    if (Hold(origin, text)) {
        if (!holding_) {
            DrawHeld();
        }
        return;
    }
    DrawHeld();
    const QPen shapePen = painter_.pen();
    painter_.setPen(kTextColor);
    painter_.drawText(origin, text);
    painter_.setPen(shapePen);
}

QVector<PlacedLine> PainterCanvas::LayOut(const QRect& rect, const QString& text,
                                          TextLayout layout) const {
    return measurer_.LayOut(rect, text, layout);
}

void PainterCanvas::DrawTextInRect(const QRect& rect, const QString& text, TextLayout layout) {
    const int ascent = measurer_.Facts().ascent;
    // Texts held so far lie outside this rectangle's clip, so they are drawn before it is set.
    DrawHeld();
    painter_.save();
    painter_.setPen(kTextColor);
    // A clip already set is narrowed, not replaced, so the text cannot leave that area either.
    painter_.setClipRect(rect, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    for (const PlacedLine& line : LayOut(rect, text, layout)) {
        const QPointF origin(line.topLeft.x(), line.topLeft.y() + ascent);
        if (!Hold(origin, line.text)) {
            DrawHeld();
            painter_.drawText(origin, line.text);
        }
    }
    DrawHeld();  // inside the clip
    painter_.restore();
}

// Whether the painter lays text out left to right, as the glyphs are shaped: a painter's
// direction is mostly left to its texts (the application's own), where a text's first strong
// character decides.
static bool LaysOutLeftToRight(const QPainter& painter, const QString& text) {
    switch (painter.layoutDirection()) {
        case Qt::LeftToRight:
            return true;
        case Qt::LayoutDirectionAuto:
            return !text.isRightToLeft();
        default:
            return false;
    }
}

bool PainterCanvas::Hold(const QPointF& origin, const QString& text) {
    const QList<QGlyphRun>* runs =
        glyphRuns_ != nullptr && LaysOutLeftToRight(painter_, text)
            ? glyphRuns_->RunsOf(measurer_.font(), painter_.font(), painter_.device(), text)
            : nullptr;
    if (runs == nullptr) {
        return false;
    }
    for (const QGlyphRun& run : *runs) {
        // One glyph run has one font. A text shaped in fonts A then B draws A when B arrives and
        // leaves B held, even while holding_ is set.
        if (!held_.glyphs.isEmpty() && !(run.rawFont() == held_.font)) {
            DrawHeld();
        }
        held_.font = run.rawFont();
        held_.glyphs += run.glyphIndexes();
        for (const QPointF& position : run.positions()) {
            // Positions become absolute, so texts with different origins fit in one run drawn at
            // (0, 0): origin (100, 180) plus (12, 0) gives (112, 180).
            held_.positions.append(origin + position);
        }
    }
    return true;
}

void PainterCanvas::DrawHeld() {
    if (held_.glyphs.isEmpty()) {
        return;
    }
    QGlyphRun run;
    run.setRawFont(held_.font);
    run.setGlyphIndexes(held_.glyphs);
    run.setPositions(held_.positions);
    const QPen shapePen = painter_.pen();
    painter_.setPen(kTextColor);
    painter_.drawGlyphRun(QPointF(0, 0), run);
    painter_.setPen(shapePen);
    held_.glyphs.clear();
    held_.positions.clear();
}

void PainterCanvas::DrawHeldTexts() {
    DrawHeld();
    holding_ = false;
}

// Glyphs may still be held here, so the painter must outlive the canvas and still be active.
PainterCanvas::~PainterCanvas() {
    DrawHeld();
}

void PainterCanvas::SetPenColor(const QColor& color) {
    DrawHeld();
    QPen pen(color);
    pen.setWidth(0);  // one device pixel, like a default pen
    painter_.setPen(pen);
}

void PainterCanvas::SetClearBrush() {
    DrawHeld();
    painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::Rectangle(int left, int top, int right, int bottom) {
    DrawHeld();
    // QRect counts its corner points as inside, hence the - 1: left 0 and right 10 give columns 0
    // to 9, a width of 10.
    painter_.drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void PainterCanvas::Line(int x1, int y1, int x2, int y2) {
    DrawHeld();
    painter_.drawLine(x1, y1, x2, y2);
}

void PainterCanvas::SetClipRect(const QRect& rect) {
    DrawHeld();
    painter_.setClipRect(rect);
}

}  // namespace zelvora
