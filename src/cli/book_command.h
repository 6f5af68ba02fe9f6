#pragma once

#include <QStringList>

namespace zelvora::cli {

// The "book" command's lines of the usage text.
extern const char kBookUsage[];

// zelvora-cli book payers|subscribers [--state FILE] [--delete N | --export OUT | --import IN]
// arguments as the program received them (program name first, then "book"). Returns the exit
// code: 0 done, 1 file or data error, 2 command line wrong.
int RunBook(const QStringList& arguments);

}  // namespace zelvora::cli
