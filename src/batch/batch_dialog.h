#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "history/print_guard.h"
#include "render/print_job.h"
#include "slip/print_positions.h"
#include "slip/slip_record.h"
#include "slip/slip_rows.h"

class QRadioButton;
class QLabel;
class QSpinBox;
class QTableView;

namespace zelvora {

class AppPrinter;
class SlipRowsModel;

// Many slips from one rows file: the rows in a table with a check column, copies per row, and
// printing of the checked rows to the selected printer or to one PDF file, with progress and
// cancel. Choosing a row shows its slip through showSlip. Every row's slip is checked as it
// prints: rows with problems are marked and printing them asks first; so are rows printed lately
// and rows that repeat an earlier row; rows whose digits do not fit their boxes are marked and
// left out. The rows sent are recorded in the print history. Columns that will not
// print because the document switches their block off are named, and the user chooses whether this
// batch prints those blocks or the document's before anything prints.
class BatchDialog : public QDialog {
    Q_OBJECT
  public:
    struct Context {
        SlipRecord document;  // the slip every row starts from
        PrintPositions positions;
        PrinterCalibration calibration;  // the printer's shift and scale, in force
        AppPrinter* printer = nullptr;
        QString rowsFile;   // shown in the title
        QString pdfFolder;  // where the PDF file dialog opens
        std::function<void(const SlipRecord&)> showSlip;
        // How the batch uses the print history; none: it neither looks there nor records.
        std::optional<HistoryUse> history;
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
    // The slip every row starts from in this batch: the document's, or with the blocks the
    // columns fill switched on when the user chose so.
    SlipRecord Document() const;
    // The job of printing rows (every row when empty) from Document().
    PrintJob Job(std::vector<qsizetype> rows) const;
    // What the print button prints on: the selected printer, or pages of the slip's size.
    PrinterMetrics PrintOutput() const;
    // Checks every row as it prints on output and shows what it found.
    void CheckRows();
    void CheckRowsOn(const PrinterMetrics& output);
    void ShowSummary();
    // The checked rows, or nothing after telling the user that none is checked; then, checked as
    // they print on output, once the user has answered for columns that will not print and rows
    // with problems, those to print. Refused rows are never among them.
    std::vector<qsizetype> RowsToPrint(const PrinterMetrics& output);
    bool ConfirmRows(std::vector<qsizetype>& rows);
    // "・N 行目: problems" for each of rows, the first few of many.
    QString RowLines(const std::vector<qsizetype>& rows) const;
    // Claims the job's rows before anything is drawn; false when they must not print.
    bool ClaimRows(const PrintJob& job);
    // Settles the job's claims: the slips of its first pages pages printed, the rest not; and
    // shows them as printed.
    void RecordRows(const PrintJob& job, qint64 pages);

    SlipRows rows_;
    Context context_;
    std::unique_ptr<JobHistory> history_;
    PrinterMetrics checkedOn_;  // the output the rows' marks were checked for
    SlipRowsModel* model_;
    QTableView* table_;
    QSpinBox* copies_;
    QLabel* summary_;
    QLabel* unprintedColumns_;
    // "この一括印刷では…を印刷する" or as the document does; neither at first, and printing waits
    // for one when they show.
    QRadioButton* fillColumnsBlocks_;
    QRadioButton* keepDocumentBlocks_;
};

}  // namespace zelvora
