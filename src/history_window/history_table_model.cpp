/*
 * Feeds a table view with print history entries, newest first, read from the database page by page
 * as the view asks for more. A search resets the model and loads the first page, and fetchMore
 * appends later ones; both get them from NextPage, which tracks how far the result was read and
 * whether its end was reached. Settling or spoiling a row goes straight to the history and leaves
 * the loaded rows as they are, so a new search is needed to see the result.
 */
#include "history_window/history_table_model.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "history/history_csv.h"
#include "history/history_schema.h"
#include "platform/error.h"
#include "slip/digits_meant.h"

namespace zelvora {

namespace {

// The name of the block that printed: the subscriber's or the recipient's, never the other one
// that the slip held unprinted. A slip that printed neither shows what it holds.
QString Names(const HistoryEntry& entry) {
    const QString subscriber = HistorySlipText(entry, "Ekanyu", QStringLiteral(" "));
    const QString payee = HistorySlipText(entry, "Ename", QStringLiteral(" "));
    const QString block = HistoryBlock(entry);
    if (block == QStringLiteral("振替先")) {
        return subscriber;
    }
    if (block == QStringLiteral("受取人")) {
        return payee;
    }
    // With one name missing, the join is just the other one without the slash; with both missing
    // it is empty.
    if (subscriber.isEmpty() || payee.isEmpty()) {
        return subscriber + payee;
    }
    return subscriber + QStringLiteral(" / ") + payee;
}

// A print's status as the user reads it: a slip not printed is kept, and must not read as paid.
QString StatusText(const QString& status) {
    static const std::pair<const char*, const char16_t*> kTexts[] = {
        {history::kPrinted, u"印刷済み"},
        {history::kClaimed, u"印刷中"},
        {history::kNotPrinted, u"印刷されなかった"},
        {history::kUnknown, u"不明"},
        {history::kSpoiled, u"書損"},
    };
    for (const auto& [name, text] : kTexts) {
        if (status == QLatin1String(name)) {
            return QString::fromUtf16(text);
        }
    }
    return status;
}

// Whether a comes after b in the table's order (newest first).
bool ComesAfter(const HistoryEntry& a, const HistoryEntry& b) {
    // The id settles equal times, which slips recorded together share: of ids 7 and 8 printed at
    // the same moment, 7 comes after 8.
    return a.printedAt != b.printedAt ? a.printedAt < b.printedAt : a.id < b.id;
}

}  // namespace

QString HistorySearchQuery(const QString& typed) {
    const QString text = typed.trimmed();
    // An amount as people write it ("25,000", "25,000円", "￥25,000"): the history keeps digits.
    static const QRegularExpression kAmountMarks(QStringLiteral("[,，円¥￥\\\\]"));
    // Only text with such a mark is tried as an amount, so "25,000円" is searched as "25000"; when
    // no digits can be made of it, it goes on as ordinary text.
    if (text.contains(kAmountMarks)) {
        if (const std::optional<QString> digits = DigitsMeant(text)) {
            return *digits;
        }
    }
    // An account with dashes of any width ("00120－3－22222"), as the history keeps it.
    static const QRegularExpression kAccount(
        QStringLiteral("^[0-9０-９]+([-－ー‐−‑–][0-9０-９]+)+$"));
    if (kAccount.match(text).hasMatch()) {
        // The normalization turns full-width digits and the full-width hyphen into ASCII; the
        // other dashes in the pattern are not turned into "-" by it, hence the replacement
        // afterwards.
        QString account = text.normalized(QString::NormalizationForm_KC);
        static const QRegularExpression kDashes(QStringLiteral("[－ー‐−‑–]"));
        account.replace(kDashes, QStringLiteral("-"));
        return account;
    }
    return text;
}

HistoryTableModel::HistoryTableModel(std::unique_ptr<PrintHistory> history, QObject* parent)
    : QAbstractTableModel(parent), history_(std::move(history)) {}

HistoryTableModel::~HistoryTableModel() = default;

void HistoryTableModel::Search(const HistoryFilter& filter) {
    beginResetModel();
    filter_ = filter;
    // The caller's limit and offset are dropped, since the model does its own paging over the
    // whole result.
    filter_.limit = -1;
    filter_.offset = 0;
    entries_.clear();
    read_ = 0;
    complete_ = false;
    try {
        entries_ = NextPage();
    } catch (...) {
        // The reset must be ended before the error leaves, or attached views would stay in the
        // middle of it; with complete_ set they see an empty table that has nothing more to fetch.
        complete_ = true;
        endResetModel();
        throw;
    }
    endResetModel();
}

std::vector<HistoryEntry> HistoryTableModel::NextPage() {
    HistoryFilter page = filter_;
    page.limit = kPageSize;
    page.offset = read_;
    std::vector<HistoryEntry> entries = history_->Search(page);
    // Counted before repeated rows are dropped, because the offset is a position in the database's
    // result, not in the table.
    read_ += static_cast<int>(entries.size());
    // A short page means the end. If the result ends exactly on a page's edge, one more read,
    // coming back empty, finds that out.
    complete_ = entries.size() < static_cast<size_t>(kPageSize);
    // Prints recorded since the search began push the later pages down: the rows that come
    // round again are shown already.
    if (!entries_.empty()) {
        const HistoryEntry& last = entries_.back();
        // If three matching prints came in since the last page, the next one starts with the last
        // three rows shown; they do not come after last and are erased.
        std::erase_if(entries,
                      [&last](const HistoryEntry& entry) { return !ComesAfter(entry, last); });
    }
    return entries;
}

void HistoryTableModel::Spoil(int row, const QString& reason) {
    history_->Spoil(Entry(row).id, reason);
}

void HistoryTableModel::SettleByHand(int row, bool printed) {
    history_->SettleByHand(Entry(row).id, printed);
}

std::vector<MonthlyPayeeTotal> HistoryTableModel::Report(const HistoryFilter& filter) {
    // Works from the history and the filter given, not from the rows loaded so far.
    return MonthlyReport(*history_, filter);
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const HistoryEntry& entry = Entry(index.row());
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() == kCopies || index.column() == kAmount;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    switch (index.column()) {
        case kPrintedAt:
            return entry.printedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case kOutput:
            return entry.output;
        case kCopies:
            return QString::number(entry.copies);
        case kNames:
            return Names(entry);
        case kAccount:
            return HistoryAccount(entry);
        case kAmount:
            return HistorySlipText(entry, "SEkingaku");
        case kStatus:
            return StatusText(entry.status);
        default:
            return {};
    }
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
        case kPrintedAt:
            return QStringLiteral("印刷日時");
        case kOutput:
            return QStringLiteral("出力先");
        case kCopies:
            return QStringLiteral("部数");
        case kNames:
            return QStringLiteral("加入者名 / 受取人名");
        case kAccount:
            return QStringLiteral("口座番号");
        case kAmount:
            return QStringLiteral("金額");
        case kStatus:
            return QStringLiteral("状態");
        default:
            return {};
    }
}

bool HistoryTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !complete_;
}

void HistoryTableModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) {
        return;
    }
    std::vector<HistoryEntry> more;
    try {
        more = NextPage();
    } catch (const Error& error) {
        // Keeps the view from repeating a failed read until a new search clears it. The error goes
        // out as a signal, since Qt's views call this function and exceptions must not pass
        // through their code.
        complete_ = true;
        Q_EMIT ReadFailed(error.message());
        return;
    }
    if (more.empty()) {
        return;
    }
    const int first = rowCount();
    // The range is announced before the rows are added, and its end is inclusive: 50 entries after
    // 200 rows become rows 200 to 249. An empty page has no such range, so it returned above.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(more.size()) - 1);
    std::move(more.begin(), more.end(), std::back_inserter(entries_));
    endInsertRows();
}

}  // namespace zelvora
