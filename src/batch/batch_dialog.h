#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "batch/slip_rows.h"
#include "render/print_geometry.h"
#include "slip/print_positions.h"
#include "slip/slip_record.h"

class QLabel;
class QSpinBox;
class QTableView;

namespace zelvora {

class AppPrinter;
class SlipRowsModel;

// Many slips from one rows file: the rows in a table with a check column, copies per row, and
// printing of the checked rows to the selected printer or to one PDF file, with progress and
// cancel. Choosing a row shows its slip through showSlip.
class BatchDialog : public QDialog {
    Q_OBJECT
  public:
    struct Context {
        SlipRecord document;  // the slip every row starts from
        PrintPositions positions;
        PrintScale scale;  // the printer's, in force
        AppPrinter* printer = nullptr;
        QString rowsFile;   // shown in the title
        QString pdfFolder;  // where the PDF file dialog opens
        std::function<void(const SlipRecord&)> showSlip;
    };

    BatchDialog(SlipRows rows, Context context, QWidget* parent = nullptr);
    ~BatchDialog() override;

    SlipRowsModel& model() { return *model_; }
    const QString& pdfFolder() const { return context_.pdfFolder; }

  public Q_SLOTS:
    void PrintCheckedRows();
    void SaveCheckedRowsAsPdf();

  private:
    void ShowCurrentRow();
    // The checked rows, or nothing after telling the user that none is checked.
    std::vector<qsizetype> RowsToPrint();

    SlipRows rows_;
    Context context_;
    SlipRowsModel* model_;
    QTableView* table_;
    QSpinBox* copies_;
    QLabel* summary_;
};

}  // namespace zelvora
