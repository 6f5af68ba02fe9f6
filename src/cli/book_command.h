#pragma once

#include <QStringList>

class QCommandLineParser;

namespace zelvora::cli {

// zelvora-cli book payers|subscribers [--state FILE]
//     [--delete N | --export OUT | --import IN | --to-office];
// positional holds "book" and its arguments. Throws UsageError for a wrong command line and Error
// for a file that cannot be used; returns the exit code.
int RunBook(const QCommandLineParser& parser, const QStringList& positional);

}  // namespace zelvora::cli
