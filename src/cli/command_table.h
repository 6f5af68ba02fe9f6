#pragma once

// Every zelvora-cli command with the options and arguments it takes: the one place the command
// line is checked against and --help is written from.
#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class QCommandLineParser;

namespace zelvora::cli {

// Runs a command whose command line has been checked against its declaration; positional holds
// the command's name and its arguments. Throws UsageError for a wrong command line and Error for
// a file or printer that cannot be used; returns the exit code.
using CommandRun = int (*)(const QCommandLineParser& parser, const QStringList& positional);

// Options of a command as its usage line shows them: one option, or several of which at most one
// may be given. Each is named by its long name.
struct OptionGroup {
    QStringList names;
    bool required = false;
};

struct CommandSpec {
    QString name;
    QString arguments;  // the positional arguments as the usage line shows them
    QList<OptionGroup> options;
    QString description;  // lines separated by "\n"
    CommandRun run = nullptr;

    // Whether the command takes the option with this name (short or long).
    bool Takes(const QCommandLineOption& option) const;
};

// A positional argument that several commands share, described once.
struct ArgumentSpec {
    QString name;
    QString description;
};

// Options every command takes (-h/--help, -v/--version); they win over the rest of the line.
const QCommandLineOption& HelpOption();
const QCommandLineOption& VersionOption();
// The options of the commands, each declared once.
const QList<QCommandLineOption>& CommandOptions();
// The option with name among its names, or null.
const QCommandLineOption* FindOption(const QString& name);

const std::vector<CommandSpec>& Commands();
// The command named name, or null.
const CommandSpec* FindCommand(const QString& name);
const std::vector<ArgumentSpec>& Arguments();

}  // namespace zelvora::cli
