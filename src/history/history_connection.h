#pragma once

// Opening the print history's database: the driver's options, the time limits that keep a
// server that does not answer from holding a print for ever, SQLite's journal, and the check
// that the file is the program's own history (or new) before anything is written to it.
#include <QString>

#include "history/history_location.h"

class QSqlDatabase;

namespace zelvora::history {

// SQLite's page cache per connection. A search that finds nothing reads every print: a cache as
// small as SQLite's own keeps such a search from holding more memory over a long history than
// over a short one.
inline constexpr int kCacheKiB = 2000;

// How long the history may keep the program waiting, in seconds. The guard's limit is every
// statement's (a claim before anything is drawn gives up soon: nothing is lost yet); a job's
// recording and settling, after its pages went out, waits longer.
struct TimeLimits {
    int connectSeconds = 5;
    int guardSeconds = 5;
    int recordSeconds = 60;
};

// The variables that change them, each a whole number of seconds from 1 to kMaxLimitSeconds.
inline constexpr char kConnectTimeoutVariable[] = "ZELVORA_HISTORY_CONNECT_TIMEOUT";
inline constexpr char kGuardTimeoutVariable[] = "ZELVORA_HISTORY_GUARD_TIMEOUT";
inline constexpr char kRecordTimeoutVariable[] = "ZELVORA_HISTORY_RECORD_TIMEOUT";
inline constexpr int kMaxLimitSeconds = 3600;

// The limits in force; throws Error naming a variable whose value is not such a number.
TimeLimits CurrentTimeLimits();

// "印刷履歴 <where> が応答しません": a server that does not answer within the limits, or whose
// tables another session holds locked that long.
QString UnansweredText(const QString& described);

// Opens db (added, not yet open) at location. Throws SqlFailure for the database's own reason
// (unanswered when the server did not answer in time) and Error for a file that is another
// program's database.
void OpenHistoryDatabase(QSqlDatabase& db, const HistoryLocation& location);

// The longer limit of a job's recording for the statements run while it lives; the guard's
// again after. Nothing on SQLite, whose waits are its busy timeout's.
class RecordTimeLimit {
  public:
    explicit RecordTimeLimit(const QSqlDatabase& db);
    ~RecordTimeLimit();
    RecordTimeLimit(const RecordTimeLimit&) = delete;
    RecordTimeLimit& operator=(const RecordTimeLimit&) = delete;

  private:
    const QSqlDatabase& db_;
    bool postgres_;
    TimeLimits limits_;
};

}  // namespace zelvora::history
