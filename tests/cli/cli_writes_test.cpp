// What zelvora-cli does to files it writes when the disk is full, when the path is not a file,
// and when two programs change the start-up state file at once: nothing is lost, and nothing
// is reported as done that was not.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/ini_update.h"
#include "platform/shift_jis.h"
#include "support/file_bytes.h"
#include "support/full_disk.h"
#include "support/run_cli.h"

namespace zelvora {
namespace {

// Code page 932 with CR LF, as the program writes them.
QByteArray Ini(QString text) {
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return *shift_jis::Encode(text);
}

const QString kDocument = QStringLiteral(
    "[TabSheet1]\nEkouza1=00120\nEkouza2=3\nEkouza3=45678\nEkanyucount=1\nLine00=#株式会社#\n"
    "[TabSheet2]\nCheckBox2=1\nEkingaku=12000\n");

const QString kBooks = QStringLiteral(
    "[Touroku]\ncount=2\nName_0=A\nZip_0=1000001\nEname_0=a\nName_1=B\nZip_1=2\nEname_1=b\n");

class CliWritesTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        disk_ = dir_.filePath(QStringLiteral("disk"));
        ASSERT_TRUE(QDir().mkpath(disk_));
        document_ = dir_.filePath(QStringLiteral("doc.tvd"));
        Put(document_, Ini(kDocument));
        csv_ = dir_.filePath(QStringLiteral("payers.csv"));
        Put(csv_, QStringLiteral("登録名,郵便番号,名前,住所\r\nC,3,c,\"一\r\n二\"\r\n").toUtf8());
    }

    QString At(const char* name) const { return disk_ + QLatin1Char('/') + QLatin1String(name); }

    QTemporaryDir dir_;
    QString disk_;
    QString document_;
    QString csv_;
};

// Every command that writes a file, on a disk with a little room left: the old file stays byte
// for byte, exit 1, and the message names the file and the system's reason.
TEST_F(CliWritesTest, FullDiskKeepsEveryOutputAndFails) {
    const struct {
        const char* name;
        const char* output;
        QStringList arguments;  // OUT stands for the output, STATE for the state file
    } cases[] = {
        {"export text", "slip.txt", {"export", "DOC", "-o", "OUT", "--date", "2026-12-16"}},
        {"export CSV", "slip.csv", {"export", "DOC", "-o", "OUT", "--date", "2026-12-16"}},
        {"render PDF", "slip.pdf", {"render", "DOC", "-o", "OUT"}},
        {"render PNG", "slip.png", {"render", "DOC", "-o", "OUT", "--dpi", "300"}},
        {"render SVG", "slip.svg", {"render", "DOC", "-o", "OUT"}},
        {"calibrate", "sheet.pdf", {"calibrate", "-o", "OUT"}},
        {"book import", "zelvora.ini", {"book", "payers", "--state", "OUT", "--import", "CSV"}},
        {"book delete", "zelvora.ini", {"book", "payers", "--state", "OUT", "--delete", "0"}},
        {"book export", "payers.csv", {"book", "payers", "--state", "STATE", "--export", "OUT"}},
        {"history export", "history.csv", {"history", "--export", "OUT"}},
    };
    const QString state = dir_.filePath(QStringLiteral("zelvora.ini"));
    Put(state, Ini(kBooks));
    // Prints in the history, more of them than the full disk has room for in its export.
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(RunCli({"render", document_, "-o", dir_.filePath(QStringLiteral("printed.pdf"))})
                      .exitCode,
                  0);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FullDisk disk(disk_, 96 * 1024);
        if (!disk.Mounted()) {
            GTEST_SKIP() << "no tmpfs can be mounted here";
        }
        const QString output = At(c.output);
        const QByteArray old = QString::fromUtf8(c.output).endsWith(QLatin1String(".ini"))
                                   ? Ini(kBooks)
                                   : QByteArray(600, 'o');
        Put(output, old);
        FillLeaving(disk_, 1024);
        QStringList arguments = c.arguments;
        arguments.replaceInStrings(QRegularExpression(QStringLiteral("^OUT$")), output);
        arguments.replaceInStrings(QRegularExpression(QStringLiteral("^DOC$")), document_);
        arguments.replaceInStrings(QRegularExpression(QStringLiteral("^CSV$")), csv_);
        arguments.replaceInStrings(QRegularExpression(QStringLiteral("^STATE$")), state);

        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(output + QStringLiteral(" に書き込めません: ")))
            << result.err.toStdString();
        // The system's own reason, for the file and for its lock alike.
        EXPECT_TRUE(result.err.contains(QStringLiteral("No space left on device")))
            << result.err.toStdString();
        EXPECT_EQ(Bytes(output), old);
        EXPECT_EQ(QDir(disk_).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"filler", QString::fromUtf8(c.output)}));
    }
}

