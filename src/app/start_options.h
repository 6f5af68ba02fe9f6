#pragma once

#include <QString>
#include <QStringList>

namespace zelvora {

// What the desktop program's command line asks for.
struct StartOptions {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString document;  // absolute path of the settings document to open at start; empty for none
    QString error;     // what is wrong with the command line, for Action::Error
    bool operator==(const StartOptions&) const = default;
};

// Reads the program's arguments (the first is the program itself). Help and version win over
// any error, so that they can be answered before Qt has taken its own options (-platform,
// -style, ...) out of the list.
StartOptions ParseStartOptions(const QStringList& arguments);

// Prints the help or the version to standard output (exit code 0), or the error with the usage
// to standard error (exit code 2). Nothing for Action::Run.
int AnswerStartOptions(const StartOptions& options);

}  // namespace zelvora
