#include "history/print_guard.h"

#include "history/payee_key.h"
#include "platform/error.h"

namespace zelvora {

namespace {

QString GuardLabel() {
    return QString::fromUtf8(kGuardLabel);
}

}  // namespace

SlipProblem EarlierPrintProblem(const HistoryEntry& earlier) {
    return {QString(), GuardLabel(),
            QStringLiteral("同じ払出書を %1 に印刷済みです（%2）")
                .arg(earlier.printedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                     earlier.output)};
}

SlipProblem RepeatedRowProblem(int earlierLine) {
    return {QString(), GuardLabel(), QStringLiteral("%1 行目と同じ払出書です").arg(earlierLine)};
}

bool IsGuardProblem(const SlipProblem& problem) {
    return problem.field.isEmpty() && problem.label == GuardLabel();
}

QString UnusableHistoryQuestion(const QString& failure) {
    return failure + QStringLiteral(
                         "\n\n同じ払出書を印刷済みかどうかを確かめられず、この印刷は"
                         "印刷履歴に記録されません。\nこのまま印刷しますか？");
}

QString UnrecordedJobText(const QString& failure) {
    return QStringLiteral("印刷しましたが、印刷履歴には記録されていません。\n\n") + failure;
}

std::optional<int> RepeatFinder::Repeats(const SlipRecord& slip, int line) {
    const QString payee = PayeeKey(slip);
    if (payee.isEmpty()) {
        return std::nullopt;
    }
    const QString key = payee + QLatin1Char('\n') + AmountKey(slip);
    const auto found = seen_.constFind(key);
    if (found != seen_.constEnd()) {
        return *found;
    }
    seen_.insert(key, line);
    return std::nullopt;
}

JobHistory::JobHistory(const HistoryUse& use, const QDateTime& now)
    : use_(use), since_(GuardSince(use.guardDays, now)) {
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

std::vector<SlipProblem> JobHistory::GuardProblems(const SlipRecord& slip) {
    if (!history_ || use_.guardDays <= 0) {
        return {};
    }
    try {
        if (const std::optional<HistoryEntry> earlier = history_->FindEarlier(slip, since_)) {
            return {EarlierPrintProblem(*earlier)};
        }
    } catch (const Error& error) {
        failure_ = error.message();
        history_.reset();
    }
    return {};
}

std::vector<SlipProblem> JobHistory::Problems(const SlipRecord& slip, int line) {
    std::vector<SlipProblem> problems;
    if (const std::optional<int> earlier = repeats_.Repeats(slip, line)) {
        problems.push_back(RepeatedRowProblem(*earlier));
    }
    std::vector<SlipProblem> printed = GuardProblems(slip);
    problems.insert(problems.end(), printed.begin(), printed.end());
    return problems;
}

QString JobHistory::Record(const PrintJob& job, qint64 pages) {
    if (!history_ || !use_.record) {
        return {};
    }
    std::vector<PrintedSlip> slips;
    job.ForEachSlipHandedOver(pages, [&](const SlipRecord& slip, int copies) {
        slips.push_back(PrintedSlip{slip, job.positions, job.output, copies});
    });
    return Record(slips);
}

QString JobHistory::Record(const std::vector<PrintedSlip>& slips) {
    if (!history_ || !use_.record || slips.empty()) {
        return {};
    }
    try {
        history_->Record(slips);
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

}  // namespace zelvora
