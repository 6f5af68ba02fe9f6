/*
 * Drawing calls are appended to one list in call order, and nothing is painted. Font changes add
 * no entry; instead, each text entry copies the face and size in force at that moment.
 */
#include "platform/recording_canvas.h"

#include <cmath>

#include "platform/shift_jis.h"

namespace zelvora {

RecordingCanvas::RecordingCanvas(int fontResolution) : resolution_(fontResolution) {}

int RecordingCanvas::PixelHeight() const {
    // At 600 pixels per inch, 10 points give 83.33, rounded to 83.
    return static_cast<int>(std::lround(static_cast<double>(pointSize_) * resolution_ / 72.0));
}

void RecordingCanvas::SetFont(const QString& face, int pointSize) {
    face_ = face;
    pointSize_ = pointSize;
}

QSize RecordingCanvas::TextExtent(const QString& text) {
    int width = 0;
    // By default "aあ" is 3 bytes, so at a pixel height of 83 it is 3 * 83 / 2 = 124 wide. Halving
    // comes last, so rounding costs at most half a pixel for the whole run.
    if (widthOf) {
        width = widthOf(text, face_, pointSize_);
    } else {
        // Half-width characters are half an em wide, full-width ones a whole em.
        width = shift_jis::ByteLength(text) * PixelHeight() / 2;
    }
    const int height = cellHeightOf ? cellHeightOf(face_, pointSize_) : PixelHeight();
    return {width, height};
}

QVector<CanvasOp> RecordingCanvas::TextOps() const {
    QVector<CanvasOp> text;
    for (const CanvasOp& op : ops_) {
        if (op.kind == CanvasOp::Kind::TextOut || op.kind == CanvasOp::Kind::TextInRect) {
            text.append(op);
        }
    }
    return text;
}

void RecordingCanvas::TextOut(int x, int y, const QString& text) {
    CanvasOp op;
    op.kind = CanvasOp::Kind::TextOut;
    op.text = text;
    op.face = face_;
    op.pointSize = pointSize_;
    op.p1 = QPoint(x, y);
    ops_.append(op);
}

void RecordingCanvas::DrawTextInRect(const QRect& rect, const QString& text, TextLayout layout) {
    LayoutFont font;
    // Measuring through TextExtent lets replaced measures shape the layout too.
    font.width = [this](const QString& run) { return TextExtent(run).width(); };
    font.cellHeight = TextExtent(QStringLiteral("あ")).height();
    font.averageCharWidth = TextExtent(QStringLiteral("x")).width();

    CanvasOp op;
    op.kind = CanvasOp::Kind::TextInRect;
    op.text = text;
    op.face = face_;
    op.pointSize = pointSize_;
    op.rect = rect;
    op.layout = layout;
    // Laid out at once, so later font changes leave recorded lines alone.
    op.lines = LayoutText(rect, text, layout, font);
    ops_.append(op);
}

void RecordingCanvas::SetPenColor(const QColor& color) {
    CanvasOp op;
    op.kind = CanvasOp::Kind::SetPenColor;
    op.color = color;
    ops_.append(op);
}

void RecordingCanvas::SetClearBrush() {
    CanvasOp op;
    op.kind = CanvasOp::Kind::SetClearBrush;
    ops_.append(op);
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
    CanvasOp op;
    op.kind = CanvasOp::Kind::Rectangle;
    op.p1 = QPoint(left, top);
    // The corner is stored as passed, without taking off a pixel for the right and bottom edges.
    op.p2 = QPoint(right, bottom);
    ops_.append(op);
}

void RecordingCanvas::Line(int x1, int y1, int x2, int y2) {
    CanvasOp op;
    op.kind = CanvasOp::Kind::Line;
    op.p1 = QPoint(x1, y1);
    op.p2 = QPoint(x2, y2);
    ops_.append(op);
}

void RecordingCanvas::SetClipRect(const QRect& rect) {
    CanvasOp op;
    op.kind = CanvasOp::Kind::SetClip;
    op.rect = rect;
    ops_.append(op);
}

}  // namespace zelvora
