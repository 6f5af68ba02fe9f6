/*
 * Exports the print history as a CSV file. WriteHistoryCsv writes the heading and then one record
 * for each entry that history.ForEach passes on, without collecting the entries in a list first.
 * HistoryCsvRow builds a record's cells, reading the slip's JSON through HistorySlipText.
 */
#include "history/history_csv.h"

#include <QIODevice>
#include <QJsonArray>

#include "platform/csv.h"
#include "platform/safe_write.h"

namespace zelvora {

QString HistorySlipText(const HistoryEntry& entry, const char* field, const QString& lineBreak) {
    const QJsonValue value = entry.slip.value(QLatin1String(field));
    // A field holding several lines is stored as an array and joined with lineBreak. A missing
    // field, or a value that is not a string, comes out as empty text.
    if (value.isArray()) {
        QStringList lines;
        for (const QJsonValue line : value.toArray()) {
            lines << line.toString();
        }
        return lines.join(lineBreak);
    }
    return value.toString();
}

QString HistoryAccount(const HistoryEntry& entry) {
    const QString parts[] = {HistorySlipText(entry, "Ekouza1"), HistorySlipText(entry, "Ekouza2"),
                             HistorySlipText(entry, "Ekouza3")};
    // An entry without an account gives an empty cell, not "--". If only the middle part is
    // missing, the dashes stay, as in "1--3".
    if (parts[0].isEmpty() && parts[1].isEmpty() && parts[2].isEmpty()) {
        return QString();
    }
    return parts[0] + QLatin1Char('-') + parts[1] + QLatin1Char('-') + parts[2];
}

// The order must match the cells in HistoryCsvRow; nothing else ties a heading to its column.
QStringList HistoryCsvHeading() {
    return {QStringLiteral("印刷日時"), QStringLiteral("出力先"),   QStringLiteral("部数"),
            QStringLiteral("版"),       QStringLiteral("加入者名"), QStringLiteral("口座番号"),
            QStringLiteral("受取人名"), QStringLiteral("郵便番号"), QStringLiteral("住所"),
            QStringLiteral("金額")};
}

QStringList HistoryCsvRow(const HistoryEntry& entry) {
    const QStringList cells = {
        entry.printedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        entry.output,
        QString::number(entry.copies),
        entry.version,
        HistorySlipText(entry, "Ekanyu"),
        HistoryAccount(entry),
        HistorySlipText(entry, "Ename"),
        HistorySlipText(entry, "Ezip"),
        HistorySlipText(entry, "Maddres"),
        HistorySlipText(entry, "SEkingaku"),
    };
    QStringList safe;
    for (const QString& cell : cells) {
        // Slip text is free input, and a spreadsheet could run a cell as a formula, so every cell
        // is passed through the escape.
        safe << csv::EscapeFormula(cell);
    }
    return safe;
}

void WriteHistoryCsv(PrintHistory& history, const HistoryFilter& filter, const QString& path) {
    WriteFileSafely(path, [&](QIODevice& device) {
        const auto writeLine = [&device](const QStringList& cells) {
            // A failed write is reported, with its reason, once the content is done.
            device.write((csv::FormatRecord(cells) + QStringLiteral("\r\n")).toUtf8());
        };
        // The UTF-8 byte order mark must be the file's first bytes; spreadsheets use it to read
        // the Japanese text as UTF-8.
        device.write("\xEF\xBB\xBF");
        writeLine(HistoryCsvHeading());
        history.ForEach(filter, [&](HistoryEntry&& entry) { writeLine(HistoryCsvRow(entry)); });
        return true;
    });
}

}  // namespace zelvora
