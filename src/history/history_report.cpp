#include "history/history_report.h"

#include <QMap>
#include <utility>

#include "history/history_csv.h"
#include "history/history_schema.h"
#include "history/payee_key.h"
#include "slip/slip_json.h"

namespace zelvora {

namespace {

// Who the slip paid, as the user reads it: the account and the subscriber, or the recipient.
QString PayeeText(const HistoryEntry& entry) {
    const QString account = HistoryAccount(entry);
    const QString subscriber = HistorySlipText(entry, "Ekanyu", QStringLiteral(" "));
    const SlipRecord slip = SlipFromJson(entry.slip);
    if (slip.CheckBox1 || (!account.isEmpty() && !slip.CheckBox4)) {
        return (account + QLatin1Char(' ') + subscriber).trimmed();
    }
    const QString zip = HistorySlipText(entry, "Ezip");
    return (HistorySlipText(entry, "Ename", QStringLiteral(" ")) +
            (zip.isEmpty() ? QString() : QStringLiteral(" 〒") + zip))
        .trimmed();
}

}  // namespace

std::vector<MonthlyPayeeTotal> MonthlyReport(PrintHistory& history, const HistoryFilter& filter) {
    // By month, then by the guard's payee key, so that one payee written two ways is one line.
    QMap<std::pair<QString, QString>, MonthlyPayeeTotal> totals;
    history.ForEach(filter, [&totals](HistoryEntry&& entry) {
        if (entry.status != QLatin1String(history::kPrinted)) {
            return;
        }
        const SlipRecord slip = SlipFromJson(entry.slip);
        const QString month = entry.printedAt.toLocalTime().toString(QStringLiteral("yyyy-MM"));
        const QString key = PayeeKey(slip);
        MonthlyPayeeTotal& total = totals[{month, key}];
        if (total.month.isEmpty()) {
            total.month = month;
            total.payee = PayeeText(entry);
        }
        ++total.slips;
        total.amount += AmountKey(slip).toLongLong();
    });
    std::vector<MonthlyPayeeTotal> report;
    report.reserve(static_cast<size_t>(totals.size()));
    for (const MonthlyPayeeTotal& total : totals) {
        report.push_back(total);
    }
    return report;
}

}  // namespace zelvora
