#pragma once

#include <QString>

namespace zelvora::cli {

// What "zelvora-cli --help" prints, written from the command table: every command's usage line
// and what it does, once each, then the arguments and options, each described once.
QString HelpText();

}  // namespace zelvora::cli
