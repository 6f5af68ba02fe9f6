#pragma once

#include <QVector>
#include <functional>

#include "platform/canvas.h"
#include "platform/text_layout.h"

namespace zelvora {

// One call made on a RecordingCanvas.
struct CanvasOp {
    enum class Kind { TextOut, TextInRect, Rectangle, Line, SetPenColor, SetClearBrush, SetClip };
    Kind kind = Kind::TextOut;
    QString text;       // TextOut, TextInRect
    QString face;       // font face in force (TextOut, TextInRect)
    int pointSize = 0;  // font size in force (TextOut, TextInRect)
    QPoint p1, p2;      // TextOut: p1; Line: p1 -> p2; Rectangle: p1 top-left, p2 bottom-right
    QRect rect;         // TextInRect, SetClip
    TextLayout layout = TextLayout::Flowing;
    QVector<PlacedLine> lines;  // TextInRect: the lines as laid out
    QColor color;               // SetPenColor
};

// Records every drawing call, measuring text with fixed glyph metrics so that tests know exactly
// where things land: a half-width character is half the font's pixel height wide, a full-width
// one the whole height; the cell height is the pixel height; no external leading. Tests may
// replace the measures.
class RecordingCanvas : public Canvas {
  public:
    explicit RecordingCanvas(int fontResolution = 600);

    // Pixel height of the current font (round(points * resolution / 72)).
    int PixelHeight() const;

    // Replace the default measures: width / height of text for (face, pointSize).
    std::function<int(const QString& text, const QString& face, int pointSize)> widthOf;
    std::function<int(const QString& face, int pointSize)> cellHeightOf;

    const QVector<CanvasOp>& ops() const { return ops_; }
    QVector<CanvasOp> TextOps() const;  // TextOut and TextInRect only
    void Clear() { ops_.clear(); }

    void SetFontResolution(int pixelsPerInch) override { resolution_ = pixelsPerInch; }
    int FontResolution() const override { return resolution_; }
    void SetFont(const QString& face, int pointSize) override;
    QString FontFace() const override { return face_; }
    int FontPointSize() const override { return pointSize_; }
    QSize TextExtent(const QString& text) override;
    void TextOut(int x, int y, const QString& text) override;
    void DrawTextInRect(const QRect& rect, const QString& text, TextLayout layout) override;
    void SetPenColor(const QColor& color) override;
    void SetClearBrush() override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void SetClipRect(const QRect& rect) override;

  private:
    int resolution_;
    QString face_;
    int pointSize_ = 10;
    QVector<CanvasOp> ops_;
};

}  // namespace zelvora
