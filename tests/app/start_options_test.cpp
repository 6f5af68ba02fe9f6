// The desktop program's command line: what it asks for, and the program's answer without a
// display.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "app/start_options.h"
#include "support/line_ends.h"

namespace zelvora {
namespace {

using Action = StartOptions::Action;

TEST(StartOptionsTest, ReadsTheDocumentOrWhatElseIsAskedFor) {
    const QString absolute = QDir::current().absoluteFilePath(QStringLiteral("東京.tvd"));
    const struct {
        const char* name;
        QStringList arguments;  // after the program's own name
        Action action;
        QString document;
        const char* error;  // part of the message
    } cases[] = {
        {"nothing", {}, Action::Run, {}, ""},
        {"a document, made absolute", {"東京.tvd"}, Action::Run, absolute, ""},
        {"a document named like an option",
         {"--", "-a.tvd"},
         Action::Run,
         QDir::current().absoluteFilePath(QStringLiteral("-a.tvd")),
         ""},
        {"an empty name", {""}, Action::Run, {}, ""},
        {"help", {"--help"}, Action::Help, {}, ""},
        {"short help after a document", {"東京.tvd", "-h"}, Action::Help, {}, ""},
        {"version", {"-v"}, Action::Version, {}, ""},
        // Before Qt takes its own options out, they must not hide a request for help.
        {"help beside an option of Qt's",
         {"-platform", "offscreen", "--help"},
         Action::Help,
         {},
         ""},
        {"two documents", {"a.tvd", "b.tvd"}, Action::Error, {}, "b.tvd"},
        {"an unknown option", {"--print", "a.tvd"}, Action::Error, {}, "print"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StartOptions options =
            ParseStartOptions(QStringList{QStringLiteral("zelvora")} + c.arguments);
        EXPECT_EQ(options.action, c.action);
        EXPECT_EQ(options.document, c.document);
        EXPECT_TRUE(options.error.contains(QString::fromUtf8(c.error)))
            << options.error.toStdString();
        EXPECT_EQ(options.error.isEmpty(), c.action != Action::Error);
    }
}

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome RunProgram(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZELVORA_APP_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
    Outcome run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = WithoutNativeLineEnds(process.readAllStandardOutput());
    run.err = WithoutNativeLineEnds(process.readAllStandardError());
    return run;
}

TEST(StartOptionsTest, TheProgramAnswersHelpAndVersionWithoutADisplay) {
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        bare.remove(QString::fromLatin1(name));
    }
    const Outcome help = RunProgram({QStringLiteral("--help")}, bare);
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("使い方: zelvora [ファイル]")))
        << help.out.toStdString();
    const Outcome version = RunProgram({QStringLiteral("--version")}, bare);
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, QStringLiteral("zelvora %1\n").arg(QStringLiteral(ZELVORA_VERSION)));

    // A wrong command line is found once Qt has taken its own options: here on a screen of its
    // own, so that the program would not block in its window if it did not stop.
    QProcessEnvironment offscreen = bare;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Outcome wrong = RunProgram(
        {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--print")},
        offscreen);
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("不明なオプションです: print")))
        << wrong.err.toStdString();
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("使い方"))) << wrong.err.toStdString();
    EXPECT_TRUE(wrong.out.isEmpty());
}

}  // namespace
}  // namespace zelvora
