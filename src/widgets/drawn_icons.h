#pragma once

#include <QIcon>

class QWidget;

namespace zelvora {

// Tool bar icons of the program's own, drawn at whatever size is asked, in the widget's palette.
// They stand in for the desktop's icon theme where it has none of its own: the style's standard
// icons would instead read every size of each from image files, and look each up in the
// fallback theme's long index first, which costs the first window a good part of its start.
enum class DrawnIcon {
    Printer,  // the styles have none for a desktop whose theme lacks "document-print"
    PrintPreview,
    NewDocument,
    OpenDocument,
    SaveDocument,
    Exit,
};

QIcon DrawnToolIcon(DrawnIcon icon, const QWidget* widget = nullptr);

}  // namespace zelvora
