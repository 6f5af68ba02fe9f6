// zelvora-cli's command line as scripts meet it: what each command takes, what a wrong line says,
// and the help written from the same declarations.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/run_cli.h"

namespace zelvora {
namespace {

// Runs the built program with right and wrong argument lists and checks its exit status, both
// output streams and the files left behind. The fixture gives each test a new folder with one
// small document, and Run puts that folder's path into the arguments. Tables of wrong lines go
// through ExpectUsageError, which expects this hint word for word as the second line, and Files
// then shows that no output was made there. The help tests pick the commands and options out of
// the printed text with patterns.
const QString kHint = QStringLiteral("zelvora-cli --help で使い方を表示します");

// GoogleTest builds a new fixture for each test, so tests share no folder. The rows of one table
// do share it: a file left by one row is still there for the next.
class CommandLineTest : public testing::Test {
  protected:
    // The document is closed when SetUp returns, so the program finds it fully written. If an
    // ASSERT fails here, the test body is not run.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QFile file(dir_.filePath(QStringLiteral("doc.tvd")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[TabSheet2]\r\nCheckBox2=1\r\n");
    }
    // "DIR" in an argument stands for the temporary folder, which holds DIR/doc.tvd.
    CliResult Run(QStringList arguments) const {
        // Replaces DIR wherever it occurs inside an argument, so "--export=DIR/b.csv" works as
        // well as "DIR/b.csv". No argument may therefore hold these capitals for another purpose.
        // The list is taken by value, which leaves the caller's table as it was.
        arguments.replaceInStrings(QStringLiteral("DIR"), dir_.path());
        return RunCli(arguments);
    }
    // Folders and hidden files are not listed.
    QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files); }

    QTemporaryDir dir_;
};

// What every wrong command line gives: exit 2, nothing on standard output, and on standard error
// one line that says what is wrong, then the hint.
void ExpectUsageError(const CliResult& result, const QString& message) {
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, QString());
    const QStringList lines = result.err.split(QLatin1Char('\n'));
    // "message\nhint\n" splits into the message, the hint and an empty string, so 3 means exactly
    // two lines, both ended. This has to be an ASSERT, because the at() calls below need those
    // three elements.
    ASSERT_EQ(lines.size(), 3) << result.err.toStdString();  // the last is empty
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("zelvora-cli: ")))
        << lines.at(0).toStdString();
    // A part of the line is enough, so a table may give a whole sentence or just the option or
    // value that must be named.
    EXPECT_TRUE(lines.at(0).contains(message)) << lines.at(0).toStdString();
    EXPECT_EQ(lines.at(1), kHint);
    EXPECT_EQ(lines.at(2), QString());
}

TEST_F(CommandLineTest, AnOptionTheCommandDoesNotTakeIsNamedAndNothingIsDone) {
    // These options exist, but not for the command they are given to. Several rows name input
    // files that are not in the folder, such as DIR/x.csv and DIR/books.ini, so the option has to
    // be refused before a missing file is reported. The short and long names of one option are
    // reported together, as -o/--output.
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"printers", "--rows", "DIR/x.csv"}, "printers では --rows は使えません"},
        {{"printers", "--scale-x", "100"}, "printers では --scale-x は使えません"},
        {{"calibrate", "-o", "DIR/sheet.pdf", "--date", "2026-12-16"},
         "calibrate では --date は使えません"},
        {{"calibrate", "-o", "DIR/sheet.pdf", "--state", "DIR/doc.tvd"},
         "calibrate では --state は使えません"},
        {{"calibrate", "-o", "DIR/sheet.pdf", "--copies", "2"},
         "calibrate では --copies は使えません"},
        {{"export", "DIR/doc.tvd", "-o", "DIR/out.csv", "--rows", "DIR/r.csv"},
         "export では --rows は使えません"},
        {{"export", "DIR/doc.tvd", "-o", "DIR/out.txt", "--dpi", "300"},
         "export では --dpi は使えません"},
        {{"import", "payer", "DIR/x.txt", "--scale-x", "100"},
         "import では --scale-x は使えません"},
        {{"import", "payer", "DIR/x.txt", "-o", "DIR/x.txt"},
         "import では -o/--output は使えません"},
        {{"postal", "1000001", "--dpi", "300"}, "postal では --dpi は使えません"},
        {{"postal", "1000001", "--export", "DIR/x.csv"}, "postal では --export は使えません"},
        {{"render", "DIR/doc.tvd", "-o", "DIR/slip.pdf", "--printer", "p"},
         "render では --printer は使えません"},
        {{"render", "DIR/doc.tvd", "-o", "DIR/slip.pdf", "--delete", "0"},
         "render では --delete は使えません"},
        {{"print", "DIR/doc.tvd", "--printer", "p", "-o", "DIR/slip.pdf"},
         "print では -o/--output は使えません"},
        {{"print", "DIR/doc.tvd", "--printer", "p", "--outline"},
         "print では --outline は使えません"},
        {{"show", "DIR/doc.tvd", "--outline"}, "show では --outline は使えません"},
        {{"show", "DIR/doc.tvd", "--scale-x", "100"}, "show では --scale-x は使えません"},
        {{"show", "DIR/doc.tvd", "--rows", "DIR/r.csv"}, "show では --rows は使えません"},
        {{"book", "payers", "--state", "DIR/books.ini", "--printer", "p"},
         "book では --printer は使えません"},
        {{"book", "subscribers", "--state", "DIR/books.ini", "--export=DIR/b.csv", "--rows", "x"},
         "book では --rows は使えません"},
        // Before the command as well as after it.
        {{"--output", "DIR/sheet.pdf", "--rows", "DIR/r.csv", "calibrate"},
         "calibrate では --rows は使えません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        ExpectUsageError(Run(c.arguments), QString::fromUtf8(c.message));
        // Checked after each row, while the trace still names the arguments that would have made
        // the file.
        EXPECT_EQ(Files(), QStringList{QStringLiteral("doc.tvd")});
    }
}

