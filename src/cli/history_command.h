#pragma once

// zelvora-cli history: the print history as JSON, or exported as CSV.
#include <QStringList>

class QCommandLineParser;

namespace zelvora::cli {

int RunHistory(const QCommandLineParser& parser, const QStringList& positional);

}  // namespace zelvora::cli
