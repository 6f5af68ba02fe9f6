/*
 * Presents parsed rows as a table with check boxes and keeps, beside the rows, which are checked
 * and which have problems. The file's own faults are collected once at construction; problems
 * found later by a check are replaced or added as it reports them. Both lists are pairs of row and
 * problems in ascending row order, because lookups use binary search. Colours, tooltips and the
 * lists of refused or problem rows all come from that one lookup, so a faulty row needs no
 * separate treatment there.
 */
#include "batch/slip_rows_model.h"

#include <QColor>
#include <algorithm>

#include "slip/slip_rows.h"

namespace zelvora {

namespace {

const QColor kProblemBackground(255, 214, 214);

// One problem per line, in the order they were found.
QString ProblemsText(const std::vector<SlipProblem>& problems) {
    QStringList texts;
    for (const SlipProblem& problem : problems) {
        texts << ProblemText(problem);
    }
    return texts.join(QLatin1Char('\n'));
}

}  // namespace

// Keeps a reference to rows, which must outlive the model and keep its row count, since checked_
// is sized here once.
SlipRowsModel::SlipRowsModel(const SlipRows& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), checked_(static_cast<size_t>(rows.size()), 1) {
    // A faulty row is shown with its fault, left unchecked and never printed.
    for (const qsizetype row : rows_.FaultyRows()) {
        checked_[static_cast<size_t>(row)] = 0;
        // Wrapping the fault as a problem lets it show through the same colouring and tooltip as a
        // checked slip's problems.
        faults_.emplace_back(row, std::vector<SlipProblem>{
                                      {QString(), QStringLiteral("行"), rows_.FaultOf(row), true}});
    }
    // Copied without sorting, so FaultyRows has to list the rows in ascending order for the
    // lookups to work.
    problems_ = faults_;
}

int SlipRowsModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows; the same holds for columns.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SlipRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.columns().size()) + 1;
}

QVariant SlipRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const qsizetype row = index.row();
    const std::vector<SlipProblem>& problems = ProblemsOf(row);
    // Answered before the column is looked at, so the whole row turns red, check column included.
    if (role == Qt::BackgroundRole) {
        return problems.empty() ? QVariant() : QVariant(kProblemBackground);
    }
    if (role == Qt::ToolTipRole && index.column() == 0) {
        return problems.empty() ? QVariant() : QVariant(ProblemsText(problems));
    }
    if (index.column() == 0) {
        if (role == Qt::CheckStateRole) {
            return checked_[static_cast<size_t>(row)] ? Qt::Checked : Qt::Unchecked;
        }
        if (role == Qt::DisplayRole) {
            return rows_.LineOf(row);  // the file's line, to find a row in the file
        }
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    // Column 0 is the check column, so the file's first column is table column 1.
    const SlipField& field = *rows_.columns()[static_cast<size_t>(index.column() - 1)];
    QString value = rows_.Values(row).at(index.column() - 1);
    // A faulty row's values are as the file has them.
    if (field.kind == SlipFieldKind::Choice && rows_.FaultOf(row).isEmpty()) {
        value = ChoiceText(*field.entries, value.toInt());
    }
    if (role == Qt::DisplayRole) {
        // A cell shows one line, so "a" and "b" on two lines appear as "a / b"; the tooltip keeps
        // the real line breaks.
        value.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    } else if (!problems.empty()) {
        value += QStringLiteral("\n\n") + ProblemsText(problems);
    }
    return value;
}

// Only the check state of a row without a fault can change. This refuses a faulty row even when a
// caller ignores flags().
bool SlipRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole ||
        !rows_.FaultOf(index.row()).isEmpty()) {
        return false;
    }
    // A partial check counts as unchecked.
    checked_[static_cast<size_t>(index.row())] =
        static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked ? 1 : 0;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags SlipRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0 && rows_.FaultOf(index.row()).isEmpty()) {
        flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

QVariant SlipRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    if (section == 0) {
        return QStringLiteral("印刷（行）");
    }
    return rows_.columns()[static_cast<size_t>(section - 1)]->ColumnLabel();
}

