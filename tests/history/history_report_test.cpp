// The month-by-month totals of what went out.
#include "history/history_report.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/qt_print.h"

namespace zelvora {
namespace {

SlipRecord ToAccount(const QString& account3, const QString& subscriber, const QString& amount) {
    SlipRecord slip;
    slip.CheckBox1 = true;
    slip.Ekouza1 = QStringLiteral("00120");
    slip.Ekouza2 = QStringLiteral("3");
    slip.Ekouza3 = account3;
    slip.Ekanyu = {subscriber};
    slip.CheckBox2 = true;
    slip.SEkingaku = amount;
    return slip;
}

QDateTime Local(int month, int day) {
    return QDateTime(QDate(2026, month, day), QTime(12, 0)).toUTC();
}

QStringList Lines(const std::vector<MonthlyPayeeTotal>& report) {
    QStringList lines;
    for (const MonthlyPayeeTotal& total : report) {
        lines << QStringLiteral("%1 %2: %3 枚 %4 円")
                     .arg(total.month, total.payee)
                     .arg(total.slips)
                     .arg(total.amount);
    }
    return lines;
}

TEST(MonthlyReport, SumsWhatWentOutPerMonthAndPayee) {
    QTemporaryDir dir;
    HistoryLocation location;
    location.file = dir.filePath(QStringLiteral("history.sqlite3"));
    PrintHistory history(location);
    const auto record = [&](const SlipRecord& slip, QDateTime at, int copies = 1) {
        history.Record({{slip, {}, QStringLiteral("Office"), copies}}, at);
    };
    record(ToAccount(QStringLiteral("11111"), QStringLiteral("甲商店"), QStringLiteral("1000")),
           Local(11, 30), 3);  // copies are one payment
    record(ToAccount(QStringLiteral("11111"), QStringLiteral("甲商店"), QStringLiteral("2500")),
           Local(11, 2));
    // The same account written with full-width digits is the same payee.
    record(ToAccount(QStringLiteral("１１１１１"), QStringLiteral("甲商店"), QStringLiteral("500")),
           Local(12, 1));
    record(ToAccount(QStringLiteral("22222"), QStringLiteral("乙"), QStringLiteral("7000")),
           Local(12, 24));
    // Neither a spoiled slip nor one that never printed went out.
    record(ToAccount(QStringLiteral("22222"), QStringLiteral("乙"), QStringLiteral("7000")),
           Local(12, 23));
    history.Spoil(history.Search({}).at(1).id, QStringLiteral("紙詰まり"));
    std::vector<ClaimConflict> conflicts;
    history.Settle(
        history.Claim(
            {{ToAccount(QStringLiteral("33333"), QStringLiteral("丙"), QStringLiteral("9000")),
              {},
              QStringLiteral("Office"),
              1}},
            QStringLiteral("cancelled"), {}, Local(1, 1), conflicts),
        {});

    EXPECT_EQ(Lines(MonthlyReport(history, {})),
              (QStringList{QStringLiteral("2026-11 00120-3-11111 甲商店: 2 枚 3500 円"),
                           QStringLiteral("2026-12 00120-3-１１１１１ 甲商店: 1 枚 500 円"),
                           QStringLiteral("2026-12 00120-3-22222 乙: 1 枚 7000 円")}));
    HistoryFilter december;
    december.since = QDate(2026, 12, 1);
    december.until = QDate(2026, 12, 31);
    EXPECT_EQ(MonthlyReport(history, december).size(), 2u);
}

}  // namespace
}  // namespace zelvora
