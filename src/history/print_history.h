#pragma once

// The print history: one entry per slip sent to a printer or written as a PDF, kept in SQLite
// or in an office's PostgreSQL database; the guard against paying twice looks in it.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "history/claim_ids.h"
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
    QDateTime printedAt;  // UTC; for a claim, when it was claimed
    QString output;
    int copies = 1;
    QString version;  // of the program that printed it
    QJsonObject slip;
    QString status;     // "claimed", "printed", "not-printed", "unknown" or "spoiled"
    QString printedBy;  // "login@host"; empty for prints of older versions
    QString reason;     // why a spoiled slip was spoiled
};

// A slip of a job that another print now stands against: the job's index of the slip, and the
// print found.
struct ClaimConflict {
    qsizetype slip = 0;
    HistoryEntry earlier;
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
    // to date; claims of programs that died become unknown (see MarkAbandonedClaims). Throws Error
    // "印刷履歴 <where> を開けません: <reason>" (a damaged, locked or unreachable database, a
    // missing driver, a database of a later Zelvora).
    explicit PrintHistory(const HistoryLocation& location);
    ~PrintHistory();
    PrintHistory(const PrintHistory&) = delete;
    PrintHistory& operator=(const PrintHistory&) = delete;

    const HistoryLocation& Location() const { return location_; }

    // Records a job's slips all together or none of them. Throws Error
    // "印刷履歴 <where> に記録できません: <reason>".
    void Record(const std::vector<PrintedSlip>& slips,
                const QDateTime& printedAt = QDateTime::currentDateTimeUtc());

    // Claims a job's slips before their pages are drawn, in one transaction that holds the guard
    // per payee: two programs claiming the same payee wait for each other. For a slip whose key
    // (see GuardKey) is in seen, the latest print since that the guard counts must still be the
    // one seen then (its id; 0 for none), else nothing is claimed and each such slip is told in
    // conflicts. Returns the claims' ids in the slips' order. job tells this job's own claims
    // apart. Throws Error "印刷履歴 <where> に記録できません: <reason>".
    std::vector<qint64> Claim(const std::vector<PrintedSlip>& slips, const QString& job,
                              const QHash<QString, qint64>& seen, const QDateTime& since,
                              std::vector<ClaimConflict>& conflicts);
    // The same for slips handed over one at a time (slips(visit) visits each in the job's order)
    // and seen telling by GuardHash what the guard found (nothing for a payee it did not look
    // at): a job of any size is claimed a few hundred slips a statement, holding no more than
    // those at once, still in one transaction.
    using SlipWalk = std::function<void(const std::function<void(const PrintedSlip&)>& visit)>;
    using SeenPrint = std::function<std::optional<qint64>(quint64 hash)>;
    ClaimIds Claim(const SlipWalk& slips, const QString& job, const SeenPrint& seen,
                   const QDateTime& since, std::vector<ClaimConflict>& conflicts);
    // Settles claims once the job is over: the first ones printed, with copies[i] copies each,
    // the rest not printed. Throws as Claim.
    void Settle(const std::vector<qint64>& claims, const std::vector<int>& copies);
    void Settle(const ClaimIds& claims, const SlipCopies& copies);

    // Keeps job's claims its program's for as long as this connection lives, so that others tell
    // them from those of a program that died (on PostgreSQL, a lock of the session on the job,
    // free again once the program is gone; on SQLite the job's name says its program).
    void HoldJob(const QString& job);
    // Marks "unknown" the claims whose program is gone: a program of this PC that no longer
    // runs, or, on PostgreSQL, one of any PC whose session ended. They still count for the guard
    // until a person settles them. Claims of jobs held here never. Returns how many; throws as
    // Claim (a role that may not write keeps them as they are).
    int MarkAbandonedClaims();

    // Settles by hand a claim that no program settled (its program died, or lost the history
    // meanwhile): printed (with the copies claimed) or not printed, as a person found. Throws
    // Error when id is no such claim (claimed or unknown), and as Claim.
    void SettleByHand(qint64 id, bool printed);

    // Marks the printed slip id spoiled (書損: jammed, misaligned, the wrong form) for reason: it
    // no longer counts for the guard, so that its reprint is deliberate and itself recorded.
    // Nothing is deleted. Throws Error when there is no such print or it is not a printed one,
    // and as Claim.
    void Spoil(qint64 id, const QString& reason);

    // The latest entry since that pays the same payee the same amount (see PayeeKey), if any,
    // among those the guard counts (claimed, printed, unknown); nothing for a slip that names no
    // payee. Throws Error "印刷履歴 <where> を読めません".
    std::optional<HistoryEntry> FindEarlier(const SlipRecord& slip, const QDateTime& since);
    // The same for many guard keys (see GuardKey) at once, a few hundred a statement: the latest
    // entry of each key that has one. Throws as FindEarlier.
    QHash<QString, HistoryEntry> FindEarlier(const QStringList& keys, const QDateTime& since);

    // The entries filter keeps, newest first. Throws as FindEarlier.
    std::vector<HistoryEntry> Search(const HistoryFilter& filter);
    // The same, handed over one at a time so that no more than one is held (an export of the
    // whole history). take must not use this history.
    void ForEach(const HistoryFilter& filter, const std::function<void(HistoryEntry&&)>& take);

  private:
    void Close() noexcept;
    void ChangeStatus(qint64 id, std::initializer_list<const char*> from, const char* to,
                      const QString& reason);
    // Runs work in one transaction that writes, committed when work returns true and rolled
    // back when it returns false or throws. A database's failure throws Error "印刷履歴 <where>
    // に記録できません: <reason>".
    void InWriteTransaction(const std::function<bool()>& work);
    // The latest counted entry since of each of keys (distinct guard keys), leaving out the
    // entries of job when it is given; one statement a few hundred keys. Throws SqlFailure.
    QHash<QString, HistoryEntry> LatestOf(const QStringList& keys, const QDateTime& since,
                                          const QString& job);
    // The statement sql, prepared on first use and kept for the next (a job's parts are alike).
    // Throws SqlFailure.
    QSqlQuery& Prepared(const QString& sql);
    // Claims slips, one statement; their ids ascending in the slips' order are appended to ids.
    void InsertClaims(const std::vector<PrintedSlip>& slips, const QString& job, ClaimIds& ids);

    HistoryLocation location_;
    QString connection_;
    QSqlDatabase db_;
    // The guard's look-up, prepared on first use and run again for every slip: a batch looks up
    // each of its rows.
    std::unique_ptr<QSqlQuery> findEarlier_;
    QSet<QString> heldJobs_;  // see HoldJob
    std::map<QString, std::unique_ptr<QSqlQuery>> prepared_;
};

// A new job's name, unique, naming this program and PC so that the program's end can be found
// out from another program on the same PC.
QString NewJobName();

// What the guard compares of a slip: its payee and its amount; empty for a slip that names no
// payee.
QString GuardKey(const SlipRecord& slip);
// A 64-bit hash of a guard key that is not empty, all a job keeps per slip to tell its payees
// apart; 0 for an empty key.
quint64 GuardHash(const QString& key);

// "login@host" of this program's user.
QString PrintedByHere();

// The earliest time the guard looks back to from now.
QDateTime GuardSince(int days, const QDateTime& now = QDateTime::currentDateTimeUtc());

}  // namespace zelvora
