/*
 * Lets the user choose rows of a CSV file, checks how they will print and sends them as one job to
 * a printer or into one PDF file. The constructor builds the controls and starts a check of the
 * rows without faults, which a timer carries on while the dialog stays usable. Both outputs take
 * the same path: RowsToPrint settles the rows and finishes the check, Job gathers what is to be
 * printed, the page fit is confirmed, ClaimRows comes before the first page and RecordRows after
 * the last. The check, its job and the output it measured change together in StartCheck.
 */
#include "batch/batch_dialog.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "batch/slip_rows_model.h"
#include "render/app_printer.h"
#include "render/job_check.h"
#include "render/printer_pages.h"
#include "render/slip_check.h"
#include "render/slip_pdf.h"
#include "slip/slip_fields.h"
#include "widgets/dialog_seams.h"
#include "widgets/page_fit_question.h"

namespace zelvora {

namespace {

// With this many copies per row, page totals can outgrow an int, so they are counted in qint64.
constexpr int kMaxCopies = 10000;
constexpr int kPdfDpi = 600;    // the PDF file's pages, as zelvora-cli render writes them
constexpr int kFirstRows = 15;  // the rows the dialog shows at first

// The print switches that differ between before and after, by what they print: those after
// switches on, and those it switches off.
std::pair<QStringList, QStringList> SwitchedBlocks(const SlipRecord& before,
                                                   const SlipRecord& after) {
    // The labels of the print switches end in these words, and cutting them off leaves the block's
    // name: "金額を印刷する" becomes "金額". Flags with another ending are left out even if they differ.
    static const QString kPrints = QStringLiteral("を印刷する");
    QStringList on;
    QStringList off;
    for (const SlipField& field : SlipFields()) {
        // The kind is tested first because field.flag may be used only for a field that is a flag.
        if (field.kind != SlipFieldKind::Flag || before.*field.flag == after.*field.flag ||
            !field.Label().endsWith(kPrints)) {
            continue;
        }
        (after.*field.flag ? on : off) << field.Label().chopped(kPrints.size());
    }
    return {on, off};
}

// "N / M 枚" in a progress dialog that the user can cancel.
class PageProgress {
  public:
    // The bar counts in int, so a larger total is capped at INT_MAX; the label still shows the
    // true numbers.
    PageProgress(QWidget* parent, qint64 total)
        : dialog_(QStringLiteral("0 / %1 枚").arg(total), QStringLiteral("キャンセル"), 0,
                  static_cast<int>(std::min<qint64>(total, INT_MAX)), parent) {
        dialog_.setObjectName(QStringLiteral("BatchProgress"));
        dialog_.setWindowTitle(QStringLiteral("一括印刷"));
        dialog_.setWindowModality(Qt::WindowModal);
        // A job finished within about 0.3 seconds shows no progress window at all.
        dialog_.setMinimumDuration(300);
        // With these two left on, reaching the last page would reset and hide the dialog by
        // itself; so it stays until this object goes out of scope.
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
    }
    // Shows done pages; false once the user has cancelled.
    bool Step(qint64 done, qint64 total) {
        dialog_.setLabelText(QStringLiteral("%1 / %2 枚").arg(done).arg(total));
        dialog_.setValue(static_cast<int>(std::min<qint64>(done, INT_MAX)));
        // The dialog processes events itself only once it shows; until then the windows
        // still repaint and a cancel already given counts.
        QCoreApplication::processEvents();
        return !dialog_.wasCanceled();
    }

