// "zelvora-cli history" run as a separate program, on the history a new user's programs share.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "history/print_history.h"
#include "platform/csv.h"
#include "slip/slip_json.h"
#include "support/file_bytes.h"
#include "support/run_cli.h"

namespace zelvora {
namespace {

class HistoryCommandTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        qunsetenv(kHistoryUrlVariable);
        SlipRecord subscriber;
        subscriber.CheckBox1 = true;
        subscriber.Ekouza1 = QStringLiteral("00120");
        subscriber.Ekouza2 = QStringLiteral("3");
        subscriber.Ekouza3 = QStringLiteral("12345");
        subscriber.Ekanyu = {QStringLiteral("株式会社"), QStringLiteral("ゼルヴォラ")};
        subscriber.SEkingaku = QStringLiteral("5000");
        SlipRecord recipient;
        recipient.Ename = QStringLiteral("=HYPERLINK(\"x\")");
        recipient.Ezip = QStringLiteral("100-0001");
        recipient.Maddres = {QStringLiteral("東京都"), QStringLiteral("千代田区")};
        recipient.SEkingaku = QStringLiteral("700");
        PrintHistory history(ResolveHistoryLocation());
        history.Record({{subscriber, PrintPositions{}, QStringLiteral("/tmp/out.pdf"), 2}},
                       QDateTime(QDate(2026, 12, 1), QTime(10, 0)).toUTC());
        history.Record({{recipient, PrintPositions{}, QStringLiteral("Office"), 1}},
                       QDateTime(QDate(2026, 12, 3), QTime(10, 0)).toUTC());
        subscriberJson_ = new QJsonObject(SlipJson(subscriber, PrintPositions{}));
    }
    static void TearDownTestSuite() { delete subscriberJson_; }

    static QJsonArray List(const QStringList& options) {
        const CliResult result = RunCli(QStringList{QStringLiteral("history")} + options);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        return QJsonDocument::fromJson(result.outBytes).array();
    }

    static QJsonObject* subscriberJson_;
};

QJsonObject* HistoryCommandTest::subscriberJson_ = nullptr;

TEST_F(HistoryCommandTest, ListsEntriesNewestFirstAsJson) {
    const QJsonArray all = List({});
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0][QStringLiteral("output")].toString(), QStringLiteral("Office"));
    const QJsonObject older = all[1].toObject();
    EXPECT_EQ(older[QStringLiteral("printedAt")].toString(),
              QDateTime(QDate(2026, 12, 1), QTime(10, 0)).toUTC().toString(Qt::ISODate));
    EXPECT_TRUE(older[QStringLiteral("printedAt")].toString().endsWith(QLatin1Char('Z')));
    EXPECT_EQ(older[QStringLiteral("output")].toString(), QStringLiteral("/tmp/out.pdf"));
    EXPECT_EQ(older[QStringLiteral("copies")].toInt(), 2);
    EXPECT_EQ(older[QStringLiteral("version")].toString(), QStringLiteral(ZELVORA_VERSION));
    EXPECT_EQ(older[QStringLiteral("slip")].toObject(), *subscriberJson_);
}

// The text QJsonDocument gives for the whole array, as the command wrote it before it wrote
// entries as it read them, with each entry's id as its first member, and its status and who
// printed it among the others.
TEST_F(HistoryCommandTest, TheJsonIsTheWholeArraysTextWithEachEntrysIdFirst) {
    const std::vector<HistoryEntry> entries = PrintHistory(ResolveHistoryLocation()).Search({});
    ASSERT_EQ(entries.size(), 2U);
    QJsonArray array;
    for (const HistoryEntry& entry : entries) {
        array.append(QJsonObject{
            {QStringLiteral("printedAt"), entry.printedAt.toString(Qt::ISODate)},
            {QStringLiteral("output"), entry.output},
            {QStringLiteral("copies"), entry.copies},
            {QStringLiteral("version"), entry.version},
            {QStringLiteral("slip"), entry.slip},
            {QStringLiteral("status"), QStringLiteral("printed")},
            {QStringLiteral("printedBy"), PrintedByHere()},
        });
    }
    QByteArray expected;
    size_t next = 0;
    for (const QByteArray& line : QJsonDocument(array).toJson().split('\n')) {
        expected += line + '\n';
        if (line == "    {") {  // an entry's own brace: the slip's stands after its key
            expected += "        \"id\": " + QByteArray::number(entries.at(next++).id) + ",\n";
        }
    }
    expected.chop(1);
    ASSERT_EQ(next, entries.size());

    const CliResult result = RunCli({QStringLiteral("history")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.outBytes.toStdString(), NativeLineEnds(expected).toStdString());
}

TEST_F(HistoryCommandTest, AStandardOutputThatCannotBeWrittenIsAnError) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows has no device that is always full (/dev/full)";
#endif
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(ZELVORA_CLI_PATH), {QStringLiteral("history")});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              QStringLiteral("zelvora-cli: 標準出力に書き込めません\n"));
}

