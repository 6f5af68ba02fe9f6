// Which history "zelvora-cli history" reads: the one the window and the print commands use, from
// ZELVORA_HISTORY_URL or the start-up state file's "印刷履歴の保存先", on SQLite and PostgreSQL.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <string_view>
#include <vector>

#include "history/print_history.h"
#include "settings/state_file.h"
#include "support/file_bytes.h"
#include "support/new_user_home.h"
#include "support/private_postgres.h"
#include "support/run_cli.h"

namespace zelvora {
namespace {

class HistoryLocationCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kHomeVariables) {
            saved_.push_back(qgetenv(name));
        }
        test_support::UseNewUserHome(home_.path().toLocal8Bit());
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(kHomeVariables); ++i) {
            qputenv(kHomeVariables[i], saved_[i]);
        }
    }

    QString Path(const QString& name) const { return home_.filePath(name); }

    // A history at location holding one print, sent to output.
    static void OnePrint(const HistoryLocation& location, const QString& output) {
        SlipRecord slip;
        slip.Ename = output;
        slip.SEkingaku = QStringLiteral("700");
        PrintHistory(location).Record({{slip, PrintPositions{}, output, 1}});
    }
    static HistoryLocation File(const QString& path) {
        HistoryLocation location;
        location.file = path;
        return location;
    }

    // The state file as the window leaves it at close, "印刷履歴の保存先" set to location; the
    // user's own when path is empty.
    static void WriteState(const QString& location, const QString& path = {}) {
        StateFile state(path);
        state.History().location = location;
        state.Write(SettingsState{}, PrintPositions::Standard());
    }

    // The outputs of the prints "zelvora-cli history" lists.
    static QStringList Outputs(const QStringList& options) {
        const CliResult result = RunCli(QStringList{QStringLiteral("history")} + options);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        QStringList outputs;
        for (const QJsonValue entry : QJsonDocument::fromJson(result.outBytes).array()) {
            outputs << entry[QStringLiteral("output")].toString();
        }
        return outputs;
    }

    static constexpr const char* kHomeVariables[] = {"XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                                     "XDG_DATA_HOME", "XDG_RUNTIME_DIR",
                                                     "ZELVORA_HISTORY_URL"};
    std::vector<QByteArray> saved_;
    QTemporaryDir home_;
};

TEST_F(HistoryLocationCommandTest, TheStateFilesLocationIsReadAndExportedAndStateChoosesTheFile) {
    const QString office = Path(QStringLiteral("office.sqlite3"));
    const QString other = Path(QStringLiteral("other.sqlite3"));
    OnePrint(File(office), QStringLiteral("事務所"));
    OnePrint(File(other), QStringLiteral("別の履歴"));
    WriteState(office);
    const QString otherState = Path(QStringLiteral("other.ini"));
    WriteState(other, otherState);

    EXPECT_EQ(Outputs({}), QStringList{QStringLiteral("事務所")});
    EXPECT_EQ(Outputs({QStringLiteral("--state"), otherState}),
              QStringList{QStringLiteral("別の履歴")});
    // Nothing was read from, nor made in, the default place.
    EXPECT_FALSE(QFile::exists(DefaultHistoryFile()));

    const QString csv = Path(QStringLiteral("history.csv"));
    const CliResult exported = RunCli({QStringLiteral("history"), QStringLiteral("--export"), csv});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(Bytes(csv)).contains(QStringLiteral("事務所")));
    EXPECT_FALSE(QString::fromUtf8(Bytes(csv)).contains(QStringLiteral("別の履歴")));
}

