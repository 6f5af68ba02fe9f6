/*
 * Checks a job's slips against one another and against the history, claims them before printing
 * and settles the claims afterwards, and words what the user is told. A pass starts with
 * BeginPass, may announce slips through LookAhead, and then asks Problems about them; what the
 * guard finds in the history is kept in seen_ for Claim. Settle works on the claims that Claim
 * left in claims_. Without a usable history, history_ is null and the methods pass over it, while
 * repeats within the job are still found.
 */
#include "history/print_guard.h"

#include <QStringList>
#include <QThread>
#include <algorithm>

#include "history/history_schema.h"
#include "history/payee_key.h"
#include "platform/error.h"
#include "slip/slip_rows.h"

namespace zelvora {

namespace {

QString GuardLabel() {
    return QString::fromUtf8(kGuardLabel);
}

}  // namespace

SlipProblem EarlierPrintProblem(const HistoryEntry& earlier) {
    const QString at = earlier.printedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (earlier.status == QLatin1String(history::kClaimed)) {
        // Claimed and not yet settled: it may be printing now, on this PC or another.
        return {QString(), GuardLabel(),
                QStringLiteral("同じ払出書を %1 から印刷中です（%2、%3）")
                    .arg(at, earlier.output, earlier.printedBy)};
    }
    if (earlier.status == QLatin1String(history::kUnknown)) {
        return {QString(), GuardLabel(),
                QStringLiteral("同じ払出書が %1 に印刷されたかどうか分かりません（%2、%3）")
                    .arg(at, earlier.output, earlier.printedBy)};
    }
    // Any status but the two above is told as printed, so a new counted status needs a branch of
    // its own.
    return {QString(), GuardLabel(),
            QStringLiteral("同じ払出書を %1 に印刷済みです（%2）").arg(at, earlier.output)};
}

SlipProblem RepeatedRowProblem(int earlierLine) {
    return {QString(), GuardLabel(), QStringLiteral("%1 行目と同じ払出書です").arg(earlierLine)};
}

// Works because both makers of guard problems leave the field empty and use the one label; a guard
// problem that named a field would not be recognised.
bool IsGuardProblem(const SlipProblem& problem) {
    return problem.field.isEmpty() && problem.label == GuardLabel();
}

QString UnusableHistoryQuestion(const QString& failure) {
    return failure + QStringLiteral(
                         "\n\n同じ払出書を印刷済みかどうかを確かめられず、この印刷は"
                         "印刷履歴に記録されません。\nこのまま印刷しますか？");
}

// "2〜120、125 行目": lines (in the job's order) as runs of consecutive lines, the first few
// of them, then how many more.
QString LineRuns(const std::vector<int>& lines) {
    constexpr int kRunsShown = 10;
    QStringList runs;
    int hidden = 0;
    for (size_t i = 0; i < lines.size();) {
        size_t end = i;
        while (end + 1 < lines.size() && lines[end + 1] == lines[end] + 1) {
            ++end;
        }
        if (runs.size() < kRunsShown) {
            runs << (end == i ? QString::number(lines[i])
                              : QStringLiteral("%1〜%2").arg(lines[i]).arg(lines[end]));
        } else {
            hidden += static_cast<int>(end - i + 1);
        }
        i = end + 1;
    }
    QString text = runs.join(QStringLiteral("、")) + QStringLiteral(" 行目");
    if (hidden > 0) {
        text += QStringLiteral("ほか %1 行").arg(hidden);
    }
    return text;
}

QString HandedOverText(const PrintJob& job, qint64 pages) {
    // Rounds up, so a slip with only some of its copies out counts as printed: 5 pages at 2 copies
    // give (5 + 1) / 2 = 3 slips. Negative pages count as 0, and the job's number of slips is the
    // upper limit.
    const qsizetype sent =
        std::min<qsizetype>(static_cast<qsizetype>((std::max<qint64>(pages, 0) + job.copies - 1) /
                                                   std::max(job.copies, 1)),
                            job.SlipCount());
    if (!job.rows) {
        return QStringLiteral("印刷した払出書: %1 枚").arg(pages);
    }
    std::vector<int> printed;
    std::vector<int> notPrinted;
    for (qsizetype i = 0; i < job.SlipCount(); ++i) {
        (i < sent ? printed : notPrinted).push_back(job.rows->LineOf(job.RowAt(i)));
    }
    QString text = QStringLiteral("印刷した行: %1")
                       .arg(printed.empty() ? QStringLiteral("なし") : LineRuns(printed));
    if (!notPrinted.empty()) {
        text += QStringLiteral("\n印刷していない行: ") + LineRuns(notPrinted);
    }
    return text;
}

QString UnrecordedJobText(const PrintJob& job, qint64 pages, const QString& failure) {
    return QStringLiteral("印刷しましたが、印刷履歴には記録されていません。\n") +
           HandedOverText(job, pages) +
           QStringLiteral(
               "\n\nこの印刷は印刷履歴に印刷中のまま残り、二重払いの確認に数えられます。"
               "印刷履歴を使えるようになったら、印刷履歴の画面で「印刷された」または"
               "「印刷されなかった」を選んでください。\n\n") +
           failure;
}

QString ClaimConflictText(const std::vector<SlipProblems>& conflicts) {
    QString text = QStringLiteral(
        "確かめた後で、同じ払出書がほかで印刷されました（または印刷中です）。\n"
        "二重に支払わないよう、この印刷はしません。\n\n");
    for (const SlipProblems& slip : conflicts) {
        for (const SlipProblem& problem : slip.problems) {
            text += QStringLiteral("・") +
                    (slip.line > 0 ? QStringLiteral("%1 行目: ").arg(slip.line) : QString()) +
                    problem.problem + QLatin1Char('\n');
        }
    }
    return text;
}

std::optional<int> RepeatFinder::Repeats(const SlipRecord& slip, int line) {
    // GuardHash gives 0 for the empty key of a slip without a payee, so such slips are neither
    // compared nor remembered.
    const quint64 key = GuardHash(GuardKey(slip));
    if (key == 0) {
        return std::nullopt;
    }
    if (const std::optional<quint32> earlier =
            lines_.FindOrInsert(key, static_cast<quint32>(line))) {
        return static_cast<int>(*earlier);
    }
    return std::nullopt;
}

// since_ is fixed here, so later passes and the claim look back to the same moment: with 7 guard
// days, seven days before now. A failed opening leaves history_ null and its message in failure_.
JobHistory::JobHistory(const HistoryUse& use, const QDateTime& now)
    : use_(use), since_(GuardSince(use.guardDays, now)), job_(NewJobName()) {
    if (!use_.Needed()) {
        return;
    }
    try {
        history_ = std::make_unique<PrintHistory>(ResolveHistoryLocation(use_.location));
    } catch (const Error& error) {
        failure_ = error.message();
    }
}

JobHistory::~JobHistory() = default;

void JobHistory::BeginPass() {
    // seen_ and seenIds_ are kept: Claim needs what the guard found, and Saw replaces a payee's
    // result when a later pass looks again.
    repeats_.Clear();
    // What an earlier pass looked up may have been printed since.
    ahead_.clear();
    found_.clear();
    lookingAhead_ = false;
}

void JobHistory::ExpectSlips(qsizetype slips) {
    repeats_.Reserve(slips);
    if (history_ && use_.guardDays > 0) {
        seen_.Reserve(slips);
    }
}

void JobHistory::LookAhead(const SlipRecord& slip) {
    if (!history_ || use_.guardDays <= 0) {
        return;
    }
    // The first slip announced after a lookup starts a new batch and drops the last one's results,
    // so found_ does not grow with the whole job.
    if (!lookingAhead_) {
        ahead_.clear();
        found_.clear();
        lookingAhead_ = true;
    }
    if (const QString key = GuardKey(slip); !key.isEmpty()) {
        ahead_ << key;
    }
}

void JobHistory::Saw(quint64 hash, qint64 id) {
    // The stored place is one above the index, because 0 means looked up and no print found: the
    // first id goes into seenIds_[0] and is stored as 1.
    const std::optional<quint32> had = seen_.Find(hash);
    if (id != 0 && had && *had != 0) {
        seenIds_[*had - 1] = id;  // a payee looked at again keeps its place
    } else if (id != 0) {
        seenIds_.push_back(id);
        seen_.Assign(hash, static_cast<quint32>(seenIds_.size()));
    } else {
        seen_.Assign(hash, 0);
    }
}

std::vector<SlipProblem> JobHistory::GuardProblems(const SlipRecord& slip) {
    if (!history_ || use_.guardDays <= 0) {
        return {};
    }
    try {
        if (lookingAhead_) {
            // The slips told of ahead, a few hundred a statement.
            lookingAhead_ = false;
            ahead_.removeDuplicates();
            const QHash<QString, HistoryEntry> latest = history_->FindEarlier(ahead_, since_);
            // Keys without a print get an empty optional, so they count as known below and cost no
            // query of their own.
            for (const QString& key : std::as_const(ahead_)) {
                const auto found = latest.constFind(key);
                found_.insert(key,
                              found != latest.constEnd() ? std::optional(*found) : std::nullopt);
            }
            ahead_.clear();
        }
        const QString key = GuardKey(slip);
        const auto known = found_.constFind(key);
        const std::optional<HistoryEntry> earlier =
            known != found_.constEnd() ? *known : history_->FindEarlier(slip, since_);
        if (!key.isEmpty()) {
            Saw(GuardHash(key), earlier ? earlier->id : 0);
        }
        if (earlier) {
            return {EarlierPrintProblem(*earlier)};
        }
    } catch (const Error& error) {
        // One failed read ends the guard for the rest of the job: with history_ gone, later slips
        // return at the top, and Failure() gives the reason.
        failure_ = error.message();
        history_.reset();
    }
    return {};
}

std::vector<SlipProblem> JobHistory::Problems(const SlipRecord& slip, int line) {
    std::vector<SlipProblem> problems;
    // A slip can bring both problems, the repeat first. The history is asked even about a repeat,
    // so its result reaches seen_ too.
    if (const std::optional<int> earlier = repeats_.Repeats(slip, line)) {
        problems.push_back(RepeatedRowProblem(*earlier));
    }
    std::vector<SlipProblem> printed = GuardProblems(slip);
    problems.insert(problems.end(), printed.begin(), printed.end());
    return problems;
}

JobHistory::ClaimOutcome JobHistory::Claim(const PrintJob& job) {
    claims_.clear();
    if (!history_ || !use_.record) {
        return {};
    }
    // The slips are made one at a time as the claim walks them: one reused slip, whatever the
    // number of rows.
    const PrintHistory::SlipWalk slips = [&job](const auto& visit) {
        // Made anew on each call, so a claim tried again walks the job from its first slip. Within
        // a walk visit gets the same object each time, changed for the next slip once it returns.
        PrintedSlip printed{job.document, job.positions, job.output, job.copies};
        job.ForEachSlipHandedOver(job.PageCount(), [&](const SlipRecord& slip, int copies) {
            printed.slip = slip;
            printed.copies = copies;
            visit(printed);
        });
    };
    ClaimOutcome outcome;
    try {
        std::vector<ClaimConflict> conflicts;
        // A claim that failed wrote nothing: made again on a new connection, it is made once.
        WriteReconnecting([&](PrintHistory& history) {
            claims_ = history.Claim(
                slips, job_,
                [this](quint64 hash) -> std::optional<qint64> {
                    // Gives one of three answers: nullopt for a payee the guard did not look at, 0
                    // for one without an earlier print, else the id of the print found.
                    const std::optional<quint32> found = seen_.Find(hash);
                    if (!found) {
                        return std::nullopt;
                    }
                    return *found == 0 ? 0 : seenIds_[*found - 1];
                },
                since_, conflicts);
        });
        for (const ClaimConflict& conflict : conflicts) {
            // A negative row means there is no line to name; the line is then 0, and
            // ClaimConflictText leaves the number out.
            const qsizetype row = job.RowAt(conflict.slip);
            outcome.conflicts.push_back({conflict.slip,
                                         row,
                                         row < 0 ? 0 : job.rows->LineOf(row),
                                         {EarlierPrintProblem(conflict.earlier)}});
        }
    } catch (const Error& error) {
        failure_ = error.message();
        outcome.failure = failure_;
        history_.reset();
    }
    return outcome;
}

QString JobHistory::Settle(const PrintJob& job, qint64 pages) {
    if (!history_ || claims_.empty()) {
        return {};
    }
    SlipCopies copies;  // runs: the job's slips mostly got its copies each
    // The same walk as in Claim, but over the pages that really went out, so the copies follow the
    // claims' order.
    job.ForEachSlipHandedOver(pages, [&](const SlipRecord&, int got) { copies.Append(got); });
    try {
        WriteReconnecting([&](PrintHistory& history) { history.Settle(claims_, copies); });
    } catch (const Error& error) {
        return error.message();
    }
    // Reached only on success, after which a second call finds no claims and returns at once.
    claims_.clear();
    return {};
}

// write may run three times, so it must be repeatable as a whole. The calling thread sleeps 500 ms
// after the first failure and 1000 ms after the second; the third is thrown on, with history_
// already null.
void JobHistory::WriteReconnecting(const std::function<void(PrintHistory&)>& write) {
    constexpr int kTries = 3;
    constexpr int kWaitMs = 500;
    for (int attempt = 1;; ++attempt) {
        try {
            if (!history_) {
                history_ = std::make_unique<PrintHistory>(ResolveHistoryLocation(use_.location));
            }
            write(*history_);
            return;
        } catch (const Error&) {
            // A server restarted, or a connection dropped meanwhile: a new one, a little later.
            history_.reset();
            if (attempt == kTries) {
                throw;
            }
            QThread::msleep(static_cast<unsigned long>(kWaitMs * attempt));
        }
    }
}

QString JobHistory::Record(const std::vector<PrintedSlip>& slips) {
    if (!history_ || !use_.record || slips.empty()) {
        return {};
    }
    try {
        // Tried once, unlike Claim and Settle. A failure is told only by the return value:
        // history_ stays open and failure_ unchanged.
        history_->Record(slips);
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

}  // namespace zelvora
