// What render and print record in the print history, and the guard against paying twice, through
// zelvora-cli itself, on the history a new user's programs share.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "history/history_location.h"
#include "support/file_bytes.h"
#include "support/run_cli.h"

namespace zelvora {
namespace {

// The document prints the transfer block: its payee is the account number.
const QString kTransferDocument = QStringLiteral(
    "[TabSheet1]\r\nCheckBox1=1\r\nEkouza1=00120\r\nEkouza2=5\r\nEkouza3=1234567\r\n"
    "Ekanyucount=1\r\nLine00=#山田商店#\r\n[TabSheet2]\r\nCheckBox2=1\r\nSEkingaku=25800\r\n");

// Every render and history query of a test shares one print history, which lies outside dir_ and
// which SetUp does not clear. The exact entry counts below therefore need a history that is empty
// when the test starts.
class CliHistoryRecordTest : public testing::Test {
  protected:
    void SetUp() override {
        doc_ = Path(QStringLiteral("doc.tvd"));
        // Written as UTF-8, unlike the code page 932 documents of CliTest. The bare name doc.tvd
        // matters too: warnings quote it.
        Put(doc_, kTransferDocument.toUtf8());
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }

    CliResult Render(const QString& output, const QStringList& options = {}) const {
        return RunCli(QStringList{QStringLiteral("render"), doc_, QStringLiteral("-o"), output} +
                      options);
    }

    // The history is read through the program, with no path given, just as Render gives none.
    // Output that does not parse comes back as an empty array, so the exit code is checked here;
    // otherwise a failed query would look like an empty history.
    static QJsonArray History() {
        const CliResult result = RunCli({QStringLiteral("history")});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        return QJsonDocument::fromJson(result.outBytes).array();
    }

