#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

namespace zelvora {

// How text is laid out in a rectangle (the three layouts the slip renderer uses).
enum class TextLayout {
    CentredLine,   // one line, centred horizontally and vertically; line breaks not honoured
    CentredBlock,  // lines broken at line breaks and wrapped, each centred; block from the top
    Flowing,       // left/top aligned, wrapped, tabs expanded, external leading between lines
};

// A drawing surface in device pixels (printer pixels for everything the slip draws).
// Fonts are chosen in points; a font of p points is round(p * fontResolution / 72) pixels high,
// whatever the device. Text is never drawn with a filled background; "&" is always literal.
class Canvas {
  public:
    virtual ~Canvas() = default;

    // Pixels per inch used to turn point sizes into pixels (the printer's vertical resolution).
    virtual void SetFontResolution(int pixelsPerInch) = 0;
    virtual int FontResolution() const = 0;

    // An empty face draws in the default Japanese sans face.
    virtual void SetFont(const QString& face, int pointSize) = 0;
    virtual QString FontFace() const = 0;
    virtual int FontPointSize() const = 0;

    // Width and cell height (ascent + descent) of one line of text in the current font.
    virtual QSize TextExtent(const QString& text) = 0;

    // One line with the top-left corner of its character cell at (x, y).
    virtual void TextOut(int x, int y, const QString& text) = 0;

    // Text laid out in rect, clipped to it; a last line only partly inside rect is not drawn.
    // A rectangle (left, top, right, bottom) in device pixels is
    // QRect(left, top, right - left, bottom - top): right and bottom lie just outside it.
    virtual void DrawTextInRect(const QRect& rect, const QString& text, TextLayout layout) = 0;

    virtual void SetPenColor(const QColor& color) = 0;
    // Shapes are outlines only from now on.
    virtual void SetClearBrush() = 0;
    // Outline from (left, top) to (right, bottom), both corners inclusive of the pen.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void SetClipRect(const QRect& rect) = 0;

    // From HoldTexts to DrawHeldTexts, texts may be drawn later than asked, in the order asked
    // and before anything else is drawn: a PDF then writes a run of texts in one font as one.
    virtual void HoldTexts() {}
    virtual void DrawHeldTexts() {}
};

// Texts held for as long as it lives.
class HeldTexts {
  public:
    explicit HeldTexts(Canvas& canvas) : canvas_(canvas) { canvas_.HoldTexts(); }
    ~HeldTexts() { canvas_.DrawHeldTexts(); }
    HeldTexts(const HeldTexts&) = delete;
    HeldTexts& operator=(const HeldTexts&) = delete;

  private:
    Canvas& canvas_;
};

}  // namespace zelvora
