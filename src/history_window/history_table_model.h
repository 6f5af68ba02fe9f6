#pragma once

// The print history as a table that reads the database a page at a time as the view scrolls:
// a history of any size costs the window only the pages the user has looked at.
#include <QAbstractTableModel>
#include <memory>
#include <vector>

#include "history/history_report.h"
#include "history/print_history.h"

namespace zelvora {

// What the history's search looks for when the user types text: an amount written with commas,
// a yen sign or "円" as its digits, an account with dashes of any width with "-" between its
// parts, as the history keeps them; anything else as typed, blanks around it removed.
QString HistorySearchQuery(const QString& typed);

class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Rows read at a time: more than a window shows, few enough to read at once.
    static constexpr int kPageSize = 200;
    enum Column { kPrintedAt, kOutput, kCopies, kNames, kAccount, kAmount, kStatus, kColumnCount };

    explicit HistoryTableModel(std::unique_ptr<PrintHistory> history, QObject* parent = nullptr);
    ~HistoryTableModel() override;

    PrintHistory& History() { return *history_; }
    // The search in force, without paging: what an export writes.
    const HistoryFilter& Filter() const { return filter_; }
    // Shows the entries filter keeps from the first page on (its limit and offset are ignored).
    // Throws Error when the history cannot be read; the table is then empty.
    void Search(const HistoryFilter& filter);
    const HistoryEntry& Entry(int row) const { return entries_.at(static_cast<size_t>(row)); }
    // Marks the row's print spoiled (see PrintHistory::Spoil); the caller searches again.
    void Spoil(int row, const QString& reason);
    // Settles the row's claim by hand (see PrintHistory::SettleByHand); the same.
    void SettleByHand(int row, bool printed);
    // What went out under filter, per month and payee (see MonthlyReport).
    std::vector<MonthlyPayeeTotal> Report(const HistoryFilter& filter);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    // Reads the next page; a failure ends the paging and is told through ReadFailed.
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;

  Q_SIGNALS:
    void ReadFailed(const QString& message);

  private:
    // The next page's entries, those shown already left out. Throws Error.
    std::vector<HistoryEntry> NextPage();

    std::unique_ptr<PrintHistory> history_;
    HistoryFilter filter_;
    std::vector<HistoryEntry> entries_;
    int read_ = 0;  // entries read from the database for this search
    bool complete_ = true;
};

}  // namespace zelvora
