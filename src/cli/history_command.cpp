/*
 * Runs the history command: marks an entry as spoiled, exports CSV, prints monthly totals or lists
 * the entries as JSON. The option values are checked before the history is opened, so a command
 * line refused here never touches it. The actions are then tried in that order and the first one
 * asked for returns; listing is what remains when none is. Export, report and listing share one
 * filter, which spoiling does not use.
 */
#include "cli/history_command.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/command_io.h"
#include "cli/usage_error.h"
#include "history/history_csv.h"
#include "history/history_report.h"
#include "history/print_history.h"

namespace zelvora::cli {

namespace {

// The entry but its id, which comes first.
QJsonObject EntryJson(const HistoryEntry& entry) {
    // QJsonObject keeps its keys sorted, so an id inserted here would not come out first;
    // RunHistory hands it to the stream separately.
    QJsonObject json;
    json.insert(QStringLiteral("printedAt"), entry.printedAt.toString(Qt::ISODate));
    json.insert(QStringLiteral("output"), entry.output);
    json.insert(QStringLiteral("copies"), entry.copies);
    json.insert(QStringLiteral("version"), entry.version);
    json.insert(QStringLiteral("slip"), entry.slip);
    json.insert(QStringLiteral("status"), entry.status);
    json.insert(QStringLiteral("printedBy"), entry.printedBy);
    // The key is left out when there is no reason, so a reader of the JSON must not count on it.
    if (!entry.reason.isEmpty()) {
        json.insert(QStringLiteral("reason"), entry.reason);
    }
    return json;
}

}  // namespace

int RunHistory(const QCommandLineParser& parser, const QStringList& positional) {
    // The first positional is the command's own name, so a second one is already too many. The
    // message names just that one.
    if (positional.size() > 1) {
        throw UsageError{QStringLiteral("余分な引数があります: %1").arg(positional.at(1))};
    }
    const bool spoil = parser.isSet(QStringLiteral("spoil"));
    // Differs when exactly one of the two is given; both or neither pass.
    if (spoil != parser.isSet(QStringLiteral("reason"))) {
        throw UsageError{QStringLiteral("--spoil と --reason は一緒に指定してください")};
    }
    qint64 spoiled = 0;
    if (spoil) {
        // These narrow down which entries are read, while --spoil names a single entry by id.
        // Together they are refused rather than silently ignored.
        for (const char* other : {"since", "until", "search"}) {
            if (parser.isSet(QString::fromLatin1(other))) {
                throw UsageError{
                    QStringLiteral("--spoil と --%1 は一緒に使えません").arg(QLatin1String(other))};
            }
        }
        bool ok = false;
        spoiled = parser.value(QStringLiteral("spoil")).toLongLong(&ok);
        // ok is false for text that is not a whole number or does not fit 64 bits; "0" and "-5"
        // parse but are refused as below 1.
        if (!ok || spoiled < 1) {
            throw UsageError{
                QStringLiteral("--spoil には印刷履歴の番号（id）を指定してください: %1")
                    .arg(parser.value(QStringLiteral("spoil")))};
        }
        // Trimmed as it is when stored below, so a reason of nothing but spaces is refused instead
        // of being recorded as empty.
        if (parser.value(QStringLiteral("reason")).trimmed().isEmpty()) {
            throw UsageError{QStringLiteral("--reason には書損の理由を指定してください")};
        }
    }
    if (parser.isSet(QStringLiteral("report")) &&
        parser.value(QStringLiteral("report")) != QLatin1String("month")) {
        throw UsageError{QStringLiteral("--report には month を指定してください: %1")
                             .arg(parser.value(QStringLiteral("report")))};
    }
    HistoryFilter filter;
    filter.since = DateOption(parser, QStringLiteral("since"));
    filter.until = DateOption(parser, QStringLiteral("until"));
    filter.text = parser.value(QStringLiteral("search"));
    // Compared only when both dates are valid, so either end may stay open. Equal dates pass.
    if (filter.since.isValid() && filter.until.isValid() && filter.since > filter.until) {
        throw UsageError{QStringLiteral("--since の日付が --until の日付より後です")};
    }
    // The history the window and the print commands use: the environment's URL, else the
    // location the state file keeps.
    PrintHistory history(ResolveHistoryLocation(StateHistorySettings(parser).location));
    if (spoil) {
        history.Spoil(spoiled, parser.value(QStringLiteral("reason")).trimmed());
        return kExitOk;
    }
    if (parser.isSet(QStringLiteral("export"))) {
        WriteHistoryCsv(history, filter, parser.value(QStringLiteral("export")));
        return kExitOk;
    }
    if (parser.isSet(QStringLiteral("report"))) {
        // The totals are collected in memory and printed as one document, unlike the entries
        // further down.
        QJsonArray totals;
        for (const MonthlyPayeeTotal& total : MonthlyReport(history, filter)) {
            totals.append(QJsonObject{{QStringLiteral("month"), total.month},
                                      {QStringLiteral("payee"), total.payee},
                                      {QStringLiteral("slips"), total.slips},
                                      {QStringLiteral("amount"), total.amount}});
        }
        return PrintJson(QJsonDocument(totals));
    }
    // Written as read: an office's history of years would not fit in memory as one document.
    JsonArrayStream json(stdout);
    // Each entry is turned into JSON and appended inside the callback, so none is kept once the
    // next is read.
    history.ForEach(filter, [&json](HistoryEntry&& entry) {
        json.Append(QStringLiteral("id"), entry.id, EntryJson(entry));
    });
    // Has to follow the last Append; it is not reached if ForEach throws.
    json.Finish();
    return kExitOk;
}

}  // namespace zelvora::cli