TEST_F(HistoryLocationCommandTest, ANewLocationListsAnEmptyHistory) {
    WriteState(Path(QStringLiteral("new.sqlite3")));
    const CliResult result = RunCli({QStringLiteral("history")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.outBytes, NativeLineEnds("[\n]\n"));
    EXPECT_TRUE(QJsonDocument::fromJson(result.outBytes).array().isEmpty());
}

TEST_F(HistoryLocationCommandTest, AHistoryThatCannotBeUsedIsNamedAndExitsOne) {
    // SQLite opens no folder; a damaged file is refused alike, only slower (history_command_test).
    const QString folder = Path(QStringLiteral("folder.sqlite3"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        const char* name;
        QString location;   // of the user's state file
        QString variable;   // ZELVORA_HISTORY_URL
        QStringList extra;  // options
        QString message;
    } cases[] = {
        {"a folder",
         folder,
         {},
         {},
         QStringLiteral("zelvora-cli: 印刷履歴 %1 を開けません: ")
             .arg(QDir::toNativeSeparators(folder))},
#ifndef Q_OS_WIN  // a server's socket folder is a Unix thing
        // The variable wins even over a location that works.
        {"a server that is not there",
         Path(QStringLiteral("works.sqlite3")),
         QStringLiteral("postgresql://office@/zelvora?host=%1&port=5432")
             .arg(Path(QStringLiteral("no-server"))),
         {},
         QStringLiteral("zelvora-cli: 印刷履歴 postgresql://office@/zelvora?host=%1&port=5432 "
                        "を開けません: ")
             .arg(Path(QStringLiteral("no-server")))},
#endif
        {"a relative path",
         QStringLiteral("history.sqlite3"),
         {},
         {},
         QStringLiteral("zelvora-cli: 印刷履歴の保存先 history.sqlite3 を読めません: ")},
        {"a URL with a password",
         QStringLiteral("postgresql://office:s3cret@db.example/zelvora"),
         {},
         {},
         QStringLiteral("zelvora-cli: 印刷履歴の保存先 postgresql://office@db.example/")},
        {"a state file that is not there",
         {},
         {},
         {QStringLiteral("--state"), Path(QStringLiteral("missing.ini"))},
         QStringLiteral("zelvora-cli: %1 が見つかりません")
             .arg(QDir::toNativeSeparators(Path(QStringLiteral("missing.ini"))))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteState(c.location);
        qputenv("ZELVORA_HISTORY_URL", c.variable.toUtf8());
        for (const QStringList& command :
             {QStringList{QStringLiteral("history")},
              QStringList{QStringLiteral("history"), QStringLiteral("--export"),
                          Path(QStringLiteral("out.csv"))}}) {
            const CliResult result = RunCli(command + c.extra);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_TRUE(result.err.startsWith(c.message)) << result.err.toStdString();
            EXPECT_FALSE(result.err.contains(QStringLiteral("s3cret")));
            EXPECT_TRUE(result.out.isEmpty());
            EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out.csv"))));
        }
    }
    EXPECT_FALSE(QFile::exists(DefaultHistoryFile()));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("works.sqlite3"))));
}

TEST_F(HistoryLocationCommandTest, APostgresHistoryComesFromTheVariableOverTheStateOrFromTheState) {
    if (const QString failure = PrivatePostgres::Start(); !failure.isEmpty()) {
        GTEST_SKIP() << "the private PostgreSQL server cannot start: " << failure.toStdString();
    }
    const QString url = PrivatePostgres::NewDatabaseUrl();
    OnePrint(ParseHistoryUrl(url), QStringLiteral("サーバー"));
    const QString local = Path(QStringLiteral("local.sqlite3"));
    OnePrint(File(local), QStringLiteral("この PC"));

    WriteState(local);
    qputenv("ZELVORA_HISTORY_URL", url.toUtf8());
    EXPECT_EQ(Outputs({}), QStringList{QStringLiteral("サーバー")});
    qunsetenv("ZELVORA_HISTORY_URL");
    EXPECT_EQ(Outputs({}), QStringList{QStringLiteral("この PC")});
    WriteState(url);
    EXPECT_EQ(Outputs({}), QStringList{QStringLiteral("サーバー")});
}

// The document prints the transfer block: a payee the guard looks up.
const char kDocument[] =
    "[TabSheet1]\r\nCheckBox1=1\r\nEkouza1=00120\r\nEkouza2=5\r\nEkouza3=1234567\r\n"
    "Ekanyucount=1\r\nLine00=#山田商店#\r\n[TabSheet2]\r\nCheckBox2=1\r\nSEkingaku=25800\r\n";