// -o through a planted link writes only a regular file: a FIFO or a device keeps being one.
TEST_F(CliWritesTest, OutputsThatAreNoRegularFilesAreRefused) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs, and links need a privilege";
#else
    const QString fifo = dir_.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    for (const char* suffix : {".pdf", ".png", ".csv", ".txt"}) {
        SCOPED_TRACE(suffix);
        const QString link = dir_.filePath(QStringLiteral("out") + QLatin1String(suffix));
        ASSERT_TRUE(QFile::link(fifo, link));
        const bool text = QLatin1String(suffix) == QLatin1String(".csv") ||
                          QLatin1String(suffix) == QLatin1String(".txt");
        const CliResult result =
            text ? RunCli({"export", document_, "-o", link, "--date", "2026-12-16"})
                 : RunCli({"render", document_, "-o", link});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(QStringLiteral("通常のファイルではありません")))
            << result.err.toStdString();
        EXPECT_FALSE(QFileInfo(fifo).isFile());
    }
#endif
}

QStringList Names(const QString& state) {
    const CliResult result = RunCli({"book", "payers", "--state", state});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    QStringList names;
    for (const QJsonValue& entry : QJsonDocument::fromJson(result.out.toUtf8()).array()) {
        names.append(entry.toObject().value(QStringLiteral("Name")).toString());
    }
    return names;
}

// Two programs changing the books at once: each change is kept, in every round, also when one
// of them names the file through a link, or through a linked folder.
TEST_F(CliWritesTest, TwoWritersAtOnceKeepBothChanges) {
    const QString state = dir_.filePath(QStringLiteral("zelvora.ini"));
    const QString other = dir_.filePath(QStringLiteral("other.csv"));
    Put(other, QStringLiteral("登録名,郵便番号,名前,住所\r\nD,4,d,\r\n").toUtf8());
    const QString link = dir_.filePath(QStringLiteral("link.ini"));
    const QString linkedFolder = dir_.filePath(QStringLiteral("linked"));
#ifndef _WIN32  // links need a privilege there; QFile::link makes a shell shortcut instead
    ASSERT_TRUE(QFile::link(state, link));
    ASSERT_TRUE(QFile::link(dir_.path(), linkedFolder));
#endif
    const struct {
        const char* name;
        QString second;  // how the second program names the state file
    } namings[] = {
        {"the file itself", state},
#ifndef _WIN32
        {"a link to it", link},
        {"its folder through a link", linkedFolder + QStringLiteral("/zelvora.ini")},
#endif
    };
    for (const auto& naming : namings) {
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(std::string(naming.name) + ", round " + std::to_string(round));
            Put(state, Ini(kBooks));
            // Round by round: two imports; an import beside a delete.
            const QStringList second =
                round % 2 == 0
                    ? QStringList{"book", "payers", "--state", naming.second, "--import", other}
                    : QStringList{"book", "payers", "--state", naming.second, "--delete", "0"};
            QProcess a;
            QProcess b;
            a.start(QStringLiteral(ZELVORA_CLI_PATH),
                    {"book", "payers", "--state", state, "--import", csv_});
            b.start(QStringLiteral(ZELVORA_CLI_PATH), second);
            ASSERT_TRUE(a.waitForFinished(60000));
            ASSERT_TRUE(b.waitForFinished(60000));
            EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
            EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
            QStringList names = Names(state);
            names.sort();
            EXPECT_EQ(names,
                      round % 2 == 0 ? (QStringList{"A", "B", "C", "D"}) : (QStringList{"B", "C"}));
#ifndef _WIN32
            EXPECT_TRUE(QFileInfo(link).isSymLink());
#endif
        }
    }
}

// A change that cannot have the file in time says so, names the file, and changes nothing.
TEST_F(CliWritesTest, ALockHeldTooLongIsReported) {
    const QString state = dir_.filePath(QStringLiteral("zelvora.ini"));
    Put(state, Ini(kBooks));
    QLockFile lock(state + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.tryLock(0));
    const CliResult result = RunCli({"book", "payers", "--state", state, "--import", csv_});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QDir::toNativeSeparators(state) +
                                    QStringLiteral(" は他の Zelvora が使用中です")))
        << result.err.toStdString();
    EXPECT_EQ(Bytes(state), Ini(kBooks));
    lock.unlock();
    EXPECT_EQ(RunCli({"book", "payers", "--state", state, "--import", csv_}).exitCode, 0);
}

}  // namespace
}  // namespace zelvora
