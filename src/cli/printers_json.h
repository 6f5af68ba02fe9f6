#pragma once

#include <QJsonArray>

namespace zelvora::cli {

// The printers the program offers, the built-in PDF printer last, each on its own default paper:
// [{"name", "default", "paper", "size", "dpi": [x, y]}]. "default" marks the printer the desktop
// program selects when it starts.
QJsonArray PrintersJson();

}  // namespace zelvora::cli
