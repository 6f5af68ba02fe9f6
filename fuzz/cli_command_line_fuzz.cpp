// Feeds zelvora-cli's command-line reader with arguments made from the input: the bytes between
// NUL bytes are one argument each, as the system hands them to the program.
#include <QCommandLineParser>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "cli/command_line.h"
#include "cli/command_table.h"
#include "cli/usage_error.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelvora::cli;
    QStringList arguments{QStringLiteral("zelvora-cli")};
    for (const QByteArray& argument : zelvora::fuzz::Bytes(data, size).split('\0')) {
        arguments << QString::fromLocal8Bit(argument);
    }
    QCommandLineParser parser;
    try {
        const CommandLine commandLine = ReadCommandLine(parser, arguments);
        if (commandLine.action != CommandLine::Action::Run) {
            return 0;
        }
        // A command runs only with options it takes, and with one of each group at most.
        zelvora::fuzz::Require(commandLine.command != nullptr);
        for (const QString& name : parser.optionNames()) {
            const QCommandLineOption* option = FindOption(name);
            zelvora::fuzz::Require(option != nullptr && commandLine.command->Takes(*option));
        }
        for (const OptionGroup& group : commandLine.command->options) {
            int given = 0;
            for (const QString& name : group.names) {
                given += parser.isSet(name) ? 1 : 0;
            }
            zelvora::fuzz::Require(given <= 1 && (given == 1 || !group.required));
        }
    } catch (const UsageError& error) {
        zelvora::fuzz::Require(!error.message.isEmpty());
    }
    return 0;
}