TEST_F(CommandLineTest, UsageErrorsExitTwoWithOneLineAndTheHint) {
    // The scale rows sit close to the limits: 105.01 is one step of 0.01 above the maximum, and
    // 100.001 is in range but too fine. "1e2" would be 100 to an ordinary number parser and is
    // still refused. The -1 after --copies has to be read as its value, not as another option.
    const struct {
        const char* name;
        QStringList arguments;
        const char* message;
    } cases[] = {
        {"no command", {}, "コマンド"},
        {"unknown command", {"publish", "DIR/doc.tvd"}, "不明なコマンドです: publish"},
        {"no document", {"render"}, "文書ファイルを指定してください"},
        {"two documents", {"show", "DIR/doc.tvd", "DIR/doc.tvd"}, "余分な引数があります"},
        {"document of another kind", {"show", "notes.txt"}, "notes.txt"},
        {"unknown option", {"render", "DIR/doc.tvd", "--colour"}, "不明なオプションです: colour"},
        {"option without its value",
         {"render", "DIR/doc.tvd", "-o"},
         "オプションの指定が正しくありません: -o の値がありません"},
        {"value for an option that takes none",
         {"render", "DIR/doc.tvd", "--outline=yes"},
         "オプションの指定が正しくありません: --outline は値をとりません"},
        {"resolution zero", {"render", "DIR/doc.tvd", "--dpi", "0"}, "--dpi"},
        {"resolution not a number", {"render", "DIR/doc.tvd", "--dpi", "high"}, "high"},
        {"copies negative", {"render", "DIR/doc.tvd", "--copies", "-1"}, "--copies"},
        {"output of another kind", {"render", "DIR/doc.tvd", "-o", "slip.jpg"}, "slip.jpg"},
        {"copies of an image", {"render", "DIR/doc.tvd", "-o", "slip.png", "--copies", "2"}, "PDF"},
        {"printers with a document", {"printers", "DIR/doc.tvd"}, "余分な引数があります"},
        {"render option with printers", {"printers", "--dpi", "300"}, "--dpi"},
        {"scale beyond 105 %", {"render", "DIR/doc.tvd", "--scale-x", "105.01"}, "--scale-x"},
        {"scale below 95 %", {"render", "DIR/doc.tvd", "--scale-y", "94"}, "--scale-y"},
        {"scale finer than 0.01 %", {"render", "DIR/doc.tvd", "--scale-x", "100.001"}, "100.001"},
        {"scale that is no number", {"calibrate", "--scale-y", "1e2"}, "1e2"},
        {"calibrate with a document", {"calibrate", "DIR/doc.tvd"}, "余分な引数があります"},
        {"calibrate to another kind", {"calibrate", "-o", "sheet.jpg"}, "sheet.jpg"},
        {"rows of an image",
         {"render", "DIR/doc.tvd", "--rows", "rows.csv", "-o", "slip.png"},
         "PDF"},
        {"export without its output", {"export", "DIR/doc.tvd"}, "export には -o/--output を"},
        // "-o a.pdf -o b.pdf" would write one of them only.
        {"an output given twice",
         {"render", "DIR/doc.tvd", "-o", "DIR/a.pdf", "-o", "DIR/b.pdf"},
         "-o/--output は一度だけ指定できます"},
        {"an option given twice by its two names",
         {"render", "DIR/doc.tvd", "--output", "DIR/a.pdf", "-o", "DIR/b.pdf"},
         "-o/--output は一度だけ指定できます"},
        {"a switch given twice",
         {"render", "DIR/doc.tvd", "--outline", "--outline"},
         "--outline は一度だけ指定できます"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = Run(c.arguments);
        ExpectUsageError(result, QString::fromUtf8(c.message));
        EXPECT_TRUE(result.err.contains(QStringLiteral("使い方"))) << result.err.toStdString();
    }
    EXPECT_EQ(Files(), QStringList{QStringLiteral("doc.tvd")});
}

// What a script decides on: the exit statuses and the variable that points at the history.
TEST_F(CommandLineTest, HelpNamesTheExitStatusesAndTheHistoryVariable) {
    const CliResult help = Run({QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0);
    // Everything after the heading. Without the heading this is empty and all four checks below
    // fail.
    const QString statuses = help.out.section(QStringLiteral("終了ステータス:\n"), 1);
    for (const char* status : {"  0 ", "  1 ", "  2 ", "  3 "}) {
        EXPECT_TRUE(statuses.contains(QLatin1String(status))) << status;
    }
    // The line break is part of the text looked for, so the variable must be the first entry under
    // its heading.
    EXPECT_TRUE(help.out.contains(QStringLiteral("環境変数:\n  ZELVORA_HISTORY_URL")))
        << help.out.toStdString();
}

// -h/--help and -v/--version win over a command line that is wrong otherwise, a bad option too.
TEST_F(CommandLineTest, HelpAndVersionWinOverTheRestOfTheLine) {
    // Rows where help is false ask for the version. The last row repeats -o, which without --help
    // is a usage error with exit 2.
    const struct {
        QStringList arguments;
        bool help;
    } cases[] = {
        {{"render", "--version"}, false},
        {{"render", "DIR/doc.tvd", "--colour", "-v"}, false},
        {{"--no-such-option", "--version"}, false},
        {{"render", "--colour=red", "--help"}, true},
        {{"printers", "--colour", "-h"}, true},
        {{"render", "DIR/doc.tvd", "-o", "DIR/a.pdf", "-o", "DIR/b.pdf", "--help"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CliResult result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.err, QString());
        if (c.help) {
            EXPECT_TRUE(result.out.contains(QStringLiteral("使い方"))) << result.out.toStdString();
        } else {
            // Accepts any number of two parts, so a new release needs no change here: "1.4"
            // matches, "1.4.2" does not.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^zelvora-cli \\d+\\.\\d+\n$"))
                            .match(result.out)
                            .hasMatch())
                << result.out.toStdString();
        }
        EXPECT_EQ(Files(), QStringList{QStringLiteral("doc.tvd")});
    }
}

TEST_F(CommandLineTest, HelpNamesEachCommandOnceAndDescribesEachOptionOnce) {
    const CliResult help = Run({QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_EQ(help.err, QString());

    QStringList commands;
    // MultilineOption lets ^ match at the start of each line, not just of the whole text. Whatever
    // follows the program's name is taken as a command, so a usage line "  zelvora-cli --help"
    // would be counted as one too.
    static const QRegularExpression usageLine(QStringLiteral("^  zelvora-cli (\\S+)"),
                                              QRegularExpression::MultilineOption);
    for (auto it = usageLine.globalMatch(help.out); it.hasNext();) {
        commands << it.next().captured(1);
    }
    // Sorting leaves the help free to choose its order. Duplicates are kept, so a command with two
    // usage lines makes the list too long and fails the comparison.
    commands.sort();
    EXPECT_EQ(commands, QStringList({"book", "calibrate", "export", "history", "import", "postal",
                                     "print", "printers", "render", "show"}))
        << help.out.toStdString();

    // Kept by hand: an option missing from this list is not checked, whereas a new command fails
    // the comparison above until it is added there.
    const char* options[] = {"rows",   "output",  "state",   "printer", "date",   "dpi",
                             "copies", "outline", "scale-x", "scale-y", "delete", "export",
                             "import", "since",   "until",   "search",  "help",   "version"};
    for (const char* option : options) {
        SCOPED_TRACE(option);
        const QRegularExpression described(
            QStringLiteral("^  (-[a-z], )?--%1( |$)").arg(QLatin1String(option)),
            QRegularExpression::MultilineOption);
        int count = 0;
        // hasNext() only looks ahead; the next() in the loop header moves on, and without it the
        // loop would not end.
        for (auto it = described.globalMatch(help.out); it.hasNext(); it.next()) {
            ++count;
        }
        EXPECT_EQ(count, 1) << help.out.toStdString();
    }

    // One help for every command, whatever else the line holds.
    for (const QStringList& arguments :
         {QStringList{"book", "--help"}, QStringList{"postal", "1000001", "--dpi", "300", "-h"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CliResult again = Run(arguments);
        EXPECT_EQ(again.exitCode, 0);
        EXPECT_EQ(again.out, help.out);
    }
}

}  // namespace
}  // namespace zelvora
