/*
 * Turns entries of the print history into CSV text and writes them to a file. WriteHistoryCsv puts
 * out the byte-order mark and the heading, then takes the entries the filter keeps, which
 * HistoryCsvRow makes into cells and a lambda into UTF-8 lines. The slip's JSON is read in two
 * ways: text fields straight from it by name, the amount's digits and the printed block through
 * the record SlipFromJson makes.
 */
#include "history/history_csv.h"

#include <QIODevice>
#include <QJsonArray>

#include "history/payee_key.h"
#include "platform/csv.h"
#include "platform/safe_write.h"
#include "slip/slip_json.h"

namespace zelvora {

QString HistorySlipText(const HistoryEntry& entry, const char* field, const QString& lineBreak) {
    // A field the slip lacks gives an undefined value, which ends as an empty text rather than an
    // error.
    const QJsonValue value = entry.slip.value(QLatin1String(field));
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
    // One part is enough for the dashes to appear, so an empty middle part shows as "00100--5".
    if (parts[0].isEmpty() && parts[1].isEmpty() && parts[2].isEmpty()) {
        return QString();
    }
    return parts[0] + QLatin1Char('-') + parts[1] + QLatin1Char('-') + parts[2];
}

// The order here must match the cells of HistoryCsvRow, as nothing but position ties a cell to its
// heading.
QStringList HistoryCsvHeading() {
    // Columns only ever come at the end: a spreadsheet an office built on the file keeps working.
    return {
        QStringLiteral("印刷日時"),   QStringLiteral("出力先"),       QStringLiteral("部数"),
        QStringLiteral("版"),         QStringLiteral("加入者名"),     QStringLiteral("口座番号"),
        QStringLiteral("受取人名"),   QStringLiteral("郵便番号"),     QStringLiteral("住所"),
        QStringLiteral("金額"),       QStringLiteral("金額（数字）"), QStringLiteral("通信欄"),
        QStringLiteral("払出書番号"), QStringLiteral("請求日付"),     QStringLiteral("印刷した欄"),
        QStringLiteral("状態"),       QStringLiteral("印刷した人"),   QStringLiteral("書損の理由")};
}

QString HistoryBlock(const HistoryEntry& entry) {
    const SlipRecord slip = SlipFromJson(entry.slip);
    // CheckBox1 is asked first, so it decides when both boxes are set.
    if (slip.CheckBox1) {
        return QStringLiteral("振替先");
    }
    return slip.CheckBox4 ? QStringLiteral("受取人") : QString();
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
        // The amount as a spreadsheet sums it: half-width digits alone.
        AmountKey(SlipFromJson(entry.slip)),
        HistorySlipText(entry, "MemoTsuushin"),
        HistorySlipText(entry, "Eharaikouza2"),
        HistorySlipText(entry, "Eseikyu"),
        HistoryBlock(entry),
        entry.status,
        entry.printedBy,
        entry.reason,
    };
    QStringList safe;
    // Escaping runs over the finished list, so a cell added above is covered without further work.
    for (const QString& cell : cells) {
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
        // The mark must be the file's first bytes: spreadsheets tell UTF-8 by it and may otherwise
        // garble the Japanese text.
        device.write("\xEF\xBB\xBF");
        writeLine(HistoryCsvHeading());
        // When no entry passes the filter, the file still holds the mark and the heading.
        history.ForEach(filter, [&](HistoryEntry&& entry) { writeLine(HistoryCsvRow(entry)); });
        return true;
    });
}

}  // namespace zelvora
