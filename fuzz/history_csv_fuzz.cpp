// Feeds the print history's CSV export with an entry whose slip is the input read as JSON, as a
// damaged or foreign database could hold it: every cell comes out formula-safe, and the slip
// reads back without a fault.
#include <QJsonDocument>
#include <QJsonObject>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "history/history_csv.h"
#include "platform/csv.h"
#include "slip/slip_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zelvora::HistoryEntry entry;
    entry.printedAt = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(size) * 1000003, Qt::UTC);
    entry.slip = QJsonDocument::fromJson(zelvora::fuzz::Bytes(data, size)).object();
    entry.output = entry.slip.value(QStringLiteral("Ename")).toString();
    const QStringList cells = zelvora::HistoryCsvRow(entry);
    zelvora::fuzz::Require(cells.size() == zelvora::HistoryCsvHeading().size());
    for (const QString& cell : cells) {
        zelvora::fuzz::Require(zelvora::csv::EscapeFormula(zelvora::csv::UnescapeFormula(cell)) ==
                               cell);
    }
    zelvora::SlipFromJson(entry.slip);
    return 0;
}