TEST_F(HistoryCommandTest, FiltersBySearchAndDates) {
    const struct {
        QStringList options;
        QStringList outputs;
    } cases[] = {
        {{QStringLiteral("--search"), QStringLiteral("ゼルヴォラ")},
         {QStringLiteral("/tmp/out.pdf")}},
        {{QStringLiteral("--search"), QStringLiteral("千代田")}, {QStringLiteral("Office")}},
        {{QStringLiteral("--search"), QStringLiteral("00120-3-12345")},
         {QStringLiteral("/tmp/out.pdf")}},
        {{QStringLiteral("--search"), QStringLiteral("７００")}, {QStringLiteral("Office")}},
        {{QStringLiteral("--search"), QStringLiteral("Office")}, {}},
        {{QStringLiteral("--since"), QStringLiteral("2026-12-02")}, {QStringLiteral("Office")}},
        {{QStringLiteral("--until"), QStringLiteral("2026-12-01")},
         {QStringLiteral("/tmp/out.pdf")}},
        {{QStringLiteral("--since"), QStringLiteral("2026-12-01"), QStringLiteral("--until"),
          QStringLiteral("2026-12-03")},
         {QStringLiteral("Office"), QStringLiteral("/tmp/out.pdf")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        QStringList outputs;
        for (const QJsonValue entry : List(c.options)) {
            outputs << entry[QStringLiteral("output")].toString();
        }
        EXPECT_EQ(outputs, c.outputs);
    }
}

TEST_F(HistoryCommandTest, ExportsFormulaSafeCsvWithAByteOrderMark) {
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("history.csv"));
    const CliResult result =
        RunCli({QStringLiteral("history"), QStringLiteral("--search"), QStringLiteral("千代田"),
                QStringLiteral("--export"), csvPath});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
    const QString printed =
        QDateTime(QDate(2026, 12, 3), QTime(10, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QByteArray expected =
        QByteArray("\xEF\xBB\xBF") +
        QStringLiteral(
            "印刷日時,出力先,部数,版,加入者名,口座番号,受取人名,郵便番号,住所,"
            "金額,金額（数字）,通信欄,払出書番号,請求日付,印刷した欄,状態,"
            "印刷した人,書損の理由\r\n%1,Office,1,%2,,,"
            "\"'=HYPERLINK(\"\"x\"\")\",100-0001,\"東京都\r\n千代田区\",700,"
            "700,,,,,printed,%3,\r\n")
            .arg(printed, QStringLiteral(ZELVORA_VERSION), csv::EscapeFormula(PrintedByHere()))
            .toUtf8();
    EXPECT_EQ(Bytes(csvPath).toStdString(), expected.toStdString());
}

// A jammed slip marked spoiled stays in the history with its reason and status.
TEST_F(HistoryCommandTest, SpoilMarksAPrintedSlipWithItsReason) {
    const std::vector<HistoryEntry> entries = PrintHistory(ResolveHistoryLocation()).Search({});
    ASSERT_FALSE(entries.empty());
    const qint64 id = entries.front().id;
    const CliResult spoiled =
        RunCli({QStringLiteral("history"), QStringLiteral("--spoil"), QString::number(id),
                QStringLiteral("--reason"), QStringLiteral("紙詰まり")});
    EXPECT_EQ(spoiled.exitCode, 0) << spoiled.err.toStdString();
    const QJsonArray listed =
        QJsonDocument::fromJson(RunCli({QStringLiteral("history")}).outBytes).array();
    ASSERT_EQ(static_cast<size_t>(listed.size()), entries.size());
    const QJsonObject first = listed.at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("id")).toInteger(), id);
    EXPECT_EQ(first.value(QStringLiteral("status")).toString(), QStringLiteral("spoiled"));
    EXPECT_EQ(first.value(QStringLiteral("reason")).toString(), QStringLiteral("紙詰まり"));
    EXPECT_FALSE(listed.at(1).toObject().contains(QStringLiteral("reason")));
    // Spoiled once is enough: a second time names what it is now.
    const CliResult again =
        RunCli({QStringLiteral("history"), QStringLiteral("--spoil"), QString::number(id),
                QStringLiteral("--reason"), QStringLiteral("紙詰まり")});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("印刷済みではありません（spoiled）")))
        << again.err.toStdString();
}

