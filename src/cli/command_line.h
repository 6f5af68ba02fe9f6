#pragma once

// Reading zelvora-cli's command line: which command it asks for, checked against what that
// command takes (src/cli/command_table.h).
#include <QStringList>

class QCommandLineParser;

namespace zelvora::cli {

struct CommandSpec;

struct CommandLine {
    enum class Action { Help, Version, Run };
    Action action = Action::Run;
    const CommandSpec* command = nullptr;  // set for Run
};

// Parses arguments (program name first) into parser, which gets every option of every command.
// Throws UsageError for an unknown command, an unknown or malformed option, an option the
// command does not take, or one given twice; -h/--help and -v/--version win over all of these.
CommandLine ReadCommandLine(QCommandLineParser& parser, const QStringList& arguments);

}  // namespace zelvora::cli
