#pragma once

#include <QAbstractTableModel>
#include <vector>

namespace zelvora {

class SlipRows;

// The rows of a rows file as a table: a check column (all checked at first) that chooses the
// rows to print, then one column per field of the file, headed by the field's label.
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

  private:
    const SlipRows& rows_;
    std::vector<char> checked_;
};

}  // namespace zelvora
