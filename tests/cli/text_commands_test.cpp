// zelvora-cli import and export run as a separate program, as scripts run them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/shift_jis.h"
#include "support/file_kinds.h"
#include "support/run_cli.h"

namespace zelvora {
namespace {

using Result = CliResult;

// Inputs are written into a temporary folder of the test's own as exact bytes, since the encoding
// and the line ends are part of what import and export are tested on.
class TextCliTest : public testing::Test {
  protected:
    static Result Run(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL goes before the other locale variables on Unix systems, so the program runs in a
        // Japanese UTF-8 locale whatever the caller's settings. The rest of the environment is
        // passed on as it is.
        environment.insert("LC_ALL", "ja_JP.UTF-8");
        return RunCli(arguments, environment);
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        // Opened without the Text flag, so line ends are not changed on any system. The destructor
        // closes the file and writes out its buffer before the caller can hand the path to the
        // program.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A settings file in code page 932 (lines given with "\n").
    QString Settings(const QString& name, QString text) {
        text.replace("\n", "\r\n");
        // The text must be made up of characters the code page has, as the encoded result is used
        // without a check.
        return Write(name, *shift_jis::Encode(text));
    }
    // A file that cannot be opened gives the same empty array as an empty file.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The environment variable must name the root of the source tree, where the expected export
    // files are kept.
    static QByteArray Expected(const char* name) {
        return Read(qEnvironmentVariable("ZELVORA_SOURCE_DIR") + "/tests/text/expected/" + name);
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

// The slip of the expected "full" export files as a settings document.
const char kFullDocument[] =
    "[TabSheet1]\n"
    "CheckBox1=1\nEkouza1=00120\nEkouza2=4\nEkouza3=123456\n"
    "Ekanyucount=2\nLine00=#山田商店#\nLine01=#経理部#\n"
    "ComboBox11=1\nComboBox12=2\nEsaikyu=令和8年12月16日\nEharaikouza2=123\n"
    "[TabSheet2]\nSEkingaku=1,000\n"
    "[TabSheet3]\nMemoTsuushincount=3\nLine00=#請求書 \"12月分\"#\n"
    "Line01=#よろしく, お願いします#\nLine02=##\n"
    "[TabSheet4]\nEzip=100-0001\nMaddres=2\nLine00=#東京都千代田区#\n"
    "Line01=#千代田１－１#\nEname=受取 太郎\n";

TEST_F(TextCliTest, ImportPrintsTheFieldsTheWindowWouldSet) {
    // The number is split at its full-width hyphens and narrowed to half-width digits:
    // １２３４５－６－７８９０１２ becomes 12345, 6 and 789012 in the three account fields.
    const QString subscriber =
        Write("kanyu.txt", *shift_jis::Encode("１２３４５－６－７８９０１２\r\n山田商店\r\n"));
    // This file is UTF-8 with bare carriage returns, while the one above is code page 932 with CR
    // LF, and neither run says so on the command line. The 〒 mark is dropped, and the fourth line
    // 予備 does not appear in the expected fields.
    const QString payer =
        Write("harai.txt", QString("〒１００－０００１\r東京都\r千代田\r予備").toUtf8());
    const struct {
        const char* kind;
        QString file;
        const char* json;
    } cases[] = {
        {"subscriber", subscriber,
         R"({"Ekouza1":"12345","Ekouza2":"6","Ekouza3":"789012","Ekanyu":["山田商店"]})"},
        {"payer", payer, R"({"Ezip":"100-0001","Maddres":["東京都","千代田"]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const Result result = Run({"import", c.kind, c.file});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        // Both sides are parsed before they are compared, so spacing and the order of the keys do
        // not matter.
        EXPECT_EQ(QJsonDocument::fromJson(result.out.toUtf8()).object(),
                  QJsonDocument::fromJson(QByteArray(c.json)).object())
            << result.out.toStdString();
    }
}

TEST_F(TextCliTest, ExportWritesTheWindowsBytesForTheDocument) {
    const QString document = Settings("full.tvd", QString::fromUtf8(kFullDocument));
    // Only the output name differs between the two runs, so its ending is what picks the format.
    for (const char* name : {"full.txt", "full.csv"}) {
        SCOPED_TRACE(name);
        const QString out = Path(name);
        // A fixed date keeps the exported bytes the same on whatever day the test runs.
        const Result result = Run({"export", document, "-o", out, "--date", "2026-12-16"});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(Read(out), Expected(name));
    }
}

TEST_F(TextCliTest, ExportTakesWhatTheDocumentLacksFromTheStartUpState) {
    // The payout-slip number keeps the window's value when a document does not hold it.
    const QString state = Settings("zelvora.ini", "[TabSheet1]\nEharaikouza2=777\n");
    const QString document = Settings("bare.tvd", "[TabSheet2]\nSEkingaku=500\n");
    const QString out = Path("bare.txt");
    const Result result =
        Run({"export", document, "-o", out, "--state", state, "--date", "2027-01-05"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Splitting at CR LF yields an empty last piece when the text ends with a line break, and such
    // a piece counts towards the 14. The size is asserted before at() is used, which needs valid
    // indexes.
    const QStringList lines = shift_jis::Decode(Read(out)).split("\r\n");
    ASSERT_EQ(lines.size(), 14);
    // Indexes start at 0: the amount on the fifth line comes from the document, while the 777 on
    // the ninth can only come from the state file.
    EXPECT_EQ(lines.at(4), "500");
    EXPECT_EQ(lines.at(8), "777");
    // Month and day are written without leading zeros, followed by the weekday worked out from the
    // date.
    EXPECT_EQ(lines.at(12), "2027年1月5日(火)");
}

TEST_F(TextCliTest, WrongCommandLinesExitTwoAndUnusableFilesOne) {
    const QString document = Settings("doc.tvd", "[TabSheet2]\nSEkingaku=500\n");
    const QString incomplete = Write("incomplete.txt", "\n00120\n\n");
    const QString missing = Path("missing.txt");
    // None of the folders in this path exist, so the output file cannot be created.
    const QString unwritable = Path("no/such/folder/out.csv");
    // Ten megabytes of carriage returns: ten million empty address lines, were they all read.
    const QString hostile = Write("hostile.txt", QByteArray(10 * 1024 * 1024, '\r'));
    // Opening a FIFO for reading can wait forever for a writer, so import has to find out what
    // kind of file it is before it reads.
    const QString fifo = Path("fifo.txt");
    ASSERT_EQ(MakeFifo(fifo), kSystemHasFifos);
    // A name whose line feed would start a line of its own.
    const QString forged = Path("a\nforged.txt");
    // Exit code 2 stands for a command line that is wrong in itself and 1 for files that cannot be
    // used. Bare output names such as o.txt appear only in cases that end with 2, so nothing is
    // written to the working folder; the others use paths inside the temporary folder.
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString message;
    } cases[] = {
        {"export without output", {"export", document}, 2, "-o"},
        {"export to another kind", {"export", document, "-o", "out.pdf"}, 2, "out.pdf"},
        {"impossible date",
         {"export", document, "-o", "o.txt", "--date", "2026-13-01"},
         2,
         "2026-13-01"},
        {"date before the year 1",
         {"export", document, "-o", "o.txt", "--date", "-2026-01-01"},
         2,
         "-2026-01-01"},
        {"year 0", {"export", document, "-o", "o.txt", "--date", "0000-12-31"}, 2, "0000-12-31"},
        {"year past 9999",
         {"export", document, "-o", "o.txt", "--date", "10000-01-01"},
         2,
         "10000-01-01"},
        {"year with a sign",
         {"export", document, "-o", "o.txt", "--date", "+2026-01-01"},
         2,
         "+2026-01-01"},
        {"date with render", {"render", document, "--date", "2026-12-16"}, 2, "--date"},
        {"an option given twice",
         {"export", document, "-o", "a.txt", "--output", "b.txt"},
         2,
         "--output は一度だけ指定できます"},
        {"render option with export",
         {"export", document, "-o", "o.txt", "--dpi", "300"},
         2,
         "--dpi"},
        {"import of an unknown kind", {"import", "customer", incomplete}, 2, "customer"},
        {"import without a file", {"import", "payer"}, 2, "import"},
        {"import with output", {"import", "payer", incomplete, "-o", "x.txt"}, 2, "--output"},
        {"subscriber file short of lines",
         {"import", "subscriber", incomplete},
         1,
         QDir::toNativeSeparators(incomplete) + " の 2 行目がありません。"},
        {"missing import file", {"import", "payer", missing}, 1, QDir::toNativeSeparators(missing)},
        {"more lines than the fields take",
         {"import", "payer", hostile},
         1,
         QDir::toNativeSeparators(hostile) + " は行が多すぎるため読み込めません（10002 行まで）"},
        {"a FIFO",
         {"import", "payer", fifo},
         1,
         QDir::toNativeSeparators(fifo) + " は通常のファイルではありません"},
        {"a name with a line feed", {"import", "subscriber", forged}, 1, Path("a\\x0aforged.txt")},
        {"missing document",
         {"export", Path("none.tvd"), "-o", Path("o.txt")},
         1,
         QDir::toNativeSeparators(Path("none.tvd"))},
        {"output that cannot be written",
         {"export", document, "-o", unwritable},
         1,
         QDir::toNativeSeparators(unwritable)},
    };
    for (const auto& c : cases) {
        // Both files depend on what the system allows, so their cases run only where the constants
        // say it does.
        if ((c.arguments.contains(fifo) && !kSystemHasFifos) ||
            (c.arguments.contains(forged) && !kSystemTakesControlsInNames)) {
            continue;  // no such file on this system
        }
        SCOPED_TRACE(c.name);
        const Result result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        // Failures leave standard output empty, so a script that reads it cannot take part of a
        // result for a whole one.
        EXPECT_EQ(result.out, "");
        // Each line must start with the program's name. This is what shows that the line feed in
        // the forged name was escaped to \x0a: printed raw, it would start a line with
        // "forged.txt".
        for (const QString& line : result.err.split('\n', Qt::SkipEmptyParts)) {
            EXPECT_TRUE(line.startsWith("zelvora-cli")) << line.toStdString();
        }
    }
    const Result help = Run({"--help"});
    EXPECT_TRUE(help.out.contains("zelvora-cli export"));
    EXPECT_TRUE(help.out.contains("zelvora-cli import subscriber|payer"));
}

}  // namespace
}  // namespace zelvora
