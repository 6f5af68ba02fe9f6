// Claims whose program is gone: such a program may have printed its slips or not, and nobody
// will settle them but a person, so they are told apart as "unknown" (still counted by the guard).
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSysInfo>
#include <QUuid>

#include "history/history_schema.h"
#include "history/print_history.h"
#include "platform/process_alive.h"

namespace zelvora {

namespace {

using history::Exec;

// The locks of the session that say a job's program still has its connection. The class keeps
// them apart from the guard's and from any other program's.
constexpr int kJobLockClass = 0x5A4D;

// Whether the job named name (see NewJobName) ran on this PC in a program that no longer runs. A
// name of another form, or of another PC, says nothing of its program: its claims stay claimed.
bool GoneFromThisPc(const QString& name) {
    const QStringList parts = name.split(QLatin1Char(' '));
    if (parts.size() != 3 || parts[2] != QSysInfo::machineHostName()) {
        return false;
    }
    bool number = false;
    const qint64 pid = parts[1].toLongLong(&number);
    return number && pid != QCoreApplication::applicationPid() && !ProcessRunning(pid);
}

}  // namespace

QString NewJobName() {
    return QStringLiteral("%1 %2 %3")
        .arg(QUuid::createUuid().toString(QUuid::WithoutBraces))
        .arg(QCoreApplication::applicationPid())
        .arg(QSysInfo::machineHostName());
}

void PrintHistory::HoldJob(const QString& job) {
    if (heldJobs_.contains(job)) {
        return;
    }
    if (history::IsPostgres(db_)) {
        // Never waits: two jobs whose names hash alike are told apart by nothing better, and
        // a claim then read as its program's end only ever counts as unknown, never less.
        try {
            Exec(db_, QStringLiteral("SELECT pg_try_advisory_lock(?, hashtext(?))"),
                 {kJobLockClass, job});
        } catch (const history::SqlFailure&) {
            // The claim that follows meets the same connection and says why.
        }
    }
    heldJobs_.insert(job);
}

int PrintHistory::MarkAbandonedClaims() {
    const bool postgres = history::IsPostgres(db_);
    int marked = 0;
    InWriteTransaction([&] {
        // The literal status lets SQLite read the index of open claims alone.
        QSqlQuery open = Exec(db_, QStringLiteral("SELECT DISTINCT job FROM prints WHERE status = "
                                                  "'%1'")
                                       .arg(QLatin1String(history::kClaimed)));
        QStringList jobs;
        while (open.next()) {
            jobs << open.value(0).toString();
        }
        open.finish();
        for (const QString& job : std::as_const(jobs)) {
            if (heldJobs_.contains(job)) {
                continue;
            }
            bool gone = GoneFromThisPc(job);
            if (!gone && postgres) {
                // Free only once the job's connection has ended; taken back at once, so that
                // nothing waits on it.
                QSqlQuery lock = Exec(db_,
                                      QStringLiteral("SELECT pg_try_advisory_xact_lock(?, "
                                                     "hashtext(?))"),
                                      {kJobLockClass, job});
                gone = lock.next() && lock.value(0).toBool();
            }
            if (gone) {
                QSqlQuery update = Exec(db_,
                                        QStringLiteral("UPDATE prints SET status = ? WHERE job = ? "
                                                       "AND status = ?"),
                                        {QString::fromLatin1(history::kUnknown), job,
                                         QString::fromLatin1(history::kClaimed)});
                marked += update.numRowsAffected();
            }
        }
        return true;
    });
    return marked;
}

}  // namespace zelvora
