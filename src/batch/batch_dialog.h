#pragma once

#include <QDialog>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "history/print_guard.h"
#include "render/print_job.h"
#include "slip/print_positions.h"
#include "slip/slip_record.h"
#include "slip/slip_rows.h"

class QPushButton;
class QRadioButton;
class QLabel;
class QSpinBox;
class QTableView;
class QTimer;

namespace zelvora {

class AppPrinter;
class JobCheck;
class SlipRowsModel;

// Many slips from one rows file: the rows in a table with a check column, copies per row, and
// printing of the checked rows to the selected printer or to one PDF file, with progress and
// cancel. Choosing a row shows its slip through showSlip. The file's faulty rows are marked with
// their faults and never print. Every clean row's slip is checked as it prints, in the
// background while the dialog shows (the check can be stopped; printing checks the rest first):
// rows with problems are marked and printing them asks first; so are rows printed lately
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
        std::optional<QSize> size;  // the size the user left the dialog at, if any
    };

    BatchDialog(SlipRows rows, Context context, QWidget* parent = nullptr);
    ~BatchDialog() override;

    SlipRowsModel& model() { return *model_; }
    // Whether every clean row's marks are in: the check runs in slices while the dialog shows.
    bool CheckDone() const;
    // Whether the check is going on now (not done, not stopped).
    bool Checking() const;
    const QString& pdfFolder() const { return context_.pdfFolder; }

  public Q_SLOTS:
    void PrintCheckedRows();
    void SaveCheckedRowsAsPdf();
    // Stops the check where it is; printing checks the rest first.
    void CancelCheck();
    void done(int result) override;

  private:
    void ShowCurrentRow();
    // The slip every row starts from in this batch: the document's, or with the blocks the
    // columns fill switched on when the user chose so.
    SlipRecord Document() const;
    // The job of printing rows (every row when empty) from Document().
    PrintJob Job(std::vector<qsizetype> rows) const;
    // What the print button prints on: the selected printer, or pages of the slip's size.
    PrinterMetrics PrintOutput() const;
    // Checks every clean row as it prints on the print button's output, a slice at a time
    // while the dialog's events go on, and shows each row's marks as they are found.
    void CheckRows();
    // Begins the check of the rows as they print on output, the marks shown before dropped.
    void StartCheck(const PrinterMetrics& output);
    void ContinueCheck();
    // Checks what is left of the check at once.
    void FinishCheck();
    void ShowFoundMarks();
    void ShowCheckState();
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
    PrinterMetrics checkedOn_;         // the output the rows' marks are checked for
    PrintJob checkJob_;                // the job the check goes through
    std::unique_ptr<JobCheck> check_;  // none when no row is clean
    size_t shownSlips_ = 0;            // of the check's slips with problems, those shown
    QTimer* checkTimer_;
    QLabel* checkState_;
    QPushButton* checkControl_;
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