  private:
    QProgressDialog dialog_;
};

}  // namespace

// The parameters are moved into the members, so the body reads rows_ and context_ and not the
// parameters.
BatchDialog::BatchDialog(SlipRows rows, Context context, QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)), context_(std::move(context)) {
    setObjectName(QStringLiteral("BatchDialog"));
    setWindowTitle(
        QStringLiteral("CSVから一括印刷 - %1").arg(QFileInfo(context_.rowsFile).fileName()));

    model_ = new SlipRowsModel(rows_, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("RowsTable"));
    table_->setAccessibleName(QStringLiteral("CSVの行"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->resizeColumnsToContents();

    copies_ = new QSpinBox(this);
    copies_->setObjectName(QStringLiteral("CopiesPerRow"));
    copies_->setRange(1, kMaxCopies);
    copies_->setValue(1);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("BatchSummary"));
    // The summary depends on the ticks and on the copies, so a change in either one writes it
    // anew.
    connect(model_, &QAbstractItemModel::dataChanged, this, &BatchDialog::ShowSummary);
    connect(copies_, &QSpinBox::valueChanged, this, &BatchDialog::ShowSummary);

    unprintedColumns_ = new QLabel(this);
    unprintedColumns_->setObjectName(QStringLiteral("UnprintedColumns"));
    QPalette red = unprintedColumns_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    unprintedColumns_->setPalette(red);
    // Which blocks print has no default: either way some columns or the document's payee go.
    fillColumnsBlocks_ = new QRadioButton(this);
    fillColumnsBlocks_->setObjectName(QStringLiteral("FillColumnsBlocks"));
    keepDocumentBlocks_ = new QRadioButton(this);
    keepDocumentBlocks_->setObjectName(QStringLiteral("KeepDocumentBlocks"));
    auto* blocks = new QButtonGroup(this);
    blocks->addButton(fillColumnsBlocks_);
    blocks->addButton(keepDocumentBlocks_);
    // Compares the document as it stands with the document after the switches have followed the
    // CSV columns. The two lists then word the choice, so the user reads which blocks would be
    // added and which would go.
    const auto [on, off] = SwitchedBlocks(
        context_.document, WithBlocksTheColumnsFill(context_.document, rows_.columns()));
    QString fill =
        QStringLiteral("この一括印刷では%1を印刷する").arg(on.join(QStringLiteral("と")));
    if (!off.isEmpty()) {
        fill += QStringLiteral("（%1は印刷しない）").arg(off.join(QStringLiteral("と")));
    }
    fillColumnsBlocks_->setText(fill);
    keepDocumentBlocks_->setText(QStringLiteral("文書の設定のとおり印刷する（%1は印刷しない）")
                                     .arg(on.join(QStringLiteral("と"))));
    // The choice is offered only when some columns would stay unprinted and switching blocks would
    // turn something on. Otherwise both buttons stay hidden and unchecked, and Document returns
    // the document's own settings.
    const bool choice =
        !on.isEmpty() && !ColumnsThatWillNotPrint(context_.document, rows_.columns()).empty();
    fillColumnsBlocks_->setVisible(choice);
    keepDocumentBlocks_->setVisible(choice);
    // One connection is enough. Moving between the buttons toggles this one as well, and choosing
    // the other first leaves Document as it was, so the running check still holds.
    connect(fillColumnsBlocks_, &QRadioButton::toggled, this, &BatchDialog::CheckRows);

    auto* checkAll = new QPushButton(QStringLiteral("すべて選択(&A)"), this);
    checkAll->setObjectName(QStringLiteral("CheckAllRows"));
    connect(checkAll, &QPushButton::clicked, this, [this] { model_->SetAllChecked(true); });
    auto* checkNone = new QPushButton(QStringLiteral("選択解除(&N)"), this);
    checkNone->setObjectName(QStringLiteral("CheckNoRows"));
    connect(checkNone, &QPushButton::clicked, this, [this] { model_->SetAllChecked(false); });

    checkState_ = new QLabel(this);
    checkState_->setObjectName(QStringLiteral("RowsCheckState"));
    checkControl_ = new QPushButton(this);
    checkControl_->setObjectName(QStringLiteral("RowsCheckControl"));
    // One button has three uses: it stops a running check, resumes a stopped one, or starts
    // afresh. Resuming needs the same output as before, because results measured on one printer do
    // not hold for another.
    connect(checkControl_, &QPushButton::clicked, this, [this] {
        if (Checking()) {
            CancelCheck();
        } else if (check_ && PrintOutput() == checkedOn_) {
            checkTimer_->start();  // on from where it stopped
            ShowCheckState();
        } else {
            CheckRows();
        }
    });
    checkTimer_ = new QTimer(this);
    // At interval 0 the timer fires whenever the event loop has nothing else waiting, so the check
    // moves on without blocking the window.
    checkTimer_->setInterval(0);
    connect(checkTimer_, &QTimer::timeout, this, &BatchDialog::ContinueCheck);

    auto* options = new QFormLayout;
    options->addRow(QStringLiteral("1 行あたりの部数(&C):"), copies_);

    auto* checks = new QHBoxLayout;
    checks->addWidget(checkAll);
    checks->addWidget(checkNone);
    checks->addStretch();
    checks->addWidget(checkState_);
    checks->addWidget(checkControl_);

    auto* buttons = new QDialogButtonBox(this);
    // The action role leaves the dialog open after a click, so the same rows can be printed and
    // saved in turn. The closing button has the reject role, which ends the dialog.
    QPushButton* print =
        buttons->addButton(QStringLiteral("印刷(&P)"), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("PrintRows"));
    QPushButton* pdf =
        buttons->addButton(QStringLiteral("PDFに保存(&S)..."), QDialogButtonBox::ActionRole);
    pdf->setObjectName(QStringLiteral("SaveRowsPdf"));
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseBatch"));
    connect(print, &QPushButton::clicked, this, &BatchDialog::PrintCheckedRows);
    connect(pdf, &QPushButton::clicked, this, &BatchDialog::SaveCheckedRowsAsPdf);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(checks);
    layout->addLayout(options);
    layout->addWidget(unprintedColumns_);
    layout->addWidget(fillColumnsBlocks_);
    layout->addWidget(keepDocumentBlocks_);
    layout->addWidget(summary_);
    layout->addWidget(buttons);

    // This has to follow setModel, which gives the table its selection model; a later setModel
    // would leave the connection on the old one.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &BatchDialog::ShowCurrentRow);
    // About 15 rows at first, then the size the user left it at.
    const int rowHeight = table_->verticalHeader()->defaultSectionSize();
    // The table's own hint is taken out of the height and replaced by the header, 15 rows and the
    // frame. With a hint of 500, a table hint of 192, a header of 24, rows of 30 and a frame of 1,
    // that is 500 - 192 + 24 + 450 + 2 = 784.
    resize(std::max(720, sizeHint().width()), sizeHint().height() - table_->sizeHint().height() +
                                                  table_->horizontalHeader()->sizeHint().height() +
                                                  kFirstRows * rowHeight +
                                                  2 * table_->frameWidth());
    if (context_.size && context_.size->isValid()) {
        resize(*context_.size);
    }
    // Without the history the guard still finds rows that repeat each other.
    history_ = std::make_unique<JobHistory>(context_.history.value_or(HistoryUse{false, 0, {}}));
    // The first check comes last because it uses the radio buttons, the labels, the timer and the
    // history made above.
    CheckRows();
}

// Defined in this file because deleting the check and the history through their unique pointers
// needs the complete types.
BatchDialog::~BatchDialog() = default;

// The document in the context is never altered; the choice of blocks yields a changed copy. While
// neither button is checked, the document's own settings apply.
SlipRecord BatchDialog::Document() const {
    return fillColumnsBlocks_->isChecked()
               ? WithBlocksTheColumnsFill(context_.document, rows_.columns())
               : context_.document;
}

// Gathers the state of the dialog at the moment of the call, so later changes to the copies or
// blocks do not reach a job already made. The output name is left for the caller to fill in before
// ClaimRows.
PrintJob BatchDialog::Job(std::vector<qsizetype> rows) const {
    PrintJob job;
    job.document = Document();
    // The job points at the dialog's own rows, so it must not outlive the dialog.
    job.rows = &rows_;
    job.rowsToPrint = std::move(rows);
    job.copies = copies_->value();
    job.positions = context_.positions;
    job.calibration = context_.calibration;
    return job;
}

PrinterMetrics BatchDialog::PrintOutput() const {
    if (context_.printer == nullptr || context_.printer->IsPdf()) {
        return SlipPageMetrics(kPdfDpi);  // the print button writes the PDF file then
    }
    return context_.printer->Metrics();
}

void BatchDialog::CheckRows() {
    StartCheck(PrintOutput());
    if (check_) {
        checkTimer_->start();
    }
}

// Prepares a check but does not run it: CheckRows then starts the timer, while RowsToPrint goes
// straight to FinishCheck.
void BatchDialog::StartCheck(const PrinterMetrics& output) {
    // The timer stops before the old check is dropped, so no tick arrives in between, and the old
    // check is gone before checkJob_, the job it was made with, is replaced.
    checkTimer_->stop();
    check_.reset();
    checkedOn_ = output;
    shownSlips_ = 0;
    const std::vector<SlipProblem> unprinted = ColumnsThatWillNotPrint(Document(), rows_.columns());
    unprintedColumns_->setText(QStringLiteral("次の列は印刷されません。\n") +
                               ProblemLines(unprinted).trimmed());
    unprintedColumns_->setVisible(!unprinted.empty());
    model_->ShowProblems({});  // shows the summary too
    // The faulty rows are never checked; with none clean there is nothing to look at.
    const std::vector<qsizetype> clean = rows_.CleanRows();
    if (!clean.empty()) {
        // The check covers every clean row, ticked or not, so a row ticked later needs no new
        // check.
        checkJob_ = Job(clean);
        check_ = std::make_unique<JobCheck>(checkJob_, output, history_.get());
    }
    ShowCheckState();
}

void BatchDialog::ShowSummary() {
    const std::vector<qsizetype> checked = model_->CheckedRows();
    // The conversion comes before the multiplication: 300000 rows at 10000 copies make 3000000000
    // pages, more than an int can hold.
    const qint64 pages = static_cast<qint64>(checked.size()) * copies_->value();
    // A batch whose columns do not all print must not read as if every value went on paper.
    QStringList unprinted;
    for (const SlipProblem& column : ColumnsThatWillNotPrint(Document(), rows_.columns())) {
        unprinted << column.label;
    }
    // The column labels go in with the last arg call, so a percent sign in a label cannot be taken
    // for a placeholder.
    QString text = unprinted.isEmpty()
                       ? QStringLiteral("%1 行中 %2 行を印刷（%3 枚）")
                             .arg(rows_.size())
                             .arg(checked.size())
                             .arg(pages)
                       : QStringLiteral("%1 行中 %2 行を印刷（%3 枚、%4 は印刷されません）")
                             .arg(rows_.size())
                             .arg(checked.size())
                             .arg(pages)
                             .arg(unprinted.join(QStringLiteral("、")));
    // This counts problems among the ticked rows only, as far as the check has found them; the
    // faulty rows counted below are those of the whole file.
    const size_t faulty = model_->RowsWithProblems(checked).size();
    if (faulty > 0) {
        text += QStringLiteral("　問題のある行: %1 行").arg(faulty);
    }
    if (const size_t wrong = rows_.FaultyRows().size(); wrong > 0) {
        text += QStringLiteral("　誤りのある行: %1 行（印刷しません）").arg(wrong);
    }
    text += QStringLiteral("　プリンタ: %1")
                .arg(context_.printer ? context_.printer->SelectedName() : QString());
    summary_->setText(text);
}

// The table's row number is used directly as the index into rows_, so the model has to keep the
// order of the file. The slip is shown with the chosen blocks, as it would print.
void BatchDialog::ShowCurrentRow() {
    const QModelIndex current = table_->currentIndex();
    if (current.isValid() && context_.showSlip) {
        dialogs::Guarded(this, [&] { context_.showSlip(rows_.SlipAt(Document(), current.row())); });
    }
}

// An empty result tells the caller to stop; by then the user has seen the message or declined the
// rows. The rows are confirmed last, because the question needs the results of a finished check.
std::vector<qsizetype> BatchDialog::RowsToPrint(const PrinterMetrics& output) {
    std::vector<qsizetype> rows = model_->CheckedRows();
    if (rows.empty()) {
        dialogs::ShowError(this, QStringLiteral("印刷する行にチェックを付けてください。"));
        return rows;
    }
    // isHidden tells whether the choice was withheld on purpose, whatever the state of the window
    // around it. When the choice is offered, one of the buttons must be checked, as there is no
    // default.
    if (!fillColumnsBlocks_->isHidden() && !fillColumnsBlocks_->isChecked() &&
        !keepDocumentBlocks_->isChecked()) {
        dialogs::ShowError(this, QStringLiteral("どの欄を印刷するかを選んでください。\n・%1\n・%2")
                                     .arg(fillColumnsBlocks_->text(), keepDocumentBlocks_->text()));
        return {};
    }
    // This happens, for example, when a PDF file is saved while a real printer is selected: the
    // check was measured on the printer, and the file has its own page metrics.
    if (output != checkedOn_) {
        StartCheck(output);  // measured as this output draws them
    }
    // Whatever the timer has not reached yet is checked now, including a check the user had
    // stopped.
    FinishCheck();
    if (!ConfirmRows(rows)) {
        rows.clear();
    }
    return rows;
}

void BatchDialog::PrintCheckedRows() {
    if (context_.printer == nullptr || context_.printer->IsPdf()) {
        SaveCheckedRowsAsPdf();  // the built-in PDF printer writes the one PDF file
        return;
    }
    AppPrinter& printer = *context_.printer;
    // No rows to print is never a job: the job of no rows prints every row.
    const std::vector<qsizetype> rows = RowsToPrint(printer.Metrics());
    if (rows.empty()) {
        return;
    }
    PrintJob job = Job(rows);
    // The fit is asked before the rows are claimed, so a refusal here leaves nothing to undo.
    if (!ConfirmPageFit(this, printer, job.Fit(printer.Metrics()))) {
        return;
    }
    job.output = printer.SelectedName();
    if (!ClaimRows(job)) {
        return;
    }
    dialogs::Guarded(this, [&] {
        // The title is taken from the job's first slip and has to be set before printing begins.
        // RowsToPrint gave at least one row, so slip 0 exists.
        printer.printer().setDocName(PrintJobTitle(job.SlipAt(0)));
        PageProgress progress(this, job.PageCount());
        const PrintOutcome outcome = PrintJobPages(
            printer.printer(), job.Pages(printer.Metrics()), [&](int done, int total) {
                if (progress.Step(done, total)) {
                    return true;
                }
                printer.printer().abort();  // a cancelled job prints nothing
                return false;
            });
        // A printer that cannot abort prints the pages drawn before the cancel: a row with any
        // of its copies drawn counts as paid, lest it be paid again.
        RecordRows(job, outcome.pagesPrinted);
    });
}

// Also serves the print button when no printer is given or the built-in PDF printer is selected.
// The metrics always come from the PDF page, whatever printer is selected.
void BatchDialog::SaveCheckedRowsAsPdf() {
    const PrinterMetrics page = SlipPageMetrics(kPdfDpi);
    const std::vector<qsizetype> rows = RowsToPrint(page);
    if (rows.empty()) {
        return;
    }
    PrintJob job = Job(rows);
    if (!ConfirmSlipPageFit(this, job.Fit(page))) {
        return;
    }
    const QFileInfo rowsFile(context_.rowsFile);
    // The name offered keeps everything but the last suffix: "may.list.csv" leads to
    // "may.list.pdf".
    const QString path = dialogs::SaveFileName(
        this, {QStringLiteral("PDFに保存"), QStringLiteral("PDFファイル (*.pdf);;すべて (*)"),
               QStringLiteral("pdf"), context_.pdfFolder,
               rowsFile.completeBaseName() + QStringLiteral(".pdf")});
    // An empty path means that the user closed the file dialog. The rows are claimed only after
    // this point, so nothing has to be recorded.
    if (path.isEmpty()) {
        return;
    }
    // The folder is kept in the context, so the next save from this dialog starts there.
    context_.pdfFolder = QFileInfo(path).absolutePath();
    job.output = QFileInfo(path).absoluteFilePath();
    if (!ClaimRows(job)) {
        return;
    }
    dialogs::Guarded(this, [&] {
        PageProgress progress(this, job.PageCount());
        // A cancelled or failed PDF file is not written: nothing of it printed.
        bool written = false;
        // The rows are already claimed, so a failure has to be recorded too, as 0 pages printed.
        // The exception is then thrown on for Guarded to deal with.
        try {
            written =
                WriteSlipPdf(SlipSizePages(job, kPdfDpi, false, rowsFile.completeBaseName()), path,
                             [&](qint64 done, qint64 total) { return progress.Step(done, total); });
        } catch (...) {
            RecordRows(job, 0);
            throw;
        }
        // The file counts whole or not at all: a cancelled job records 0 pages, while a printer
        // job records the pages that were drawn.
        RecordRows(job, written ? job.PageCount() : 0);
    });
}

}  // namespace zelvora
