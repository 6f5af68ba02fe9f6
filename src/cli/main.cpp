// zelvora-cli: renders a settings document (or one slip per row of a rows file) to PDF, PNG or
// SVG, prints it, shows what it holds, exports it, keeps the address books, looks up postal codes
// and draws the alignment sheet, without a display.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

#include "cli/command_io.h"
#include "cli/command_line.h"
#include "cli/command_table.h"
#include "cli/help_text.h"
#include "cli/usage_error.h"
#include "platform/error.h"
#include "platform/fonts.h"
#include "platform/shift_jis.h"
#include "platform/system_fonts.h"

namespace zelvora::cli {

namespace {

int Run(const QStringList& arguments) {
    try {
        QCommandLineParser parser;
        const CommandLine commandLine = ReadCommandLine(parser, arguments);
        switch (commandLine.action) {
            case CommandLine::Action::Help:
                std::fputs(HelpText().toUtf8().constData(), stdout);
                return kExitOk;
            case CommandLine::Action::Version:
                std::fputs("zelvora-cli " ZELVORA_VERSION "\n", stdout);
                return kExitOk;
            case CommandLine::Action::Run:
                break;
        }
        shift_jis::RequireConverter();
        return commandLine.command->run(parser, parser.positionalArguments());
    } catch (const UsageError& error) {
        // One line that says what is wrong; the whole usage would bury it.
        PrintPrefixed(stderr, QStringLiteral("zelvora-cli: "), error.message);
        PrintLine(stderr, QStringLiteral("zelvora-cli --help で使い方を表示します"));
        return kExitUsage;
    } catch (const Error& error) {
        PrintPrefixed(stderr, QStringLiteral("zelvora-cli: "), error.message());
        return kExitFileError;
    }
}

// Qt's own notes about the machine (a missing XDG_RUNTIME_DIR, a font or platform plugin) are
// not the command's: scripts read standard error for what the command says. Only Qt's reports
// of a fault get through.
void KeepQtNotesOffStandardError(QtMsgType type, const QMessageLogContext& /*context*/,
                                 const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        PrintPrefixed(stderr, QStringLiteral("zelvora-cli: "), message);
    }
}

}  // namespace

}  // namespace zelvora::cli

int main(int argc, char* argv[]) {
    qInstallMessageHandler(zelvora::cli::KeepQtNotesOffStandardError);
    zelvora::fonts::PrepareHeadlessPlatform();
    zelvora::fonts::UseTestFoldersIfAsked();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("zelvora"));
    zelvora::fonts::AddShippedFonts();
    zelvora::fonts::RegisterSubstitutions();
    return zelvora::cli::Run(QGuiApplication::arguments());
}
