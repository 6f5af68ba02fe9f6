#pragma once

// The print history: one entry per slip sent to a printer or written as a PDF, kept in SQLite
// or in an office's PostgreSQL database; the guard against paying twice looks in it.
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "history/history_location.h"
#include "slip/print_positions.h"
#include "slip/slip_record.h"

class QSqlQuery;

namespace zelvora {

// How far back the guard looks unless the user says otherwise.
inline constexpr int kDefaultGuardDays = 90;

// One slip whose page was handed over completely.
struct PrintedSlip {
    SlipRecord slip;
    PrintPositions positions;  // recorded with the slip, as `zelvora-cli show` gives them
    QString output;            // the printer's name or the PDF's path
    int copies = 1;
};

struct HistoryEntry {
    qint64 id = 0;
    QDateTime printedAt;  // UTC
    QString output;
    int copies = 1;
    QString version;  // of the program that printed it
    QJsonObject slip;
};

// Which entries a search keeps, newest first. Dates are the user's local days, both included;
// text is looked for in the names, the address, the account number and the amount, in any width
// and case. limit < 0 keeps every entry.
struct HistoryFilter {
    QDate since;
    QDate until;
    QString text;
    int limit = -1;
    int offset = 0;
};

class PrintHistory {
  public:
    // Opens the database, creating it and its tables on first use and bringing an older one up
    // to date. Throws Error "印刷履歴 <where> を開けません: <reason>" (a damaged, locked or
    // unreachable database, a missing driver, a database of a later Zelvora).
    explicit PrintHistory(const HistoryLocation& location);
    ~PrintHistory();
    PrintHistory(const PrintHistory&) = delete;
    PrintHistory& operator=(const PrintHistory&) = delete;

    const HistoryLocation& Location() const { return location_; }

    // Records a job's slips all together or none of them. Throws Error
    // "印刷履歴 <where> に記録できません: <reason>".
    void Record(const std::vector<PrintedSlip>& slips,
                const QDateTime& printedAt = QDateTime::currentDateTimeUtc());

    // The latest entry since that pays the same payee the same amount (see PayeeKey), if any;
    // nothing for a slip that names no payee. Throws Error "印刷履歴 <where> を読めません".
    std::optional<HistoryEntry> FindEarlier(const SlipRecord& slip, const QDateTime& since);

    // The entries filter keeps, newest first. Throws as FindEarlier.
    std::vector<HistoryEntry> Search(const HistoryFilter& filter);
    // The same, handed over one at a time so that no more than one is held (an export of the
    // whole history). take must not use this history.
    void ForEach(const HistoryFilter& filter, const std::function<void(HistoryEntry&&)>& take);

  private:
    void Close() noexcept;

    HistoryLocation location_;
    QString connection_;
    QSqlDatabase db_;
    // The guard's look-up, prepared on first use and run again for every slip: a batch looks up
    // each of its rows.
    std::unique_ptr<QSqlQuery> findEarlier_;
};

// The earliest time the guard looks back to from now.
QDateTime GuardSince(int days, const QDateTime& now = QDateTime::currentDateTimeUtc());

}  // namespace zelvora
