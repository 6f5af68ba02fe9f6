#include "history/print_history.h"

#include <QAtomicInteger>
#include <QJsonDocument>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <algorithm>

#include "history/history_connection.h"
#include "history/history_schema.h"
#include "history/payee_key.h"
#include "history/print_columns.h"
#include "platform/error.h"
#include "slip/slip_json.h"

namespace zelvora {

namespace {

using history::BindSlip;
using history::Counted;
using history::EntryOf;
using history::Exec;
using history::kCacheKiB;
using history::kColumns;
using history::NotNull;
using history::RecordCache;
using history::SqlFailure;

QString NextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("zelvora-history-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString DriverFor(const HistoryLocation& location) {
    return location.kind == HistoryLocation::Kind::Sqlite ? QStringLiteral("QSQLITE")
                                                          : QStringLiteral("QPSQL");
}

// The driver's package on Debian, for the message that it is missing.
QString DriverPackage(const HistoryLocation& location) {
    return location.kind == HistoryLocation::Kind::Sqlite ? QStringLiteral("libqt6sql6-sqlite")
                                                          : QStringLiteral("libqt6sql6-psql");
}

}  // namespace

PrintHistory::PrintHistory(const HistoryLocation& location)
    : location_(location), connection_(NextConnectionName()) {
    const QString described = location_.Describe();
    const auto openError = [&described](const QString& reason) {
        return Error(QStringLiteral("印刷履歴 %1 を開けません: %2").arg(described, reason));
    };
    const QString driver = DriverFor(location_);
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        throw openError(QStringLiteral("データベースのドライバ %1 がありません（%2）")
                            .arg(driver, DriverPackage(location_)));
    }
    if (location_.kind == HistoryLocation::Kind::Sqlite) {
        // The user's own data folder is made on first use; a folder of the user's choice must be
        // there already.
        try {
            PrepareFolderFor(location_.file);
        } catch (const Error& error) {
            throw openError(error.message());
        }
    }
    db_ = QSqlDatabase::addDatabase(driver, connection_);
    try {
        history::OpenHistoryDatabase(db_, location_);
        history::Migrate(db_, described);
    } catch (const SqlFailure& failure) {
        Close();
        throw failure.unanswered ? Error(history::UnansweredText(described))
                                 : openError(failure.reason);
    } catch (...) {
        Close();
        throw;
    }
    // Whoever opens the history next sees a dead program's claims as what they are. A role that
    // may not write leaves them claimed, which the guard counts all the same.
    try {
        MarkAbandonedClaims();
    } catch (const Error&) {
    }
}

PrintHistory::~PrintHistory() {
    Close();
}

