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
#include "platform/error.h"
#include "slip/slip_json.h"

namespace zelvora {

namespace {

using history::Exec;
using history::NotNull;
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

constexpr char kColumns[] =
    "id, printed_at, output, copies, version, slip, status, printed_by, reason";

// The prints the guard counts: a claim may yet print, and one whose program died may have.
QString Counted() {
    return QStringLiteral("status IN ('%1', '%2', '%3')")
        .arg(QLatin1String(history::kClaimed), QLatin1String(history::kPrinted),
             QLatin1String(history::kUnknown));
}

// Two programs claiming one payee take turns: a lock of the transaction on the payee's key. The
// class keeps these locks apart from any other program's.
constexpr int kGuardLockClass = 0x5A4C;

HistoryEntry EntryOf(const QSqlQuery& query) {
    HistoryEntry entry;
    entry.id = query.value(0).toLongLong();
    entry.printedAt = QDateTime::fromMSecsSinceEpoch(query.value(1).toLongLong(), Qt::UTC);
    entry.output = query.value(2).toString();
    entry.copies = query.value(3).toInt();
    entry.version = query.value(4).toString();
    entry.slip = QJsonDocument::fromJson(query.value(5).toString().toUtf8()).object();
    entry.status = query.value(6).toString();
    entry.printedBy = query.value(7).toString();
    entry.reason = query.value(8).toString();
    return entry;
}

// Binds what a print's row holds of the slip, from its output to its search text, in the
// columns' order.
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

// SQLite's page cache while a job is recorded (history::kCacheKiB otherwise): a batch's index
// pages stay in memory while its slips go in.
constexpr int kRecordCacheKiB = 16384;

// The larger cache while a job is recorded, on SQLite.
class RecordCache {
  public:
    // Neither way fails a record: the size is only how much memory is in use.
    explicit RecordCache(const QSqlDatabase& db) : db_(db), sqlite_(!history::IsPostgres(db)) {
        if (sqlite_) {
            QSqlQuery(db_).exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kRecordCacheKiB));
        }
    }
    ~RecordCache() {
        if (sqlite_) {
            QSqlQuery(db_).exec(QStringLiteral("PRAGMA cache_size=-%1").arg(history::kCacheKiB));
        }
    }
    RecordCache(const RecordCache&) = delete;
    RecordCache& operator=(const RecordCache&) = delete;

  private:
    QSqlDatabase db_;
    bool sqlite_;
};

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

