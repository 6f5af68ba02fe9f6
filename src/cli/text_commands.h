#pragma once

#include <QStringList>

class QCommandLineParser;

namespace zelvora::cli {

// `import subscriber|payer FILE` and `export DOCUMENT -o OUT.txt|OUT.csv [--date YYYY-MM-DD]
// [--state FILE]`; positional holds the command and its arguments. Throws UsageError for a wrong
// command line and Error for a file that cannot be used; returns the exit code.
int RunTextCommand(const QCommandLineParser& parser, const QStringList& positional);

}  // namespace zelvora::cli