void PrintHistory::Close() noexcept {
    findEarlier_.reset();
    prepared_.clear();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

void PrintHistory::Record(const std::vector<PrintedSlip>& slips, const QDateTime& printedAt) {
    if (slips.empty()) {
        return;
    }
    const qint64 time = printedAt.toMSecsSinceEpoch();
    const QString by = PrintedByHere();
    const RecordCache cache(db_);
    const history::RecordTimeLimit limit(db_);
    InWriteTransaction([&] {
        QSqlQuery insert(db_);
        if (!insert.prepare(QStringLiteral(
                "INSERT INTO prints (printed_at, output, copies, version, slip, payee_key, "
                "amount, search_text, status, printed_by) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?)"))) {
            throw history::FailureOf(insert.lastError());
        }
        for (const PrintedSlip& printed : slips) {
            insert.addBindValue(time);
            BindSlip(insert, printed);
            insert.addBindValue(QString::fromLatin1(history::kPrinted));
            insert.addBindValue(by);
            if (!insert.exec()) {
                throw history::FailureOf(insert.lastError());
            }
        }
        insert.finish();
        return true;
    });
}

void PrintHistory::InWriteTransaction(const std::function<bool()>& work) {
    try {
        history::BeginWrite(db_);
        try {
            if (work()) {
                history::Commit(db_);
            } else {
                history::Rollback(db_);
            }
        } catch (...) {
            history::Rollback(db_);
            throw;
        }
    } catch (const SqlFailure& failure) {
        if (failure.unanswered) {
            throw Error(history::UnansweredText(location_.Describe()));
        }
        throw Error(QStringLiteral("印刷履歴 %1 に記録できません: %2")
                        .arg(location_.Describe(), failure.reason));
    }
}

// Changes print id from the status from to to (and its reason), in one transaction; Error when
// it has another status or is not there.
void PrintHistory::ChangeStatus(qint64 id, std::initializer_list<const char*> from, const char* to,
                                const QString& reason) {
    const QString where = location_.Describe();
    InWriteTransaction([&] {
        QSqlQuery found = Exec(db_, QStringLiteral("SELECT status FROM prints WHERE id = ?"), {id});
        if (!found.next()) {
            throw Error(
                QStringLiteral("印刷履歴 %1 に番号 %2 の印刷はありません").arg(where).arg(id));
        }
        const QString status = found.value(0).toString();
        found.finish();
        if (std::none_of(from.begin(), from.end(),
                         [&status](const char* one) { return status == QLatin1String(one); })) {
            throw Error(QStringLiteral("印刷履歴 %1 の番号 %2 は%3ではありません（%4）")
                            .arg(where)
                            .arg(id)
                            .arg(QLatin1String(*from.begin()) == QLatin1String(history::kPrinted)
                                     ? QStringLiteral("印刷済み")
                                     : QStringLiteral("印刷中"),
                                 status));
        }
        Exec(db_, QStringLiteral("UPDATE prints SET status = ?, reason = ? WHERE id = ?"),
             {QString::fromLatin1(to), NotNull(reason), id});
        return true;
    });
}

void PrintHistory::SettleByHand(qint64 id, bool printed) {
    // A claim whose program died, or one still standing when a person knows better.
    ChangeStatus(id, {history::kClaimed, history::kUnknown},
                 printed ? history::kPrinted : history::kNotPrinted, QString());
}

void PrintHistory::Spoil(qint64 id, const QString& reason) {
    ChangeStatus(id, {history::kPrinted}, history::kSpoiled, reason);
}

std::optional<HistoryEntry> PrintHistory::FindEarlier(const SlipRecord& slip,
                                                      const QDateTime& since) {
    const QString payee = PayeeKey(slip);
    if (payee.isEmpty()) {
        return std::nullopt;
    }
    try {
        if (!findEarlier_) {
            auto query = std::make_unique<QSqlQuery>(db_);
            query->setForwardOnly(true);
            if (!query->prepare(
                    QStringLiteral("SELECT %1 FROM prints WHERE payee_key = ? AND amount = ? AND "
                                   "printed_at >= ? AND %2 ORDER BY printed_at DESC, id DESC "
                                   "LIMIT 1")
                        .arg(QLatin1String(kColumns), Counted()))) {
                throw history::FailureOf(query->lastError());
            }
            findEarlier_ = std::move(query);
        }
        QSqlQuery& query = *findEarlier_;
        query.bindValue(0, payee);
        query.bindValue(1, AmountKey(slip));
        query.bindValue(2, since.toMSecsSinceEpoch());
        if (!query.exec()) {
            const SqlFailure failure = history::FailureOf(query.lastError());
            // Prepared again next time: the connection may have been lost and made anew.
            findEarlier_.reset();
            throw failure;
        }
        std::optional<HistoryEntry> earlier;
        if (query.next()) {
            earlier = EntryOf(query);
        }
        // Ends the read at once, as a statement of its own would: a read left open holds on to an
        // old state of the history, and this program's next record would fail on it.
        query.finish();
        return earlier;
    } catch (const SqlFailure& failure) {
        throw history::ReadError(location_.Describe(), failure);
    }
}

void PrintHistory::ForEach(const HistoryFilter& filter,
                           const std::function<void(HistoryEntry&&)>& take) {
    QStringList conditions;
    QVariantList values;
    if (filter.since.isValid()) {
        conditions << QStringLiteral("printed_at >= ?");
        values << filter.since.startOfDay().toMSecsSinceEpoch();
    }
    if (filter.until.isValid()) {
        conditions << QStringLiteral("printed_at < ?");
        values << filter.until.addDays(1).startOfDay().toMSecsSinceEpoch();
    }
    if (!filter.text.isEmpty()) {
        // Found anywhere as plain text: no wildcards to escape, and cheaper than LIKE on a search
        // that reads every print.
        conditions << (history::IsPostgres(db_) ? QStringLiteral("strpos(search_text, ?) > 0")
                                                : QStringLiteral("instr(search_text, ?) > 0"));
        values << SearchKey(filter.text);
    }
    // The entries are picked on the search's index alone; only the page's rows are read whole.
    QString sql = QStringLiteral("SELECT id FROM prints");
    if (!conditions.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    const QString order = QStringLiteral(" ORDER BY printed_at DESC, id DESC");
    sql += order;
    if (filter.limit >= 0) {
        sql += QStringLiteral(" LIMIT %1").arg(filter.limit);
    }
    if (filter.offset > 0) {
        // SQLite takes OFFSET only after a LIMIT; -1 is none there, PostgreSQL says ALL.
        if (filter.limit < 0) {
            sql += history::IsPostgres(db_) ? QStringLiteral(" LIMIT ALL")
                                            : QStringLiteral(" LIMIT -1");
        }
        sql += QStringLiteral(" OFFSET %1").arg(filter.offset);
    }
    sql =
        QStringLiteral("SELECT %1 FROM prints WHERE id IN (%2)").arg(QLatin1String(kColumns), sql) +
        order;
    try {
        QSqlQuery query = Exec(db_, sql, values);
        while (query.next()) {
            take(EntryOf(query));
        }
    } catch (const SqlFailure& failure) {
        throw history::ReadError(location_.Describe(), failure);
    }
}

std::vector<HistoryEntry> PrintHistory::Search(const HistoryFilter& filter) {
    std::vector<HistoryEntry> entries;
    ForEach(filter, [&entries](HistoryEntry&& entry) { entries.push_back(std::move(entry)); });
    return entries;
}

QString GuardKey(const SlipRecord& slip) {
    const QString payee = PayeeKey(slip);
    return payee.isEmpty() ? QString() : payee + QLatin1Char('\n') + AmountKey(slip);
}

quint64 GuardHash(const QString& key) {
    // A fixed seed: the same key hashes alike in every part of one job.
    return key.isEmpty() ? 0 : static_cast<quint64>(qHash(key, size_t{0x5A4C5A4C}));
}

QString PrintedByHere() {
    QString login = qEnvironmentVariable("USER");
    if (login.isEmpty()) {
        login = qEnvironmentVariable("USERNAME");  // Windows
    }
    return login + QLatin1Char('@') + QSysInfo::machineHostName();
}

QDateTime GuardSince(int days, const QDateTime& now) {
    return now.addDays(-days);
}

}  // namespace zelvora
