/*
 * Ties a print's row to the program's types purely by position, so the SELECT and INSERT texts
 * that use these helpers must keep the same column order, and gives the statements a shared status
 * condition, cache size and read error.
 */
#include "history/print_columns.h"

#include <QJsonDocument>
#include <QSqlQuery>

#include "history/history_schema.h"
#include "history/payee_key.h"
#include "slip/slip_json.h"

namespace zelvora::history {

// Rows settled as not printed or marked as spoiled fall outside this condition, so their slips can
// be printed again.
QString Counted() {
    return QStringLiteral("status IN ('%1', '%2', '%3')")
        .arg(QLatin1String(kClaimed), QLatin1String(kPrinted), QLatin1String(kUnknown));
}

HistoryEntry EntryOf(const QSqlQuery& query) {
    HistoryEntry entry;
    entry.id = query.value(0).toLongLong();
    entry.printedAt = QDateTime::fromMSecsSinceEpoch(query.value(1).toLongLong(), Qt::UTC);
    entry.output = query.value(2).toString();
    entry.copies = query.value(3).toInt();
    entry.version = query.value(4).toString();
    // Text that does not parse as a JSON object gives an empty object here, not an error.
    entry.slip = QJsonDocument::fromJson(query.value(5).toString().toUtf8()).object();
    entry.status = query.value(6).toString();
    entry.printedBy = query.value(7).toString();
    entry.reason = query.value(8).toString();
    return entry;
}

// Record binds the time before this call and the status and printer's name after it, so a value
// moved here must move in its INSERT too.
void BindSlip(QSqlQuery& insert, const PrintedSlip& printed) {
    insert.addBindValue(printed.output);
    insert.addBindValue(printed.copies);
    insert.addBindValue(QStringLiteral(ZELVORA_VERSION));
    // The slip's text as written, never built and read back as an object first: that took half
    // of a job's time to record.
    insert.addBindValue(QString::fromUtf8(SlipJsonText(printed.slip, printed.positions)));
    insert.addBindValue(NotNull(PayeeKey(printed.slip)));
    insert.addBindValue(NotNull(AmountKey(printed.slip)));
    insert.addBindValue(NotNull(SearchText(printed.slip)));
}

RecordCache::RecordCache(const QSqlDatabase& db) : db_(db), sqlite_(!IsPostgres(db)) {
    if (sqlite_) {
        // A negative cache_size counts KiB, a positive one pages.
        QSqlQuery(db_).exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kRecordCacheKiB));
    }
}

RecordCache::~RecordCache() {
    if (sqlite_) {
        QSqlQuery(db_).exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kCacheKiB));
    }
}

Error ReadError(const QString& described, const SqlFailure& failure) {
    if (failure.unanswered) {
        return Error(UnansweredText(described));
    }
    return Error(QStringLiteral("印刷履歴 %1 を読めません: %2").arg(described, failure.reason));
}

}  // namespace zelvora::history