    QTemporaryDir dir_;
    QString doc_;
};

TEST_F(CliHistoryRecordTest, APdfIsRecordedOnceWithTheSlipAsShowGivesIt) {
    // Previews and a render told not to record leave no entry.
    ASSERT_EQ(Render(Path(QStringLiteral("doc.png"))).exitCode, 0);
    ASSERT_EQ(Render(Path(QStringLiteral("doc.svg"))).exitCode, 0);
    ASSERT_EQ(Render(Path(QStringLiteral("quiet.pdf")), {QStringLiteral("--no-history")}).exitCode,
              0);
    // Must stay ahead of the PDF render: it shows that the single entry counted later comes from
    // that render alone.
    EXPECT_TRUE(History().isEmpty());

    const QString pdf = Path(QStringLiteral("doc.pdf"));
    const CliResult result = Render(pdf, {QStringLiteral("--copies"), QStringLiteral("3")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // No repeat warning is due, although the same slip was rendered to quiet.pdf just before: the
    // guard knows only recorded slips.
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    const QJsonArray entries = History();
    // Three copies make one entry with copies 3, not three entries.
    ASSERT_EQ(entries.size(), 1);
    const QJsonObject entry = entries[0].toObject();
    EXPECT_EQ(entry[QStringLiteral("output")].toString(), pdf);
    EXPECT_EQ(entry[QStringLiteral("copies")].toInt(), 3);
    EXPECT_EQ(entry[QStringLiteral("version")].toString(), QStringLiteral(ZELVORA_VERSION));
    // Neither render nor show was given a state file, so both take the positions from the same
    // place and the whole objects can be compared.
    const CliResult shown = RunCli({QStringLiteral("show"), doc_});
    EXPECT_EQ(entry[QStringLiteral("slip")].toObject(),
              QJsonDocument::fromJson(shown.outBytes).object());
}

TEST_F(CliHistoryRecordTest, ASlipPrintedLatelyIsWarnedAndStrictWritesNothing) {
    ASSERT_EQ(Render(Path(QStringLiteral("first.pdf"))).exitCode, 0);

    const QString again = Path(QStringLiteral("again.pdf"));
    const CliResult warned = Render(again);
    EXPECT_EQ(warned.exitCode, 0);
    // The message is checked in two pieces, before and after a part that the test leaves open.
    EXPECT_TRUE(
        warned.err.startsWith(QStringLiteral("zelvora-cli: 警告: doc.tvd: 払出書: 同じ払出書を ")))
        << warned.err.toStdString();
    EXPECT_TRUE(warned.err.contains(
        QStringLiteral("に印刷済みです（%1）").arg(Path(QStringLiteral("first.pdf")))))
        << warned.err.toStdString();
    EXPECT_TRUE(QFile::exists(again));
    // A warned render is recorded like any other: first.pdf and again.pdf make two.
    EXPECT_EQ(History().size(), 2);

    // A name not used before, so that the file's existence tells about the strict run alone.
    const QString refused = Path(QStringLiteral("refused.pdf"));
    const CliResult strict = Render(refused, {QStringLiteral("--strict")});
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_TRUE(strict.err.contains(QStringLiteral("印刷済み"))) << strict.err.toStdString();
    EXPECT_FALSE(QFile::exists(refused));
    EXPECT_EQ(History().size(), 2);

    // Told to leave the history alone, render neither warns nor records.
    const CliResult quiet =
        Render(refused, {QStringLiteral("--strict"), QStringLiteral("--no-history")});
    // The same slip, path and --strict as the refused run: only --no-history makes the difference.
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err.toStdString();
    EXPECT_TRUE(QFile::exists(refused));
    EXPECT_EQ(History().size(), 2);
}

TEST_F(CliHistoryRecordTest, RowsAreRecordedEachAndARepeatedRowIsWarnedWithItsLine) {
    const QString rows = Path(QStringLiteral("rows.csv"));
    // Line 4 pays the account of line 2 the same amount; line 3 pays it another amount.
    Put(rows, QByteArray("口座番号3,金額\r\n1234567,100\r\n1234567,200\r\n1234567,0100\r\n"));
    const CliResult result =
        Render(Path(QStringLiteral("rows.pdf")), {QStringLiteral("--rows"), rows});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList{QStringLiteral(
                  "zelvora-cli: 警告: rows.csv の 4 行目: 払出書: 2 行目と同じ払出書です")});
    const QJsonArray entries = History();
    ASSERT_EQ(entries.size(), 3);
    QStringList amounts;
    for (const QJsonValue& entry : entries) {
        // The entry keeps the amount as the row wrote it, 0100, though the guard takes it as equal
        // to 100.
        amounts << entry[QStringLiteral("slip")][QStringLiteral("SEkingaku")].toString();
    }
    // Sorted as text, so the test does not depend on the order in which history lists the entries.
    amounts.sort();
    EXPECT_EQ(amounts,
              (QStringList{QStringLiteral("0100"), QStringLiteral("100"), QStringLiteral("200")}));
}

// A render killed at any moment: once its PDF is there, every slip in it is in the history
// (claimed before it was drawn, if not yet settled), never absent. The first job runs to its end
// and gives how long one takes; the kills then fall at moments spread across that time, from
// before the claim to after the settling.
TEST_F(CliHistoryRecordTest, AKilledRenderNeverLeavesAWrittenSlipOutOfTheHistory) {
#ifdef _WIN32
    GTEST_SKIP() << "under Wine, programs killed mid-write leave Wine's server stuck for minutes";
#endif
    constexpr int kRows = 400;
    constexpr int kKills = 16;
    QByteArray text("金額\r\n");
    for (int row = 1; row <= kRows; ++row) {
        text += QByteArray::number(row) + "\r\n";
    }
    const QString rows = Path(QStringLiteral("rows.csv"));
    Put(rows, text);
    qint64 jobMs = 0;
    for (int round = -1; round <= kKills; ++round) {
        SCOPED_TRACE(round);
        const QString pdf = Path(QStringLiteral("killed%1.pdf").arg(round));
        QProcess render;
        QElapsedTimer since;
        since.start();
        render.start(QStringLiteral(ZELVORA_CLI_PATH),
                     {QStringLiteral("render"), doc_, QStringLiteral("--rows"), rows,
                      QStringLiteral("-o"), pdf});
        ASSERT_TRUE(render.waitForStarted());
        if (round < 0) {
            ASSERT_TRUE(render.waitForFinished(120000));
            ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
            jobMs = since.elapsed();
        } else {
            // Polled, so that a job that ends early is not waited on.
            while (since.elapsed() < jobMs * round / kKills &&
                   render.state() != QProcess::NotRunning) {
                render.waitForFinished(5);
            }
            if (render.state() != QProcess::NotRunning) {
                render.kill();  // SIGKILL, as a crash or a power cut ends it
            }
            ASSERT_TRUE(render.state() == QProcess::NotRunning || render.waitForFinished(60000));
        }
        if (!QFile::exists(pdf)) {
            continue;
        }
        int found = 0;
        for (const QJsonValue& entry : History()) {
            if (entry[QStringLiteral("output")].toString() == pdf) {
                EXPECT_NE(entry[QStringLiteral("status")].toString(),
                          QStringLiteral("not-printed"));
                ++found;
            }
        }
        EXPECT_EQ(found, kRows);
    }
}

TEST_F(CliHistoryRecordTest, AHistoryThatCannotBeOpenedIsWarnedAndStrictWritesNothing) {
    // Damaged: not a database.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(DefaultHistoryFile()).absolutePath()));
    Put(DefaultHistoryFile(), QByteArray(4096, 'x'));
    const QString pdf = Path(QStringLiteral("doc.pdf"));
    const CliResult warned = Render(pdf);
    // Written but not recorded: a script must not take it for done, nor write it again.
    EXPECT_EQ(warned.exitCode, 3);
    EXPECT_TRUE(warned.err.startsWith(QStringLiteral("zelvora-cli: 警告: 印刷履歴 ")))
        << warned.err.toStdString();
    EXPECT_TRUE(warned.err.contains(QStringLiteral("記録もしません")));
    EXPECT_TRUE(
        warned.err.contains(QStringLiteral("（1 枚）を出力しましたが、印刷履歴には記録されて"
                                           "いません")))
        << warned.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));

    const QString refused = Path(QStringLiteral("refused.pdf"));
    const CliResult strict = Render(refused, {QStringLiteral("--strict")});
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_FALSE(QFile::exists(refused));
}

}  // namespace
}  // namespace zelvora
