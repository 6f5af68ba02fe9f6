#pragma once

// What the history's statements share about a print's row: its columns, how one is read and
// how a slip is bound into one, which prints the guard counts, and the cache a job writes with.
#include <QSqlDatabase>
#include <QString>

#include "history/history_connection.h"
#include "history/history_schema.h"
#include "history/print_history.h"
#include "platform/error.h"

class QSqlQuery;

namespace zelvora::history {

// A print's columns as HistoryEntry holds them, in the order EntryOf reads them.
inline constexpr char kColumns[] =
    "id, printed_at, output, copies, version, slip, status, printed_by, reason";

// Two programs claiming one payee take turns: a lock of the transaction on the payee's key. The
// class keeps these locks apart from any other program's.
inline constexpr int kGuardLockClass = 0x5A4C;

// The prints the guard counts: a claim may yet print, and one whose program died may have.
QString Counted();

// The entry of a row selected with kColumns first.
HistoryEntry EntryOf(const QSqlQuery& query);

// Binds what a print's row holds of the slip, from its output to its search text, in the
// columns' order.
void BindSlip(QSqlQuery& insert, const PrintedSlip& printed);

// SQLite's page cache while a job is recorded (kCacheKiB otherwise): a batch's index pages stay
// in memory while its slips go in.
inline constexpr int kRecordCacheKiB = 16384;

// What a read of the history described so that failed with failure is told as: a history that
// does not answer, or "印刷履歴 <where> を読めません: <reason>".
Error ReadError(const QString& described, const SqlFailure& failure);

// The larger cache while a job is recorded, on SQLite.
class RecordCache {
  public:
    // Neither way fails a record: the size is only how much memory is in use.
    explicit RecordCache(const QSqlDatabase& db);
    ~RecordCache();
    RecordCache(const RecordCache&) = delete;
    RecordCache& operator=(const RecordCache&) = delete;

  private:
    QSqlDatabase db_;
    bool sqlite_;
};

}  // namespace zelvora::history
