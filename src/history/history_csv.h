#pragma once

// The print history as CSV, for a spreadsheet: the window's and the command line's export.
#include <QString>
#include <QStringList>

#include "history/print_history.h"

namespace zelvora {

// A text field of the entry's slip; a field of several lines has lineBreak between them.
QString HistorySlipText(const HistoryEntry& entry, const char* field,
                        const QString& lineBreak = QStringLiteral("\r\n"));
// The slip's account number as "1-2-3"; empty when it has none.
QString HistoryAccount(const HistoryEntry& entry);

// Which block of the slip printed: "振替先", "受取人", or empty.
QString HistoryBlock(const HistoryEntry& entry);

// The heading row: 印刷日時, 出力先, 部数, 版, 加入者名, 口座番号, 受取人名, 郵便番号, 住所, 金額,
// then 金額（数字）, 通信欄, 払出書番号, 請求日付, 印刷した欄, 状態, 印刷した人, 書損の理由.
QStringList HistoryCsvHeading();
// One entry's cells: the time in the user's local time, multi-line fields with CR LF between
// their lines, each cell made formula-safe.
QStringList HistoryCsvRow(const HistoryEntry& entry);

// Writes the entries filter keeps, newest first, as CSV (UTF-8 with a byte-order mark, CR LF)
// through the one safe write, one entry at a time. Throws Error.
void WriteHistoryCsv(PrintHistory& history, const HistoryFilter& filter, const QString& path);

}  // namespace zelvora
