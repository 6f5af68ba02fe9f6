#include "widgets/theme_colours.h"

#include <QPalette>
#include <QWidget>

namespace zelvora {

namespace {

// Below this a background counts as dark; the coloured texts are made this much lighter on it.
constexpr int kDarkLightness = 128;
constexpr int kLighter = 160;

}  // namespace

QColor ReadableOn(const QColor& colour, const QColor& background) {
    if (background.lightness() >= kDarkLightness || colour.lightness() >= kDarkLightness + 32) {
        return colour;
    }
    return colour.lighter(kLighter);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ReadableOn(colour, palette.color(QPalette::Window)));
    palette.setColor(QPalette::ButtonText, ReadableOn(colour, palette.color(QPalette::Button)));
    widget->setPalette(palette);
}

}  // namespace zelvora
