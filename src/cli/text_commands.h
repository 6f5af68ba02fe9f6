#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace zelvora::cli {

// `import subscriber|payer FILE`; positional holds "import" and its arguments.
int RunImport(const QStringList& positional);
// `export DOCUMENT -o OUT.txt|OUT.csv [--date YYYY-MM-DD] [--state FILE]`, -o given.
// Both throw UsageError for a wrong command line and Error for a file that cannot be used, and
// return the exit code.
int RunExport(const QCommandLineParser& parser, const QString& document);

}  // namespace zelvora::cli
