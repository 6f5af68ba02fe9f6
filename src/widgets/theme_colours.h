#pragma once

#include <QColor>

class QWidget;

namespace zelvora {

// colour, made light enough to read on background: a dark theme turns blue notes and red
// warnings into light blue and light red instead of dark on dark.
QColor ReadableOn(const QColor& colour, const QColor& background);

// Shows widget's text (a label's or a button's) in colour, readable on its background.
void SetTextColour(QWidget* widget, const QColor& colour);

}  // namespace zelvora