// A history that does not answer, in a few seconds: a server that accepts the connection and
// never says a word, and one whose table another session holds locked (for every use, or only
// against writes: the guard's look-up then passes and its claim waits). Each is said within the
// time limits, as any history that cannot be used: history exits 1; render --strict draws nothing;
// render writes its PDF and says that it is not recorded (exit 3).
TEST_F(HistoryLocationCommandTest, AHistoryThatDoesNotAnswerIsToldWithinTheLimits) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows build has no PostgreSQL driver";
#else
    // Connections are taken by the system into the queue: nobody ever reads or answers them.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(silent, 16), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const QString silentUrl =
        QStringLiteral("postgresql://office@127.0.0.1:%1/zelvora").arg(ntohs(address.sin_port));
    struct Case {
        const char* name;
        QString url;
        const char* lock;  // what the other session holds, for the private server
    };
    std::vector<Case> cases = {{"a server that never answers", silentUrl, nullptr}};
    const bool withServer = PrivatePostgres::Start().isEmpty();
    if (withServer) {
        cases.push_back({"a table locked for every use", PrivatePostgres::NewDatabaseUrl(),
                         "LOCK TABLE prints"});
        cases.push_back({"a table locked against writes", PrivatePostgres::NewDatabaseUrl(),
                         "LOCK TABLE prints IN EXCLUSIVE MODE"});
    }
    const QString document = Path(QStringLiteral("doc.tvd"));
    Put(document, QByteArray(kDocument));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSqlDatabase other;
        if (c.lock != nullptr) {
            const HistoryLocation location = ParseHistoryUrl(c.url);
            { PrintHistory created(location); }
            other = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("other"));
            other.setHostName(location.host);
            other.setPort(location.port);
            other.setUserName(location.user);
            other.setDatabaseName(location.database);
            ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
            QSqlQuery lock(other);
            ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN")));
            ASSERT_TRUE(lock.exec(QString::fromLatin1(c.lock)))
                << lock.lastError().text().toStdString();
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZELVORA_HISTORY_URL"), c.url);
        environment.insert(QStringLiteral("ZELVORA_HISTORY_CONNECT_TIMEOUT"), QStringLiteral("2"));
        environment.insert(QStringLiteral("ZELVORA_HISTORY_GUARD_TIMEOUT"), QStringLiteral("1"));
        const QString message =
            QStringLiteral("印刷履歴 %1 が応答しません").arg(ParseHistoryUrl(c.url).Describe());

        const CliResult listed = RunCli({QStringLiteral("history")}, environment);
        // Locked against writes, the history is still read.
        if (std::string_view(c.name) != "a table locked against writes") {
            EXPECT_EQ(listed.exitCode, 1);
            EXPECT_EQ(listed.err, QStringLiteral("zelvora-cli: ") + message + QLatin1Char('\n'));
        }
        const QString refused = Path(QStringLiteral("refused.pdf"));
        const CliResult strict = RunCli({QStringLiteral("render"), document, QStringLiteral("-o"),
                                         refused, QStringLiteral("--strict")},
                                        environment);
        EXPECT_EQ(strict.exitCode, 1);
        EXPECT_TRUE(strict.err.contains(message)) << strict.err.toStdString();
        EXPECT_FALSE(QFile::exists(refused));

        const QString written = Path(QStringLiteral("written.pdf"));
        const CliResult warned = RunCli(
            {QStringLiteral("render"), document, QStringLiteral("-o"), written}, environment);
        EXPECT_EQ(warned.exitCode, 3);
        EXPECT_TRUE(warned.err.contains(message)) << warned.err.toStdString();
        EXPECT_TRUE(
            warned.err.contains(QStringLiteral("を出力しましたが、印刷履歴には記録されて"
                                               "いません")))
            << warned.err.toStdString();
        EXPECT_TRUE(QFile::exists(written));
        QFile::remove(written);
        if (other.isValid()) {
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        }
    }
    ::close(silent);
#endif
}

// The limits are whole seconds: any other value is said, as a history that cannot be used.
TEST_F(HistoryLocationCommandTest, ATimeLimitThatIsNoNumberOfSecondsIsSaid) {
    for (const char* variable : {"ZELVORA_HISTORY_CONNECT_TIMEOUT", "ZELVORA_HISTORY_GUARD_TIMEOUT",
                                 "ZELVORA_HISTORY_RECORD_TIMEOUT"}) {
        for (const char* value : {"0", "soon", "3601", "1.5"}) {
            SCOPED_TRACE(std::string(variable) + "=" + value);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(variable), QString::fromLatin1(value));
            const CliResult result = RunCli({QStringLiteral("history")}, environment);
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_TRUE(result.err.contains(
                QStringLiteral("環境変数 %1 の値 %2 は 1 から 3600 "
                               "までの秒数にしてください")
                    .arg(QString::fromLatin1(variable), QString::fromLatin1(value))))
                << result.err.toStdString();
        }
    }
}

}  // namespace
}  // namespace zelvora
