/*
 * Turns the command line into one StartOptions value and answers help, version and errors on the
 * console. ParseStartOptions prints nothing; AnswerStartOptions does the output and gives the exit
 * code. The caller parses first, then answers, and starts the program only for Action::Run.
 */
#include "app/start_options.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

namespace zelvora {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitOutputError = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "使い方: zelvora [ファイル]\n"
    "郵便振替の払出書を記入して印刷します。\n"
    "\n"
    "  ファイル        起動時に開く設定ファイル（.tvd または .dat）\n"
    "  -h, --help      この説明を表示する\n"
    "  -v, --version   版を表示する\n";

// Writes UTF-8 bytes as they are, with no conversion to the locale's encoding.
void Print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

}  // namespace

StartOptions ParseStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を表示する"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("版を表示する"));
    parser.addOption(help);
    parser.addOption(version);
    // parse(), unlike process(), neither prints nor ends the program. It returns false on an
    // error, and options it did recognise can still be asked for.
    const bool parsed = parser.parse(arguments);

    StartOptions options;
    if (parser.isSet(help)) {
        options.action = StartOptions::Action::Help;
        return options;
    }
    if (parser.isSet(version)) {
        options.action = StartOptions::Action::Version;
        return options;
    }
    // Set ahead of the checks, so that each early return below carries Error; Run replaces it once
    // they have passed.
    options.action = StartOptions::Action::Error;
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        options.error =
            unknown.isEmpty()
                ? QStringLiteral("オプションの指定が正しくありません: %1").arg(parser.errorText())
                : QStringLiteral("不明なオプションです: %1").arg(unknown.first());
        return options;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        options.error = QStringLiteral("開けるファイルは一つだけです: %1").arg(files.at(1));
        return options;
    }
    options.action = StartOptions::Action::Run;
    // An empty argument counts as no file. A relative path is resolved against the current
    // directory now.
    if (!files.isEmpty() && !files.first().isEmpty()) {
        options.document = QFileInfo(files.first()).absoluteFilePath();
    }
    return options;
}

int AnswerStartOptions(const StartOptions& options) {
    switch (options.action) {
        case StartOptions::Action::Help:
            Print(stdout, QString::fromUtf8(kUsage));
            break;
        case StartOptions::Action::Version:
            Print(stdout, QStringLiteral("zelvora %1\n").arg(QStringLiteral(ZELVORA_VERSION)));
            break;
        case StartOptions::Action::Error:
            Print(stderr, QStringLiteral("zelvora: %1\n").arg(options.error));
            Print(stderr, QString::fromUtf8(kUsage));
            return kExitUsage;
        case StartOptions::Action::Run:
            break;
    }
    // Output may still be buffered, so a failed write, such as to a full disk, can surface here
    // and gives exit code 1. Run has printed nothing and normally gets 0.
    return std::fflush(stdout) == 0 ? kExitOk : kExitOutputError;
}

}  // namespace zelvora
