#include "history/history_connection.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>

#include "history/history_schema.h"
#include "platform/error.h"

namespace zelvora::history {

namespace {

// How long a writer waits for another one's transaction before it reports the lock.
constexpr int kBusyTimeoutMs = 10000;
// SQLite's answers that another program holds the file: worth waiting for, unlike a damaged one.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

int SecondsOf(const char* variable, int fallback) {
    const QString text = qEnvironmentVariable(variable).trimmed();
    if (text.isEmpty()) {
        return fallback;
    }
    bool ok = false;
    const int seconds = text.toInt(&ok);
    if (!ok || seconds < 1 || seconds > kMaxLimitSeconds) {
        throw Error(QStringLiteral("環境変数 %1 の値 %2 は 1 から %3 までの秒数にしてください")
                        .arg(QLatin1String(variable), text)
                        .arg(kMaxLimitSeconds));
    }
    return seconds;
}

bool IsBusy(const QSqlError& error) {
    const int code = error.nativeErrorCode().toInt() & 0xFF;  // extended codes keep it below
    return code == kSqliteBusy || code == kSqliteLocked;
}

void SetStatementLimit(const QSqlDatabase& db, int seconds) {
    Exec(db, QStringLiteral("SET statement_timeout = %1").arg(seconds * 1000));
}

// Readers never wait for a writer, and a writer's transaction is one append. SQLite answers a
// mode change that meets another program's lock at once, without waiting as it does for a write:
// so this waits here, as long as a write would, but only for a lock; any other answer (a damaged
// file) is final at once.
void UseWriteAheadLog(const QSqlDatabase& db) {
    QElapsedTimer waited;
    waited.start();
    QSqlQuery mode(db);
    while (!mode.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        if (!IsBusy(mode.lastError()) || waited.elapsed() > kBusyTimeoutMs) {
            throw FailureOf(mode.lastError());
        }
        QThread::msleep(20);
    }
    if (!mode.next() ||
        mode.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        throw SqlFailure{QStringLiteral("WAL モードにできません")};
    }
}

// A file that holds tables but not the history's version table is another program's database:
// creating tables in it, or switching its journal, would change what that program relies on.
void RequireOwnOrEmpty(const QSqlDatabase& db) {
    QSqlQuery tables = Exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                               "'table' ORDER BY name"));
    QStringList names;
    while (tables.next()) {
        names << tables.value(0).toString();
    }
    if (!names.isEmpty() && !names.contains(QStringLiteral("schema_version"))) {
        constexpr int kNamesShown = 3;
        QStringList shown = names.mid(0, kNamesShown);
        if (names.size() > kNamesShown) {
            shown << QStringLiteral("…");
        }
        throw SqlFailure{QStringLiteral("Zelvora の印刷履歴ではない、ほかのデータベースです"
                                        "（テーブル %1）。空のファイルか新しいファイルを指定して"
                                        "ください")
                             .arg(shown.join(QStringLiteral("、")))};
    }
}

}  // namespace

TimeLimits CurrentTimeLimits() {
    const TimeLimits defaults;
    return {SecondsOf(kConnectTimeoutVariable, defaults.connectSeconds),
            SecondsOf(kGuardTimeoutVariable, defaults.guardSeconds),
            SecondsOf(kRecordTimeoutVariable, defaults.recordSeconds)};
}

QString UnansweredText(const QString& described) {
    return QStringLiteral("印刷履歴 %1 が応答しません").arg(described);
}

void OpenHistoryDatabase(QSqlDatabase& db, const HistoryLocation& location) {
    const TimeLimits limits = CurrentTimeLimits();
    if (location.kind == HistoryLocation::Kind::Sqlite) {
        db.setDatabaseName(location.file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    } else {
        db.setHostName(location.host);
        db.setPort(location.port);
        db.setUserName(location.user);
        db.setDatabaseName(location.database);
        // The server's host gone mid-job (a cable pulled) is found by the system's keepalives
        // within seconds, not the quarter of an hour TCP would wait by itself.
        QString options = QStringLiteral(
                              "connect_timeout=%1;application_name=zelvora;"
                              "keepalives=1;keepalives_idle=5;keepalives_interval=2;"
                              "keepalives_count=3")
                              .arg(limits.connectSeconds);
        if (!location.sslMode.isEmpty()) {
            options += QStringLiteral(";sslmode=") + location.sslMode;
        }
        db.setConnectOptions(options);
    }
    QElapsedTimer connecting;
    connecting.start();
    if (!db.open()) {
        // libpq says so in the user's language, or not at all: a connection that failed only
        // when its whole time had passed is a server that did not answer.
        const bool timedOut = location.kind == HistoryLocation::Kind::Postgres &&
                              connecting.elapsed() >= limits.connectSeconds * 1000LL - 100;
        SqlFailure failure = FailureOf(db.lastError());
        failure.unanswered = failure.unanswered || timedOut;
        throw failure;
    }
    if (location.kind == HistoryLocation::Kind::Sqlite) {
        RequireOwnOrEmpty(db);
        UseWriteAheadLog(db);
        Exec(db, QStringLiteral("PRAGMA cache_size=-%1").arg(kCacheKiB));
    } else {
        // The server's notices (a table that already exists, skipped) are English chatter that
        // libpq would write raw to standard error; its warnings still show, as faults of ours.
        Exec(db, QStringLiteral("SET client_min_messages = warning"));
        SetStatementLimit(db, limits.guardSeconds);
    }
}

// Neither way fails the job's recording: a connection that cannot take the limit cannot take the
// record either, and says so there.
RecordTimeLimit::RecordTimeLimit(const QSqlDatabase& db)
    : db_(db), postgres_(IsPostgres(db)), limits_(CurrentTimeLimits()) {
    if (postgres_) {
        QSqlQuery(db_).exec(
            QStringLiteral("SET statement_timeout = %1").arg(limits_.recordSeconds * 1000));
    }
}

RecordTimeLimit::~RecordTimeLimit() {
    if (postgres_) {
        QSqlQuery(db_).exec(
            QStringLiteral("SET statement_timeout = %1").arg(limits_.guardSeconds * 1000));
    }
}

}  // namespace zelvora::history
