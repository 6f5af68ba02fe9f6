#pragma once

#include <QAbstractTableModel>
#include <span>
#include <utility>
#include <vector>

#include "render/print_job.h"

namespace zelvora {

class SlipRows;

// The rows of a rows file as a table: a check column (every clean row checked at first) that
// chooses the rows to print, then one column per field of the file, headed by the field's label.
// A row whose slip has problems is shown on red with the problems in its tooltip; a faulty row
// of the file too, with its fault, and it cannot be checked.
class SlipRowsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    SlipRowsModel(const SlipRows& rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The checked rows, in file order.
    std::vector<qsizetype> CheckedRows() const;
    void SetAllChecked(bool checked);

    // Shows the problems found for the rows' slips (those of a job over the clean rows), in place
    // of those shown before; the faulty rows keep their faults.
    void ShowProblems(const std::vector<SlipProblems>& slips);
    // Shows more of them, as a check finds them, beside those shown.
    void AddProblems(std::span<const SlipProblems> slips);
    // The problems of the row's slip as last checked; empty for a clean row.
    const std::vector<SlipProblem>& ProblemsOf(qsizetype row) const;
    // Those of rows (in their order) whose slips have problems.
    std::vector<qsizetype> RowsWithProblems(const std::vector<qsizetype>& rows) const;
    // Those of rows (in their order) whose slips are refused: they are never printed.
    std::vector<qsizetype> RefusedRows(const std::vector<qsizetype>& rows) const;

  private:
    const SlipRows& rows_;
    std::vector<char> checked_;
    // Only the rows with problems, in row order: most rows files have none.
    std::vector<std::pair<qsizetype, std::vector<SlipProblem>>> problems_;
    std::vector<std::pair<qsizetype, std::vector<SlipProblem>>> faults_;  // the faulty rows'
};

}  // namespace zelvora
