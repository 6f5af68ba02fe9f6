#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <functional>

#include "platform/canvas.h"

namespace zelvora {

// What a layout needs to know of the current font.
struct LayoutFont {
    std::function<int(const QString&)> width;  // advance width of a run of text, device pixels
    int cellHeight = 0;                        // ascent + descent
    int externalLeading = 0;
    int averageCharWidth = 0;  // tab stops every 8 of these
};

struct PlacedLine {
    QPoint topLeft;  // top-left corner of the line's character cell
    QString text;
    bool operator==(const PlacedLine&) const = default;
};

// The lines of text as laid out in rect: wrapped at the rect's width (between words, between
// full-width characters, and inside a word that alone is too wide), lines that would be only
// partly visible at the bottom dropped with everything after them. Shared by every canvas so that
// the screen, PDF and printer lay text out alike.
QVector<PlacedLine> LayoutText(const QRect& rect, const QString& text, TextLayout layout,
                               const LayoutFont& font);

}  // namespace zelvora
