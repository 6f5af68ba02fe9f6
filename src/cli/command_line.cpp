/*
 * Turns the raw arguments into an action and, for Run, a pointer into the command table. Parsing
 * comes first, then help and version, then the command's name, and last the options, checked
 * against what that command takes. A failed step throws UsageError with a Japanese message, so a
 * returned Run means that the options fit the command. The positional arguments after the
 * command's name are not checked here but when the command runs.
 */
#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <optional>

#include "cli/command_table.h"
#include "cli/usage_error.h"

namespace zelvora::cli {

namespace {

// An option by the name it was written with, and its long name when that was a short one.
QString Named(const QString& name, const QCommandLineOption& option) {
    // For "o" this gives "-o/--output", for "output" just "--output". It relies on the table
    // listing an option's long name last.
    const QString written = (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    const QString longName = option.names().constLast();
    return longName == name ? written : QStringLiteral("%1/--%2").arg(written, longName);
}

// Qt words its parse errors in English; the option they name is between quotes.
QString ParseErrorMessage(const QCommandLineParser& parser) {
    // Unknown options are asked for first, as the parser lists them by name and no message text
    // has to be picked apart.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        return QStringLiteral("不明なオプションです: %1").arg(unknown.first());
    }
    const QString error = parser.errorText();
    // The match is greedy, from the first quote to the last, so an argument that itself holds an
    // apostrophe stays whole.
    static const QRegularExpression quoted(QStringLiteral("'(.*)'"));
    const QString option = quoted.match(error).captured(1);
    QString what = error;
    if (!option.isEmpty() && error.startsWith(QLatin1String("Missing value"))) {
        what = QStringLiteral("%1 の値がありません").arg(option);
    } else if (!option.isEmpty() && error.startsWith(QLatin1String("Unexpected value"))) {
        // Qt quotes the whole argument here: '--strict=yes' is cut at the first "=" to leave
        // --strict.
        what = QStringLiteral("%1 は値をとりません").arg(option.section(QLatin1Char('='), 0, 0));
    }
    return QStringLiteral("オプションの指定が正しくありません: %1").arg(what);
}

// -h/--help or -v/--version written anywhere before "--", whatever else the line holds.
std::optional<CommandLine::Action> AskedForHelpOrVersion(const QStringList& arguments) {
    std::optional<CommandLine::Action> asked;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {
            break;
        }
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            return CommandLine::Action::Help;  // help first, as when both parse
        }
        if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            // Version is only remembered and the scan goes on, so that "-v -h" still ends in Help.
            asked = CommandLine::Action::Version;
        }
    }
    return asked;
}

QString CommandNames() {
    QStringList names;
    for (const CommandSpec& command : Commands()) {
        names << command.name;
    }
    return names.join(QStringLiteral("、"));
}

}  // namespace

CommandLine ReadCommandLine(QCommandLineParser& parser, const QStringList& arguments) {
    parser.addOption(HelpOption());
    parser.addOption(VersionOption());
    parser.addOptions(CommandOptions());
    // parse() only reports a failure, where process() would print Qt's own message and end the
    // program. When it fails, isSet cannot be relied on, so the raw arguments are searched for
    // help or version before the error is thrown.
    if (!parser.parse(arguments)) {
        if (const auto asked = AskedForHelpOrVersion(arguments)) {
            return {*asked, nullptr};
        }
        throw UsageError{ParseErrorMessage(parser)};
    }
    if (parser.isSet(HelpOption())) {
        return {CommandLine::Action::Help, nullptr};
    }
    if (parser.isSet(VersionOption())) {
        return {CommandLine::Action::Version, nullptr};
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        throw UsageError{
            QStringLiteral("コマンド（%1 のいずれか）を指定してください").arg(CommandNames())};
    }
    const CommandSpec* command = FindCommand(positional.first());
    if (command == nullptr) {
        throw UsageError{QStringLiteral("不明なコマンドです: %1").arg(positional.first())};
    }
    QStringList named;  // by long name: "-o a.pdf -o b.pdf" would write only b
    for (const QString& name : parser.optionNames()) {
        // optionNames() repeats a name for each time it was written, in the form it was written.
        // Looking up the option brings "-o a.pdf --output b.pdf" to "output" twice, which the
        // check below refuses.
        const QCommandLineOption* option = FindOption(name);
        if (option == nullptr) {
            continue;
        }
        if (!command->Takes(*option)) {
            throw UsageError{
                QStringLiteral("%1 では %2 は使えません").arg(command->name, Named(name, *option))};
        }
        if (named.contains(option->names().constLast())) {
            throw UsageError{QStringLiteral("%1 は一度だけ指定できます").arg(Named(name, *option))};
        }
        named << option->names().constLast();
    }
    for (const OptionGroup& group : command->options) {
        QStringList names;
        // isSet knows an option by any of its names, so -o counts for "output". On book, "--delete
        // 0 --export a.csv" makes given 2 and is refused.
        int given = 0;
        for (const QString& name : group.names) {
            names << QStringLiteral("--") + name;
            given += parser.isSet(name) ? 1 : 0;
        }
        if (given > 1) {
            throw UsageError{QStringLiteral("%1 はどれか一つだけ指定できます")
                                 .arg(names.join(QStringLiteral("、")))};
        }
        if (group.required && given == 0) {
            // The lookup is dereferenced unchecked, so the first name of a required group must be
            // an option that FindOption knows.
            const QCommandLineOption& option = *FindOption(group.names.first());
            throw UsageError{QStringLiteral("%1 には %2 を指定してください")
                                 .arg(command->name, Named(option.names().first(), option))};
        }
    }
    return {CommandLine::Action::Run, command};
}

}  // namespace zelvora::cli