std::vector<qint64> PrintHistory::Claim(const std::vector<PrintedSlip>& slips, const QString& job,
                                        const QHash<QString, qint64>& seen, const QDateTime& since,
                                        std::vector<ClaimConflict>& conflicts) {
    conflicts.clear();
    std::vector<qint64> claims;
    if (slips.empty()) {
        return claims;
    }
    const bool postgres = history::IsPostgres(db_);
    // The database's clock on a server every PC shares; SQLite has only this one's.
    const QString now = postgres ? QStringLiteral(
                                       "CAST(EXTRACT(EPOCH FROM clock_timestamp()) * 1000 "
                                       "AS BIGINT)")
                                 : QStringLiteral("?");
    const QString by = PrintedByHere();
    HoldJob(job);
    const RecordCache cache(db_);
    InWriteTransaction([&] {
        // The payees the guard looked at, locked in one order so that two jobs never wait for
        // each other both ways. SQLite's write lock already holds every other writer.
        QStringList keys;
        for (const PrintedSlip& printed : slips) {
            if (const QString key = GuardKey(printed.slip); seen.contains(key)) {
                keys << key;
            }
        }
        keys.sort();
        keys.removeDuplicates();
        if (postgres) {
            for (const QString& key : keys) {
                Exec(db_, QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"),
                     {kGuardLockClass, key});
            }
        }
        // What the guard finds now, once per payee, among the prints of other jobs.
        QSqlQuery latest(db_);
        latest.setForwardOnly(true);
        if (!latest.prepare(QStringLiteral("SELECT %1 FROM prints WHERE payee_key = ? AND "
                                           "amount = ? AND printed_at >= ? AND %2 AND job <> ? "
                                           "ORDER BY printed_at DESC, id DESC LIMIT 1")
                                .arg(QLatin1String(kColumns), Counted()))) {
            throw history::FailureOf(latest.lastError());
        }
        QHash<QString, std::optional<HistoryEntry>> found;
        for (const QString& key : keys) {
            latest.addBindValue(key.section(QLatin1Char('\n'), 0, 0));
            latest.addBindValue(key.section(QLatin1Char('\n'), 1));
            latest.addBindValue(since.toMSecsSinceEpoch());
            latest.addBindValue(job);
            if (!latest.exec()) {
                throw history::FailureOf(latest.lastError());
            }
            found.insert(key, latest.next() ? std::optional(EntryOf(latest)) : std::nullopt);
            latest.finish();
        }
        for (size_t i = 0; i < slips.size(); ++i) {
            const QString key = GuardKey(slips[i].slip);
            const auto standing = found.constFind(key);
            if (standing != found.constEnd() && *standing && (*standing)->id != seen.value(key)) {
                conflicts.push_back({static_cast<qsizetype>(i), **standing});
            }
        }
        if (!conflicts.empty()) {
            return false;  // nothing claimed
        }
        QSqlQuery insert(db_);
        if (!insert.prepare(QStringLiteral("INSERT INTO prints (printed_at, output, copies, "
                                           "version, slip, payee_key, amount, search_text, "
                                           "status, printed_by, job) VALUES (%1, ?, ?, ?, ?, ?, "
                                           "?, ?, ?, ?, ?) RETURNING id")
                                .arg(now))) {
            throw history::FailureOf(insert.lastError());
        }
        claims.reserve(slips.size());
        for (const PrintedSlip& printed : slips) {
            if (!postgres) {
                insert.addBindValue(QDateTime::currentMSecsSinceEpoch());
            }
            BindSlip(insert, printed);
            insert.addBindValue(QString::fromLatin1(history::kClaimed));
            insert.addBindValue(by);
            insert.addBindValue(job);
            if (!insert.exec() || !insert.next()) {
                throw history::FailureOf(insert.lastError());
            }
            claims.push_back(insert.value(0).toLongLong());
            insert.finish();
        }
        return true;
    });
    return claims;
}

void PrintHistory::Settle(const std::vector<qint64>& claims, const std::vector<int>& copies) {
    if (claims.empty()) {
        return;
    }
    const history::RecordTimeLimit limit(db_);
    InWriteTransaction([&] {
        // The claims that end alike (status and copies) are settled a few hundred at a time: a
        // batch's claims cost a handful of statements, not one each.
        QMap<std::pair<bool, int>, std::vector<qint64>> alike;
        for (size_t i = 0; i < claims.size(); ++i) {
            const bool printed = i < copies.size();
            alike[{printed, printed ? copies[i] : 0}].push_back(claims[i]);
        }
        constexpr size_t kPerStatement = 500;
        for (auto it = alike.cbegin(); it != alike.cend(); ++it) {
            const std::vector<qint64>& ids = it.value();
            for (size_t from = 0; from < ids.size(); from += kPerStatement) {
                QStringList list;
                for (size_t i = from; i < std::min(ids.size(), from + kPerStatement); ++i) {
                    list << QString::number(ids[i]);  // the history's own numbers
                }
                Exec(
                    db_,
                    QStringLiteral("UPDATE prints SET status = ?, copies = ? WHERE id IN (%1)")
                        .arg(list.join(QLatin1Char(','))),
                    {QString::fromLatin1(it.key().first ? history::kPrinted : history::kNotPrinted),
                     it.key().second});
            }
        }
        return true;
    });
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
        if (failure.unanswered) {
            throw Error(history::UnansweredText(location_.Describe()));
        }
        throw Error(QStringLiteral("印刷履歴 %1 を読めません: %2")
                        .arg(location_.Describe(), failure.reason));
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
        if (failure.unanswered) {
            throw Error(history::UnansweredText(location_.Describe()));
        }
        throw Error(QStringLiteral("印刷履歴 %1 を読めません: %2")
                        .arg(location_.Describe(), failure.reason));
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
