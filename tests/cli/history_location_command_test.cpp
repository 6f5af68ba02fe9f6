// Which history "zelvora-cli history" reads: the one the window and the print commands use, from
// ZELVORA_HISTORY_URL or the start-up state file's "印刷履歴の保存先", on SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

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

}  // namespace
}  // namespace zelvora