TEST_F(HistoryCommandTest, AWrongCommandLineOrAnUnusableHistoryIsReported) {
    const struct {
        QStringList arguments;
        QProcessEnvironment environment;
        int exitCode;
        const char* message;
    } cases[] = {
        {{QStringLiteral("--since"), QStringLiteral("2026-13-01")},
         {},
         2,
         "--since には YYYY-MM-DD"},
        {{QStringLiteral("--until"), QStringLiteral("yesterday")},
         {},
         2,
         "--until には YYYY-MM-DD"},
        {{QStringLiteral("--since"), QStringLiteral("2026-12-03"), QStringLiteral("--until"),
          QStringLiteral("2026-12-01")},
         {},
         2,
         "--since の日付が --until の日付より後です"},
        {{QStringLiteral("all")}, {}, 2, "余分な引数があります: all"},
        {{QStringLiteral("--report"), QStringLiteral("year")}, {}, 2, "--report には month"},
        {{QStringLiteral("--report"), QStringLiteral("month"), QStringLiteral("--export"),
          QStringLiteral("x.csv")},
         {},
         2,
         "--export"},
        {{QStringLiteral("--spoil"), QStringLiteral("1")}, {}, 2, "--spoil と --reason"},
        {{QStringLiteral("--reason"), QStringLiteral("紙詰まり")}, {}, 2, "--spoil と --reason"},
        {{QStringLiteral("--spoil"), QStringLiteral("x"), QStringLiteral("--reason"),
          QStringLiteral("紙詰まり")},
         {},
         2,
         "--spoil には印刷履歴の番号"},
        {{QStringLiteral("--spoil"), QStringLiteral("1"), QStringLiteral("--reason"),
          QStringLiteral(" ")},
         {},
         2,
         "--reason には書損の理由"},
        {{QStringLiteral("--spoil"), QStringLiteral("1"), QStringLiteral("--reason"),
          QStringLiteral("a"), QStringLiteral("--search"), QStringLiteral("x")},
         {},
         2,
         "--spoil と --search は一緒に使えません"},
        {{QStringLiteral("--spoil"), QStringLiteral("1"), QStringLiteral("--reason"),
          QStringLiteral("a"), QStringLiteral("--export"), QStringLiteral("x.csv")},
         {},
         2,
         "--export"},
        {{QStringLiteral("--spoil"), QStringLiteral("987654"), QStringLiteral("--reason"),
          QStringLiteral("紙詰まり")},
         {},
         1,
         "番号 987654 の印刷はありません"},
        {{QStringLiteral("--rows"), QStringLiteral("x.csv")}, {}, 2, "--rows"},
        {{},
         [] {
             QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
             environment.insert(QStringLiteral("ZELVORA_HISTORY_URL"),
                                QStringLiteral("postgresql://office:s3cret@db.example/zelvora"));
             return environment;
         }(),
         1,
         "パスワード"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CliResult result = RunCli(
            QStringList{QStringLiteral("history")} + c.arguments,
            c.environment.isEmpty() ? QProcessEnvironment::systemEnvironment() : c.environment);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(QStringLiteral("s3cret")));
        EXPECT_TRUE(result.out.isEmpty());
    }
}

TEST(HistoryCommandFileTest, ADamagedHistorySaysWhichFileAndExitsOne) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows takes the user's data folder from the system, not XDG_DATA_HOME";
#endif
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.path());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zelvora")));
    Put(dir.filePath(QStringLiteral("zelvora/history.sqlite3")), QByteArray(4096, 'x'));
    const CliResult result = RunCli({QStringLiteral("history")}, environment);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(
        result.err.startsWith(QStringLiteral("zelvora-cli: 印刷履歴 %1 を開けません: ")
                                  .arg(dir.filePath(QStringLiteral("zelvora/history.sqlite3")))))
        << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
}

}  // namespace
}  // namespace zelvora
