#pragma once

// zelvora-cli run as scripts run it: a separate program, with its exit code and both streams.
// The test target defines ZELVORA_CLI_PATH.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "support/line_ends.h"

namespace zelvora {

struct CliResult {
    int exitCode = -1;    // -1 when the program crashed or did not end
    QString out;          // with "\n" line ends on every system
    QByteArray outBytes;  // standard output as written, for checks of its encoding
    QString err;          // with "\n" line ends on every system
};

inline CliResult RunCli(
    const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZELVORA_CLI_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << arguments.join(' ').toStdString();
    CliResult result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.outBytes = process.readAllStandardOutput();
    result.out = WithoutNativeLineEnds(result.outBytes);
    result.err = WithoutNativeLineEnds(process.readAllStandardError());
    return result;
}

}  // namespace zelvora
