#pragma once

// The guard against paying twice, as the print paths use it: a slip that pays the same payee the
// same amount as one printed lately, or as an earlier slip of the same job, is a problem of the
// slip like any other the slip check finds; and a job's slips are recorded once it was handed
// over completely.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "history/hash_table.h"
#include "history/print_history.h"
#include "render/print_job.h"
#include "render/slip_check.h"

namespace zelvora {

// What a print path does with the history.
struct HistoryUse {
    bool record = true;                 // "印刷履歴を記録する"
    int guardDays = kDefaultGuardDays;  // how far back the guard looks; 0 or less: not at all
    QString location;                   // "印刷履歴の保存先"; empty for the default
    bool Needed() const { return record || guardDays > 0; }
};

// The label of the guard's problems.
inline constexpr char kGuardLabel[] = "払出書";

// "同じ払出書を 2026-12-16 10:32 に印刷済みです（出力先）", the time in the user's local time.
SlipProblem EarlierPrintProblem(const HistoryEntry& earlier);
// "N 行目と同じ払出書です", N the earlier row's line in its file.
SlipProblem RepeatedRowProblem(int earlierLine);
// Whether problem is one of the guard's.
bool IsGuardProblem(const SlipProblem& problem);

// The question before a print when the history cannot be used (failure as Failure() gives it).
QString UnusableHistoryQuestion(const QString& failure);
// What went out of job once its first pages pages were handed over: for rows, the lines that
// printed and those that did not ("印刷した行: 2〜120 行目"), else the number of pages.
QString HandedOverText(const PrintJob& job, qint64 pages);
// What the user is told when job, printed as far as its first pages pages, could not be settled
// in the history (failure as JobHistory::Settle gives it): what went out and what did not, and
// that its claims stay and count until a person settles them.
QString UnrecordedJobText(const PrintJob& job, qint64 pages, const QString& failure);
// What the user is told when a job's claim meets slips printed or claimed since they were
// checked (conflicts as JobHistory::Claim gives them): nothing of the job is printed.
QString ClaimConflictText(const std::vector<SlipProblems>& conflicts);

// Finds the slips of one job that repeat an earlier slip of the same job (same payee and
// amount). Slips that name no payee never repeat.
class RepeatFinder {
  public:
    // Room for count slips.
    void Reserve(qsizetype count) { lines_.Reserve(count); }
    // The line of the earlier slip that slip repeats, if any; else slip is remembered at line.
    std::optional<int> Repeats(const SlipRecord& slip, int line);
    // Forgets every slip, keeping the room: a new pass.
    void Clear() { lines_.Clear(); }

  private:
    HashTable lines_;  // by GuardHash, the first slip's line: a hash and a number, not its key
};

// The history one job uses, opened once, and the job's guard: a slip that repeats an earlier slip
// of the job, and one printed lately. A history that cannot be opened or read never throws
// here: Failure() tells why, and the job then neither looks in it nor records in it, so that the
// user, told once, can still decide to print. A job that uses no history still finds repeats.
class JobHistory : public SlipGuard {
  public:
    explicit JobHistory(const HistoryUse& use,
                        const QDateTime& now = QDateTime::currentDateTimeUtc());
    ~JobHistory() override;

    // Why the history cannot be used; empty when it can (or is not needed).
    QString Failure() const override { return failure_; }
    // Whether the job's slips were to be recorded and the history cannot take them.
    bool RecordingLost() const { return use_.record && !failure_.isEmpty(); }

    void BeginPass() override;
    void ExpectSlips(qsizetype slips) override;
    void LookAhead(const SlipRecord& slip) override;
    std::vector<SlipProblem> Problems(const SlipRecord& slip, int line) override;

    // The guard's problem of slip against the history, if the guard looks and finds one.
    std::vector<SlipProblem> GuardProblems(const SlipRecord& slip);

    // What stops a job at its claim: slips that another print now stands against (printed or
    // claimed since the guard looked), or why the history could not take the claims.
    struct ClaimOutcome {
        std::vector<SlipProblems> conflicts;
        QString failure;
    };
    // Claims job's slips (sent to job.output) before its first page is drawn, when recording is
    // on and the history can be used: from then on they count for the guard of every program on
    // this history, as printed ones do. Nothing is claimed when the outcome has conflicts or a
    // failure; after a failure the job neither looks nor records any more.
    ClaimOutcome Claim(const PrintJob& job);
    // Once the job is over: the slips of its first pages pages are printed (a slip whose copies
    // were cut short with the copies it got), the other claims not printed. Returns why the
    // history could not take it (the claims then stay, counted by the guard), else empty.
    QString Settle(const PrintJob& job, qint64 pages);

    // Records slips handed over completely, one transaction, when recording is on and the history
    // could be used. Returns why they could not be recorded, else empty.
    QString Record(const std::vector<PrintedSlip>& slips);

  private:
    // Runs write on the history, on a new connection a few times, a little later each, when it
    // fails. Throws the last failure.
    void WriteReconnecting(const std::function<void(PrintHistory&)>& write);
    // Keeps what the guard found for a payee: the print's id, 0 for none.
    void Saw(quint64 hash, qint64 id);

    HistoryUse use_;
    QDateTime since_;
    std::unique_ptr<PrintHistory> history_;
    QString failure_;
    RepeatFinder repeats_;
    // What the guard found for each payee and amount it looked at (by GuardHash): 0 for no
    // print, else the place after the print's id in seenIds_ (few slips have one).
    HashTable seen_;
    std::vector<qint64> seenIds_;
    // The keys of the slips told of ahead, looked up together when the first is asked about,
    // and what was found of them.
    QStringList ahead_;
    QHash<QString, std::optional<HistoryEntry>> found_;
    bool lookingAhead_ = false;
    QString job_;      // tells this job's claims apart
    ClaimIds claims_;  // the job's claims, in its order of slips
};

}  // namespace zelvora
