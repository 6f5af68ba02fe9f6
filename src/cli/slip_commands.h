#pragma once

// The commands on one settings document (render, print, show) and those on the printers
// (printers, calibrate), given a command line that holds only options they take. Each throws
// UsageError for a wrong command line and Error for a file or printer that cannot be used, and
// returns the exit code.
#include <QString>

class QCommandLineParser;

namespace zelvora::cli {

int RunRender(const QCommandLineParser& parser, const QString& document);
int RunPrint(const QCommandLineParser& parser, const QString& document);
int RunShow(const QCommandLineParser& parser, const QString& document);
int RunPrinters();
int RunCalibrate(const QCommandLineParser& parser);

}  // namespace zelvora::cli
