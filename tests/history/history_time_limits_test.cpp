// The time limits of an office's history, on the private PostgreSQL server: while another session
// holds the table locked, the guard's claim gives up at the guard's limit and a job's recording
// at its own, longer one; each says the history does not answer.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <string>

#include "history/history_connection.h"
#include "history/print_history.h"
#include "platform/error.h"
#include "support/private_postgres.h"

namespace zelvora {
namespace {

class HistoryTimeLimitsTest : public testing::Test {
  protected:
    void SetUp() override {
        if (const QString failure = PrivatePostgres::Start(); !failure.isEmpty()) {
            GTEST_SKIP() << "the private PostgreSQL server cannot start: " << failure.toStdString();
        }
        location_ = ParseHistoryUrl(PrivatePostgres::NewDatabaseUrl());
        qputenv(history::kGuardTimeoutVariable, "1");
        qputenv(history::kRecordTimeoutVariable, "3");
    }
    void TearDown() override {
        qunsetenv(history::kGuardTimeoutVariable);
        qunsetenv(history::kRecordTimeoutVariable);
    }

    HistoryLocation location_;
};

TEST_F(HistoryTimeLimitsTest, ALockedTableIsToldAtTheGuardsLimitOrTheRecordsLimit) {
    PrintHistory history(location_);
    SlipRecord slip;
    slip.Ename = QStringLiteral("山田");
    slip.SEkingaku = QStringLiteral("500");
    const std::vector<PrintedSlip> slips = {{slip, PrintPositions{}, QStringLiteral("Office"), 1}};
    const struct {
        const char* name;
        int atLeastMs;  // the limit that must have been waited, not a shorter one
        std::function<void()> write;
    } cases[] = {
        {"the guard's claim", 1000,
         [&] {
             std::vector<ClaimConflict> conflicts;
             history.Claim(slips, QStringLiteral("job"), {}, GuardSince(90), conflicts);
         }},
        {"a job's recording", 3000, [&] { history.Record(slips); }},
    };
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), "other");
        other.setHostName(location_.host);
        other.setPort(location_.port);
        other.setUserName(location_.user);
        other.setDatabaseName(location_.database);
        ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
        QSqlQuery lock(other);
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(lock.exec(QStringLiteral("LOCK TABLE prints IN EXCLUSIVE MODE")));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            QElapsedTimer waited;
            waited.start();
            try {
                c.write();
                ADD_FAILURE() << "written past the lock";
            } catch (const Error& error) {
                EXPECT_EQ(error.message(),
                          QStringLiteral("印刷履歴 %1 が応答しません").arg(location_.Describe()));
            }
            EXPECT_GE(waited.elapsed(), c.atLeastMs - 50);
        }
        ASSERT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    // Once the lock is let go the same connection writes again, under the guard's limit.
    history.Record(slips);
    EXPECT_EQ(history.Search({}).size(), 1u);
}

}  // namespace
}  // namespace zelvora
