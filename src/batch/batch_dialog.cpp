#include "batch/batch_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "batch/rows_pdf.h"
#include "batch/slip_print.h"
#include "batch/slip_rows_model.h"
#include "render/app_printer.h"
#include "render/print_job.h"
#include "widgets/dialog_seams.h"
#include "widgets/page_fit_question.h"

namespace zelvora {

namespace {

constexpr int kMaxCopies = 10000;

// "N / M 枚" in a progress dialog that the user can cancel.
class PageProgress {
  public:
    PageProgress(QWidget* parent, qint64 total)
        : dialog_(QStringLiteral("0 / %1 枚").arg(total), QStringLiteral("キャンセル"), 0,
                  static_cast<int>(std::min<qint64>(total, INT_MAX)), parent) {
        dialog_.setObjectName(QStringLiteral("BatchProgress"));
        dialog_.setWindowTitle(QStringLiteral("一括印刷"));
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(300);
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

BatchDialog::BatchDialog(SlipRows rows, Context context, QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)), context_(std::move(context)) {
    setObjectName(QStringLiteral("BatchDialog"));
    setWindowTitle(
        QStringLiteral("CSVから一括印刷 - %1").arg(QFileInfo(context_.rowsFile).fileName()));
    resize(720, 420);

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
    const auto updateSummary = [this] {
        const qint64 checked = static_cast<qint64>(model_->CheckedRows().size());
        summary_->setText(
            QStringLiteral("%1 行中 %2 行を印刷（%3 枚）　プリンタ: %4")
                .arg(rows_.size())
                .arg(checked)
                .arg(checked * copies_->value())
                .arg(context_.printer ? context_.printer->SelectedName() : QString()));
    };
    updateSummary();
    connect(model_, &QAbstractItemModel::dataChanged, this, updateSummary);
    connect(copies_, &QSpinBox::valueChanged, this, updateSummary);

    auto* checkAll = new QPushButton(QStringLiteral("すべて選択(&A)"), this);
    checkAll->setObjectName(QStringLiteral("CheckAllRows"));
    connect(checkAll, &QPushButton::clicked, this, [this] { model_->SetAllChecked(true); });
    auto* checkNone = new QPushButton(QStringLiteral("選択解除(&N)"), this);
    checkNone->setObjectName(QStringLiteral("CheckNoRows"));
    connect(checkNone, &QPushButton::clicked, this, [this] { model_->SetAllChecked(false); });

    auto* options = new QFormLayout;
    options->addRow(QStringLiteral("1 行あたりの部数(&C):"), copies_);

    auto* checks = new QHBoxLayout;
    checks->addWidget(checkAll);
    checks->addWidget(checkNone);
    checks->addStretch();

    auto* buttons = new QDialogButtonBox(this);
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
    layout->addWidget(summary_);
    layout->addWidget(buttons);

    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &BatchDialog::ShowCurrentRow);
}

BatchDialog::~BatchDialog() = default;

void BatchDialog::ShowCurrentRow() {
    const QModelIndex current = table_->currentIndex();
    if (current.isValid() && context_.showSlip) {
        dialogs::Guarded(
            this, [&] { context_.showSlip(rows_.SlipAt(context_.document, current.row())); });
    }
}

std::vector<qsizetype> BatchDialog::RowsToPrint() {
    std::vector<qsizetype> rows = model_->CheckedRows();
    if (rows.empty()) {
        dialogs::ShowError(this, QStringLiteral("印刷する行にチェックを付けてください。"));
    }
    return rows;
}

void BatchDialog::PrintCheckedRows() {
    if (context_.printer == nullptr || context_.printer->IsPdf()) {
        SaveCheckedRowsAsPdf();  // the built-in PDF printer writes the one PDF file
        return;
    }
    const std::vector<qsizetype> rows = RowsToPrint();
    if (rows.empty()) {
        return;
    }
    AppPrinter& printer = *context_.printer;
    if (!ConfirmPageFit(this, printer, IntegerOr(context_.document.SEleftright, 0),
                        IntegerOr(context_.document.SEtopbottom, 0), context_.scale)) {
        return;
    }
    dialogs::Guarded(this, [&] {
        printer.printer().setDocName(PrintJobTitle(rows_.SlipAt(context_.document, rows.front())));
        const int copies = copies_->value();
        PageProgress progress(this, static_cast<qint64>(rows.size()) * copies);
        PrintSlips(printer, context_.document, &rows_, rows, context_.positions, context_.scale,
                   copies, [&](int done, int total) {
                       if (progress.Step(done, total)) {
                           return true;
                       }
                       printer.printer().abort();  // a cancelled job prints nothing
                       return false;
                   });
    });
}

void BatchDialog::SaveCheckedRowsAsPdf() {
    const std::vector<qsizetype> rows = RowsToPrint();
    if (rows.empty()) {
        return;
    }
    const QFileInfo rowsFile(context_.rowsFile);
    const QString path = dialogs::SaveFileName(
        this, {QStringLiteral("PDFに保存"), QStringLiteral("PDFファイル (*.pdf);;すべて (*)"),
               QStringLiteral("pdf"), context_.pdfFolder,
               rowsFile.completeBaseName() + QStringLiteral(".pdf")});
    if (path.isEmpty()) {
        return;
    }
    context_.pdfFolder = QFileInfo(path).absolutePath();
    dialogs::Guarded(this, [&] {
        SlipPdfJob job;
        job.slip = context_.document;
        job.rows = &rows_;
        job.rowsToPrint = rows;
        job.positions = context_.positions;
        job.scale = context_.scale;
        job.title = rowsFile.completeBaseName();
        job.copies = copies_->value();
        PageProgress progress(this, PageCount(job));
        WriteSlipPdf(job, path,
                     [&](qint64 done, qint64 total) { return progress.Step(done, total); });
    });
}

}  // namespace zelvora
