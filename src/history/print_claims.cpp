#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "history/history_connection.h"
#include "history/history_schema.h"
#include "history/payee_key.h"
#include "history/print_columns.h"
#include "history/print_history.h"
#include "platform/error.h"

// A job's claims and their settling, and the guard's look-up of many payees at once: a batch's
// statements are one per a few hundred slips, never one per slip.
namespace zelvora {

namespace {

using history::Exec;
using history::SqlFailure;

// Slips (or payees) per statement: a few hundred keep a statement's values well inside what
// SQLite and PostgreSQL bind, and a round trip's cost small beside its work.
constexpr size_t kPerStatement = 200;
// Slips per insert on SQLite, which has no round trips to save: its driver looks each bound
// value up among all of a statement's, so that a statement of many values costs more per value.
constexpr size_t kSqlitePerInsert = 25;

QString Payee(const QString& key) {
    return key.section(QLatin1Char('\n'), 0, 0);
}

QString Amount(const QString& key) {
    return key.section(QLatin1Char('\n'), 1);
}

}  // namespace

QSqlQuery& PrintHistory::Prepared(const QString& sql) {
    if (const auto found = prepared_.find(sql); found != prepared_.end()) {
        return *found->second;
    }
    constexpr size_t kKept = 16;  // a job's full parts and its last ones
    if (prepared_.size() >= kKept) {
        prepared_.clear();
    }
    auto query = std::make_unique<QSqlQuery>(db_);
    query->setForwardOnly(true);
    if (!query->prepare(sql)) {
        throw history::FailureOf(query->lastError());
    }
    return *prepared_.emplace(sql, std::move(query)).first->second;
}

QHash<QString, HistoryEntry> PrintHistory::LatestOf(const QStringList& keys, const QDateTime& since,
                                                    const QString& job) {
    QHash<QString, HistoryEntry> latest;
    for (qsizetype from = 0; from < keys.size(); from += kPerStatement) {
        const QStringList part = keys.mid(from, kPerStatement);
        // One look-up a key, each on the payee's index, joined into one statement.
        QStringList selects;
        QVariantList values;
        for (const QString& key : part) {
            selects << QStringLiteral(
                           "SELECT * FROM (SELECT %1, payee_key, amount FROM prints WHERE "
                           "payee_key = ? AND amount = ? AND printed_at >= %2 AND %3%4 ORDER BY "
                           "printed_at DESC, id DESC LIMIT 1) AS latest%5")
                           .arg(QLatin1String(history::kColumns))
                           .arg(since.toMSecsSinceEpoch())  // a number: written, not bound
                           .arg(history::Counted(),
                                job.isNull() ? QString() : QStringLiteral(" AND job <> ?"))
                           .arg(selects.size());
            values << Payee(key) << Amount(key);
            if (!job.isNull()) {
                values << job;
            }
        }
        QSqlQuery& query = Prepared(selects.join(QStringLiteral(" UNION ALL ")));
        for (const QVariant& value : values) {
            query.addBindValue(value);
        }
        if (!query.exec()) {
            throw history::FailureOf(query.lastError());
        }
        while (query.next()) {
            latest.insert(
                query.value(9).toString() + QLatin1Char('\n') + query.value(10).toString(),
                history::EntryOf(query));
        }
        query.finish();
    }
    return latest;
}

QHash<QString, HistoryEntry> PrintHistory::FindEarlier(const QStringList& keys,
                                                       const QDateTime& since) {
    try {
        return LatestOf(keys, since, QString());
    } catch (const SqlFailure& failure) {
        throw history::ReadError(location_.Describe(), failure);
    }
}

void PrintHistory::InsertClaims(const std::vector<PrintedSlip>& slips, const QString& job,
                                ClaimIds& ids) {
    if (slips.empty()) {
        return;
    }
    const bool postgres = history::IsPostgres(db_);
    // The database's clock on a server every PC shares; SQLite has only this one's.
    const QString now = postgres ? QStringLiteral(
                                       "CAST(EXTRACT(EPOCH FROM clock_timestamp()) * 1000 "
                                       "AS BIGINT)")
                                 : QStringLiteral("?");
    const QString row = QStringLiteral("(%1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(now);
    QStringList rows;
    for (size_t i = 0; i < slips.size(); ++i) {
        rows << row;
    }
    QSqlQuery& insert = Prepared(QStringLiteral("INSERT INTO prints (printed_at, output, copies, "
                                                "version, slip, payee_key, amount, search_text, "
                                                "status, printed_by, job) VALUES %1 RETURNING id")
                                     .arg(rows.join(QStringLiteral(", "))));
    const QString by = PrintedByHere();
    const qint64 at = QDateTime::currentMSecsSinceEpoch();
    for (const PrintedSlip& printed : slips) {
        if (!postgres) {
            insert.addBindValue(at);
        }
        history::BindSlip(insert, printed);
        insert.addBindValue(QString::fromLatin1(history::kClaimed));
        insert.addBindValue(by);
        insert.addBindValue(job);
    }
    if (!insert.exec()) {
        throw history::FailureOf(insert.lastError());
    }
    // The rows take their numbers in the order they are given; the order they are told back in
    // is the database's.
    std::vector<qint64> taken;
    taken.reserve(slips.size());
    while (insert.next()) {
        taken.push_back(insert.value(0).toLongLong());
    }
    insert.finish();
    if (taken.size() != slips.size()) {
        throw SqlFailure{QStringLiteral("記録した払出書の番号が返りません")};
    }
    std::sort(taken.begin(), taken.end());
    for (const qint64 id : taken) {
        ids.Append(id);
    }
}

std::vector<qint64> PrintHistory::Claim(const std::vector<PrintedSlip>& slips, const QString& job,
                                        const QHash<QString, qint64>& seen, const QDateTime& since,
                                        std::vector<ClaimConflict>& conflicts) {
    QHash<quint64, qint64> hashed;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        hashed.insert(GuardHash(it.key()), it.value());
    }
    return Claim(
               [&slips](const std::function<void(const PrintedSlip&)>& visit) {
                   for (const PrintedSlip& slip : slips) {
                       visit(slip);
                   }
               },
               job,
               [&hashed](quint64 hash) -> std::optional<qint64> {
                   const auto found = hashed.constFind(hash);
                   return found != hashed.constEnd() ? std::optional(*found) : std::nullopt;
               },
               since, conflicts)
        .All();
}

ClaimIds PrintHistory::Claim(const SlipWalk& slips, const QString& job, const SeenPrint& seen,
                             const QDateTime& since, std::vector<ClaimConflict>& conflicts) {
    conflicts.clear();
    ClaimIds claims;
    const bool postgres = history::IsPostgres(db_);
    HoldJob(job);
    const history::RecordCache cache(db_);
    InWriteTransaction([&] {
        claims.clear();
        conflicts.clear();
        std::vector<PrintedSlip> part;
        qsizetype first = 0;  // the job's index of part's first slip
        // The part's payees that the guard looked at are locked (in one order, so that two
        // parts never wait for each other both ways), looked at again, and its slips claimed
        // unless another print now stands against one of them. SQLite's write lock already
        // holds every other writer.
        const auto claimPart = [&] {
            QStringList keys;
            for (const PrintedSlip& printed : part) {
                if (const QString key = GuardKey(printed.slip);
                    !key.isEmpty() && seen(GuardHash(key))) {
                    keys << key;
                }
            }
            keys.sort();
            keys.removeDuplicates();
            if (postgres && !keys.isEmpty()) {
                QStringList locks;
                QVariantList values;
                for (const QString& key : keys) {
                    locks << QStringLiteral("(%1, CAST(? AS text))").arg(locks.size());
                    values << key;
                }
                Exec(db_,
                     QStringLiteral("SELECT pg_advisory_xact_lock(%1, hashtext(k)) FROM (SELECT "
                                    "k FROM (VALUES %2) AS keys(n, k) ORDER BY n) AS ordered")
                         .arg(history::kGuardLockClass)
                         .arg(locks.join(QStringLiteral(", "))),
                     values);
            }
            // What the guard finds now among the prints of other jobs.
            const QHash<QString, HistoryEntry> standing = LatestOf(keys, since, job);
            for (size_t i = 0; i < part.size(); ++i) {
                const QString key = GuardKey(part[i].slip);
                const auto found = standing.constFind(key);
                if (found != standing.constEnd() && found->id != seen(GuardHash(key)).value_or(0)) {
                    conflicts.push_back({first + static_cast<qsizetype>(i), *found});
                }
            }
            if (conflicts.empty()) {
                const size_t step = postgres ? part.size() : kSqlitePerInsert;
                for (size_t from = 0; from < part.size(); from += step) {
                    InsertClaims({part.begin() + static_cast<std::ptrdiff_t>(from),
                                  part.begin() + static_cast<std::ptrdiff_t>(
                                                     std::min(part.size(), from + step))},
                                 job, claims);
                }
            }
            first += static_cast<qsizetype>(part.size());
            part.clear();
        };
        slips([&](const PrintedSlip& printed) {
            part.push_back(printed);
            if (part.size() == kPerStatement) {
                claimPart();
            }
        });
        claimPart();
        return conflicts.empty();  // else nothing claimed
    });
    if (!conflicts.empty()) {
        claims.clear();
    }
    return claims;
}

void PrintHistory::Settle(const std::vector<qint64>& claims, const std::vector<int>& copies) {
    Settle(ClaimIds::Of(claims), SlipCopies::Of(copies));
}

void PrintHistory::Settle(const ClaimIds& claims, const SlipCopies& copies) {
    if (claims.empty()) {
        return;
    }
    const history::RecordTimeLimit limit(db_);
    InWriteTransaction([&] {
        // A run of slips that end alike (status and copies) whose claims are numbered one after
        // another, as one job's claims mostly are, is settled by its first and last number;
        // the other claims that end alike a few hundred at a time. A job costs a handful of
        // statements, and no copy of its claims.
        using Outcome = std::pair<bool, int>;
        const auto statusOf = [](const Outcome& outcome) {
            return QString::fromLatin1(outcome.first ? history::kPrinted : history::kNotPrinted);
        };
        constexpr size_t kPerStatement = 500;
        QMap<Outcome, std::vector<qint64>> scattered;
        const auto settleScattered = [&](const Outcome& outcome, std::vector<qint64>& ids) {
            QStringList list;
            for (const qint64 id : ids) {
                list << QString::number(id);  // the history's own numbers
            }
            Exec(db_,
                 QStringLiteral("UPDATE prints SET status = ?, copies = ? WHERE id IN (%1)")
                     .arg(list.join(QLatin1Char(','))),
                 {statusOf(outcome), outcome.second});
            ids.clear();
        };
        // The claims' runs cut where the outcome changes: each piece ends alike.
        auto copiesRun = copies.Runs().begin();
        qint64 copiesLeft = copiesRun != copies.Runs().end() ? copiesRun->slips : 0;
        for (const ClaimIds::Run& run : claims.Runs()) {
            for (qint64 from = 0; from < run.count;) {
                while (copiesLeft == 0 && copiesRun != copies.Runs().end() &&
                       ++copiesRun != copies.Runs().end()) {
                    copiesLeft = copiesRun->slips;
                }
                const bool printed = copiesLeft > 0;
                const Outcome outcome{printed, printed ? copiesRun->copies : 0};
                const qint64 count =
                    printed ? std::min(copiesLeft, run.count - from) : run.count - from;
                const qint64 first = run.first + from;
                if (count > 1) {
                    Exec(db_,
                         QStringLiteral(
                             "UPDATE prints SET status = ?, copies = ? WHERE id BETWEEN ? AND ?"),
                         {statusOf(outcome), outcome.second, first, first + count - 1});
                } else {
                    std::vector<qint64>& ids = scattered[outcome];
                    ids.push_back(first);
                    if (ids.size() == kPerStatement) {
                        settleScattered(outcome, ids);
                    }
                }
                if (printed) {
                    copiesLeft -= count;
                }
                from += count;
            }
        }
        for (auto it = scattered.begin(); it != scattered.end(); ++it) {
            if (!it.value().empty()) {
                settleScattered(it.key(), it.value());
            }
        }
        return true;
    });
}

}  // namespace zelvora
