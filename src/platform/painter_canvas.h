#pragma once

#include <QRawFont>

#include "platform/canvas.h"
#include "platform/glyph_runs.h"
#include "platform/text_layout.h"
#include "platform/text_measurer.h"

class QPainter;

namespace zelvora {

// A canvas over a QPainter: printer, PDF writer, SVG generator, QPicture or image. Text is
// measured through cache (the calling thread's unless told), so the canvases of one job measure
// each text once.
class PainterCanvas : public Canvas {
  public:
    PainterCanvas(QPainter& painter, int fontResolution,
                  MeasurementCache& cache = MeasurementCache::ForThisThread());
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    void SetFontResolution(int pixelsPerInch) override;
    int FontResolution() const override { return resolution_; }
    void SetFont(const QString& face, int pointSize) override;
    QString FontFace() const override { return face_; }
    int FontPointSize() const override { return pointSize_; }
    QSize TextExtent(const QString& text) override;
    void TextOut(int x, int y, const QString& text) override;
    void DrawTextInRect(const QRect& rect, const QString& text, TextLayout layout) override;
    // The lines DrawTextInRect draws for text in the current font, unclipped.
    QVector<PlacedLine> LayOut(const QRect& rect, const QString& text, TextLayout layout) const;
    void SetPenColor(const QColor& color) override;
    void SetClearBrush() override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void SetClipRect(const QRect& rect) override;
    void HoldTexts() override { holding_ = true; }
    void DrawHeldTexts() override;

  private:
    void ApplyFont();
    // Keeps the glyphs of one line with its baseline's start at origin to be drawn with the
    // glyphs kept before them; false when the line is to be drawn as text.
    bool Hold(const QPointF& origin, const QString& text);
    void DrawHeld();

    QPainter& painter_;
    mutable TextMeasurer measurer_;  // remembers what it measured
    int resolution_;
    QString face_;
    int pointSize_ = 10;
    // A PDF (and a printer, which prints one) is drawn with glyphs shaped once a job; a picture
    // or an SVG keeps the text itself, so those are drawn as text.
    GlyphRunCache* glyphRuns_ = nullptr;
    // Glyphs of one font not drawn yet, at their places on the page.
    struct Held {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    } held_;
    bool holding_ = false;
};

}  // namespace zelvora