std::vector<qsizetype> SlipRowsModel::CheckedRows() const {
    std::vector<qsizetype> rows;
    for (size_t i = 0; i < checked_.size(); ++i) {
        if (checked_[i]) {
            rows.push_back(static_cast<qsizetype>(i));
        }
    }
    return rows;
}

// Checking all leaves the faulty rows unchecked; unchecking all clears every row.
void SlipRowsModel::SetAllChecked(bool checked) {
    for (size_t i = 0; i < checked_.size(); ++i) {
        checked_[i] = checked && rows_.FaultOf(static_cast<qsizetype>(i)).isEmpty() ? 1 : 0;
    }
    // Without rows there is no last index to name in the signal.
    if (!checked_.empty()) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    }
}

// Starts again from the faults, so problems of an earlier check vanish. A row should appear once:
// a lookup returns a single entry, and the sort does not keep equal rows in order.
void SlipRowsModel::ShowProblems(const std::vector<SlipProblems>& slips) {
    problems_ = faults_;
    for (const SlipProblems& slip : slips) {
        problems_.emplace_back(slip.row, slip.problems);
    }
    std::sort(problems_.begin(), problems_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The whole table is announced, since rows that had problems before may have become clean.
    if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                           {Qt::BackgroundRole, Qt::ToolTipRole});
    }
}

void SlipRowsModel::AddProblems(std::span<const SlipProblems> slips) {
    if (slips.empty()) {
        return;
    }
    for (const SlipProblems& slip : slips) {
        // Faulty rows are never checked: a row comes at most once among the clean ones.
        const auto at = std::lower_bound(
            problems_.begin(), problems_.end(), slip.row,
            [](const auto& entry, qsizetype wanted) { return entry.first < wanted; });
        // Inserting at the lower bound keeps the order: with entries for rows 2 and 7, row 5 goes
        // in before 7.
        problems_.insert(at, {slip.row, slip.problems});
    }
    // The new slips may come in any order. Rows 9, 4 and 6 announce the range 4 to 9, unchanged
    // rows between them included; the early return above guarantees there is a first and a last.
    const auto [first, last] = std::minmax_element(
        slips.begin(), slips.end(),
        [](const SlipProblems& a, const SlipProblems& b) { return a.row < b.row; });
    Q_EMIT dataChanged(index(static_cast<int>(first->row), 0),
                       index(static_cast<int>(last->row), columnCount() - 1),
                       {Qt::BackgroundRole, Qt::ToolTipRole});
}

// The reference points into problems_, so it holds only until ShowProblems or AddProblems changes
// the list.
const std::vector<SlipProblem>& SlipRowsModel::ProblemsOf(qsizetype row) const {
    // Static because a reference to it is returned for clean rows.
    static const std::vector<SlipProblem> kNone;
    const auto found =
        std::lower_bound(problems_.begin(), problems_.end(), row,
                         [](const auto& entry, qsizetype wanted) { return entry.first < wanted; });
    // The search stops at the first row not below the wanted one, which may be a later row:
    // looking for 5 among 2 and 7 finds 7, and that means no problems.
    return found != problems_.end() && found->first == row ? found->second : kNone;
}

// One refused problem is enough to refuse the slip, whatever its other problems are.
std::vector<qsizetype> SlipRowsModel::RefusedRows(const std::vector<qsizetype>& rows) const {
    std::vector<qsizetype> refused;
    for (const qsizetype row : rows) {
        const std::vector<SlipProblem>& problems = ProblemsOf(row);
        if (std::any_of(problems.begin(), problems.end(),
                        [](const SlipProblem& problem) { return problem.refused; })) {
            refused.push_back(row);
        }
    }
    return refused;
}

// Wider than RefusedRows: it also includes rows whose problems do not stop them from being
// printed.
std::vector<qsizetype> SlipRowsModel::RowsWithProblems(const std::vector<qsizetype>& rows) const {
    std::vector<qsizetype> faulty;
    for (const qsizetype row : rows) {
        if (!ProblemsOf(row).empty()) {
            faulty.push_back(row);
        }
    }
    return faulty;
}

}  // namespace zelvora
