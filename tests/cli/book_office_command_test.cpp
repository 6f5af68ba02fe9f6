// "zelvora-cli book" with the books in the print history's database, on a private PostgreSQL
// server: the copy of a PC's books, and the commands on the office's.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "history/history_location.h"
#include "platform/shift_jis.h"
#include "support/private_postgres.h"
#include "support/run_cli.h"

namespace zelvora {
namespace {

const QString kBooks = QStringLiteral(
    "[Touroku]\ncount=2\nName_0=A\nZip_0=1\nAcount_0=1\nEname_0=a\nLine_0-0=#東京都#\n"
    "Name_1=B\nZip_1=2\nEname_1=b\n"
    "[TourokuK]\ncount=1\nName_0=K\nKou1_0=00120\nKou2_0=3\nKou3_0=45678\nKAcount_0=1\n"
    "KLine_0-0=#株式会社#\n");

class BookOfficeCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        state_ = dir_.filePath(QStringLiteral("zelvora.ini"));
        const QString failure = PrivatePostgres::Start();
        if (!failure.isEmpty()) {
            GTEST_SKIP() << "the private PostgreSQL server cannot start: " << failure.toStdString();
        }
        url_ = PrivatePostgres::NewDatabaseUrl();
    }

    CliResult Run(QStringList arguments) const {
        arguments.prepend(QStringLiteral("book"));
        arguments << QStringLiteral("--state") << state_;
        return RunCli(arguments);
    }
    QJsonObject Json(const CliResult& result) const {
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        return QJsonDocument::fromJson(result.out.toUtf8()).object();
    }
    // The state file in code page 932 (lines given with "\n").
    void State(QString text) const {
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QFile file(state_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*shift_jis::Encode(text));
    }
    QByteArray StateBytes() const {
        QFile file(state_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    QString state_;
    QString url_;
};

// The copy adds what the office lacks and, run again, nothing; the state file keeps its books.
// With the setting on, the book commands work on the office's book.
TEST_F(BookOfficeCommandTest, TheCopyAddsOnceAndTheBooksThenLiveInTheOffice) {
    State(kBooks + QStringLiteral("[History]\nLocation=%1\n").arg(url_));
    const QByteArray before = StateBytes();
    const QString to = ParseHistoryUrl(url_).Describe();

    const QJsonObject first = Json(Run({QStringLiteral("payers"), QStringLiteral("--to-office")}));
    EXPECT_EQ(first,
              (QJsonObject{
                  {"book", "payers"}, {"from", state_}, {"to", to}, {"added", 2}, {"skipped", 0}}));
    const QJsonObject again = Json(Run({QStringLiteral("payers"), QStringLiteral("--to-office")}));
    EXPECT_EQ(again.value(QStringLiteral("added")).toInt(-1), 0);
    EXPECT_EQ(again.value(QStringLiteral("skipped")).toInt(-1), 2);
    EXPECT_EQ(Json(Run({QStringLiteral("subscribers"), QStringLiteral("--to-office")}))
                  .value(QStringLiteral("added"))
                  .toInt(-1),
              1);
    EXPECT_EQ(StateBytes(), before);

    State(kBooks + QStringLiteral("[History]\nLocation=%1\nBooksWithHistory=1\n").arg(url_));
    const QByteArray on = StateBytes();
    EXPECT_EQ(
        Run({QStringLiteral("payers"), QStringLiteral("--delete"), QStringLiteral("0")}).exitCode,
        0);
    const CliResult list = Run({QStringLiteral("payers")});
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    const QJsonArray payers = QJsonDocument::fromJson(list.out.toUtf8()).array();
    ASSERT_EQ(payers.size(), 1);
    EXPECT_EQ(payers.at(0).toObject().value(QStringLiteral("Name")).toString(),
              QStringLiteral("B"));
    // The office's book changed; the state file did not.
    EXPECT_EQ(StateBytes(), on);
    // Copied again, the entry deleted in the office comes back, and only that one.
    EXPECT_EQ(Json(Run({QStringLiteral("payers"), QStringLiteral("--to-office")}))
                  .value(QStringLiteral("added"))
                  .toInt(-1),
              1);
}

// No database to copy to, or one that cannot be reached, exits 1 saying why and where, and
// nothing is written anywhere; the variable names the database as the setting does.
TEST_F(BookOfficeCommandTest, NoDatabaseOrOneOutOfReachExitsOneAndWritesNothing) {
    const QString gone =
        QStringLiteral("postgresql://nobody@/zelvora?host=/nonexistent-socket-folder&port=5999");
    const struct {
        const char* name;
        QString history;  // the [History] section's keys
        QStringList arguments;
        const char* told;
    } cases[] = {
        {"copy without a database", QString(), {"payers", "--to-office"}, "PostgreSQL"},
        {"copy to a database out of reach",
         QStringLiteral("Location=%1\n").arg(gone),
         {"payers", "--to-office"},
         "/nonexistent-socket-folder"},
        {"list from a database out of reach",
         QStringLiteral("Location=%1\nBooksWithHistory=1\n").arg(gone),
         {"payers"},
         "/nonexistent-socket-folder"},
        {"delete in a database out of reach",
         QStringLiteral("Location=%1\nBooksWithHistory=1\n").arg(gone),
         {"payers", "--delete", "0"},
         "登録払込人を postgresql://"},
        {"books with a history file",
         QStringLiteral("BooksWithHistory=1\n"),
         {"payers"},
         "PostgreSQL のデータベースではありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        State(kBooks + QStringLiteral("[History]\n") + c.history);
        const QByteArray before = StateBytes();
        const CliResult result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.told))) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_EQ(StateBytes(), before);
    }

    State(kBooks);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZELVORA_HISTORY_URL"), url_);
    const CliResult copied =
        RunCli({QStringLiteral("book"), QStringLiteral("payers"), QStringLiteral("--to-office"),
                QStringLiteral("--state"), state_},
               environment);
    EXPECT_EQ(Json(copied).value(QStringLiteral("added")).toInt(-1), 2);
}

}  // namespace
}  // namespace zelvora
