#pragma once

// What went out, month by month: per payee, how many slips were printed and their total amount,
// for the office's accounts.
#include <QString>
#include <vector>

#include "history/print_history.h"

namespace zelvora {

struct MonthlyPayeeTotal {
    QString month;  // "2026-12", the user's local month of the print
    QString payee;  // "00120-3-12345 株式会社ゼルヴォラ" or "山田 花子 〒102-0072"
    qint64 slips = 0;
    qint64 amount = 0;  // yen; a slip's copies are one payment
};

// The printed slips (not the claimed, not printed or spoiled ones) that filter keeps, summed per
// local month and payee, in month order and then by payee. Reads the history one entry at a
// time: the memory is the number of totals. Throws as PrintHistory::ForEach.
std::vector<MonthlyPayeeTotal> MonthlyReport(PrintHistory& history, const HistoryFilter& filter);

}  // namespace zelvora
