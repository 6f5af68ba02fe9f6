#pragma once

// The SVG generator of this build: Qt's own where Qt SVG is there, else the program's writer.
#ifndef ZELVORA_HAVE_QT_SVG
#error "ZELVORA_HAVE_QT_SVG is set by src/CMakeLists.txt"
#elif ZELVORA_HAVE_QT_SVG
#include <QSvgGenerator>
namespace zelvora {
using SvgGenerator = QSvgGenerator;
}
#else
#include "platform/svg_writer.h"
namespace zelvora {
using SvgGenerator = SvgWriter;
}
#endif
