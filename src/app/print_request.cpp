#include "app/print_request.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <QWidget>
#include <algorithm>

#include "app/slip_form.h"
#include "batch/batch_dialog.h"
#include "calibration/calibration_sheet.h"
#include "calibration/printer_calibration.h"
#include "preview/paper_preview_window.h"
#include "render/app_printer.h"
#include "render/digit_fields.h"
#include "render/printer_pages.h"
#include "render/slip_check.h"
#include "slip/slip_fields.h"
#include "slip/slip_rows.h"
#include "widgets/dialog_seams.h"
#include "widgets/page_fit_question.h"

namespace zelvora {

namespace {

// A job of more pages than this shows its progress (once it runs longer than a moment).
constexpr int kProgressFromPages = 2;

}  // namespace

PrintRequest::PrintRequest(QWidget* window, SlipForm& form, PrinterCalibrationStore& calibrations,
                           std::function<PrintPositions()> positions, Options options)
    : window_(window),
      form_(form),
      calibrations_(calibrations),
      positions_(std::move(positions)),
      options_(std::move(options)),
      // Its name is asked for only when needed: the print server takes a while to answer.
      printer_(std::make_unique<AppPrinter>()) {
    connect(&form_, &SlipForm::calibrationEdited, this, &PrintRequest::RememberCalibration);
}

// Defined here because the header only forward-declares AppPrinter, and unique_ptr needs the
// complete type to delete it.
PrintRequest::~PrintRequest() = default;

QString PrintRequest::PrinterName() const {
    return options_.printerName ? options_.printerName() : printer_->SelectedName();
}

PrinterMetrics PrintRequest::Metrics() const {
    return options_.metrics ? *options_.metrics : printer_->Metrics();
}

PrintGeometry PrintRequest::Geometry() const {
    return Job(1).Geometry(Metrics());
}

PrintJob PrintRequest::Job(int copies) const {
    PrintJob job;
    job.document = form_.CurrentSlip();
    job.copies = copies;
    job.positions = positions_();
    job.calibration = InForce();
    return job;
}

QString PrintRequest::AskPdfOutputFile() {
    const QString title = printer_->printer().docName();
    dialogs::FileRequest request{
        QStringLiteral("PDFファイルに印刷"), QStringLiteral("PDFファイル (*.pdf);;すべて (*)"),
        QStringLiteral("pdf"), pdfFolder_,
        dialogs::ProposedFileName(title.isEmpty() ? QStringLiteral("Zelvora") : title,
                                  QStringLiteral(".pdf"))};
    const QString path = dialogs::SaveFileName(window_, request);
    // A cancelled dialog leaves the remembered folder as it was.
    if (!path.isEmpty()) {
        pdfFolder_ = QFileInfo(path).absolutePath();
    }
    return path;
}

HistoryUse PrintRequest::JobHistoryUse() const {
    return options_.history ? options_.history() : HistoryUse{false, 0, {}};
}

bool PrintRequest::ConfirmSlipProblems(JobHistory& history, PrintJob& job) {
    // A digit field whose meant digits are known is offered its correction first. One printed as
    // typed is not asked about again below, but is still checked as it prints.
    QStringList answered;
    for (const DigitFieldProblem& problem : DigitFieldProblems(job.document, true)) {
        if (!problem.digits) {
            continue;  // nothing to offer: listed with the other problems
        }
        const int choice =
            dialogs::AskChoice(window_, DigitFieldQuestion(problem),
                               {QStringLiteral("直して印刷"), QStringLiteral("このまま印刷"),
                                QStringLiteral("キャンセル")});
        if (choice == 0) {
            form_.SetFieldText(problem.field, *problem.digits);
        } else if (choice != 1) {
            return false;
        }
        answered << problem.field;
    }
    job.document = form_.CurrentSlip();
    const JobProblems found = job.Problems(printer_->Metrics(), &history);
    std::vector<SlipProblem> problems = found.Of(0);
    // A number that does not fit its boxes would print another amount or account: never printed.
    if (found.Refused()) {
        std::vector<SlipProblem> refused = problems;
        std::erase_if(refused, [](const SlipProblem& problem) { return !problem.refused; });
        dialogs::ShowError(window_, QStringLiteral("この伝票は印刷できません。\n\n%1\n"
                                                   "数字を枠の数に収まるように直してください。")
                                        .arg(ProblemLines(refused)));
        return false;
    }
    std::erase_if(problems, [&](const SlipProblem& problem) {
        return answered.contains(problem.field) &&
               problem.problem == QString::fromUtf16(kNotDigitsProblem);
    });
    // Paying twice is asked about first, in words of its own.
    const auto printed = std::find_if(problems.begin(), problems.end(), IsGuardProblem);
    const QString printedBefore = printed == problems.end() ? QString() : printed->problem;
    std::erase_if(problems, IsGuardProblem);
    if (!found.guardFailure.isEmpty()) {
        if (!dialogs::AskYesNo(window_, UnusableHistoryQuestion(found.guardFailure))) {
            return false;
        }
    } else if (!printedBefore.isEmpty() &&
               !dialogs::AskYesNo(window_,
                                  printedBefore + QStringLiteral("。\nもう一度印刷しますか？"))) {
        return false;
    }
    if (!problems.empty() &&
        !dialogs::AskYesNo(
            window_,
            QStringLiteral("この伝票には次の問題があります。\n\n%1\nこのまま印刷しますか？")
                .arg(ProblemLines(problems)))) {
        return false;
    }
    return zelvora::ConfirmPageFit(window_, *printer_, found.fit);
}

void PrintRequest::PrintCopies(int copies) {
    if (copies < 1) {
        return;
    }
    JobHistory history(JobHistoryUse());
    PrintJob job = Job(copies);
    if (!ConfirmSlipProblems(history, job)) {
        return;
    }
    job.output = PrinterName();
    // A printer that makes copies is sent the slip once; the history says who made them.
    job.copiesByPrinter = copies > 1 && PrinterMakesCopies(printer_->printer());
    if (job.copiesByPrinter) {
        job.output = PrinterCopiesOutput(job.output);
    }
    if (printer_->IsPdf()) {
        const QString path = AskPdfOutputFile();
        if (path.isEmpty()) {
            return;
        }
        printer_->printer().setOutputFileName(path);
        job.output = QFileInfo(path).absoluteFilePath();
    }
    if (!ClaimJob(history, job)) {
        return;
    }
    // Drawn as checked: the slip as it stands now, on the printer it goes to.
    JobPages pages = job.Pages(printer_->Metrics());
    std::optional<int> fittedSize;
    pages.draw = [draw = pages.draw, &fittedSize](qint64 page, Canvas& canvas) {
        fittedSize = draw(page, canvas);
        return fittedSize;
    };

    std::unique_ptr<QProgressDialog> progress;
    std::function<bool(int, int)> onPage;
    if (copies >= kProgressFromPages) {
        progress = std::make_unique<QProgressDialog>(
            QStringLiteral("印刷しています..."), QStringLiteral("キャンセル"), 0, copies, window_);
        progress->setWindowTitle(QStringLiteral("Zelvora"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
        onPage = [&progress](int done, int) {
            progress->setValue(done);
            return !progress->wasCanceled();
        };
    }
    const auto showFittedSize = [&] {
        if (fittedSize) {
            form_.ShowFittedNameSize(*fittedSize);
        }
    };
    PrintOutcome outcome;
    try {
        outcome = PrintJobPages(printer_->printer(), pages, onPage);
    } catch (...) {
        showFittedSize();
        // A PDF file is written whole or not at all; a printer may print the pages drawn before
        // the failure, so its claims stay and count.
        if (printer_->IsPdf()) {
            history.Settle(job, 0);
        }
        throw;
    }
    showFittedSize();
    // A cancelled PDF file is not written; a printer that cannot abort prints the pages drawn.
    const qint64 handedOver = outcome.cancelled && printer_->IsPdf() ? 0 : outcome.pagesPrinted;
    const QString failure = history.Settle(job, handedOver);
    if (!failure.isEmpty()) {
        dialogs::ShowError(window_, UnrecordedJobText(job, handedOver, failure));
    }
}

bool PrintRequest::ClaimJob(JobHistory& history, const PrintJob& job) {
    const JobHistory::ClaimOutcome claim = history.Claim(job);
    if (!claim.conflicts.empty()) {
        dialogs::ShowError(window_, ClaimConflictText(claim.conflicts));
        return false;
    }
    return claim.failure.isEmpty() ||
           dialogs::AskYesNo(window_, UnusableHistoryQuestion(claim.failure));
}

void PrintRequest::PrintCalibrationSheet() {
    if (printer_->IsPdf()) {
        const QString path = AskPdfOutputFile();
        if (path.isEmpty()) {
            return;
        }
        printer_->printer().setOutputFileName(path);
    }
    const QString title = printer_->printer().docName();
    printer_->printer().setDocName(QStringLiteral("Zelvora_位置合わせ用紙"));
    PrintJob job = Job(1);
    const QString name = PrinterName();
    job.sheet = [name](const PrintGeometry& geometry, Canvas& canvas) {
        DrawCalibrationSheet(geometry, canvas, name);
    };
    try {
        PrintJobPages(printer_->printer(), job.Pages(printer_->Metrics()));
    } catch (...) {
        printer_->printer().setDocName(title);
        throw;
    }
    printer_->printer().setDocName(title);
}

PaperPreviewHost PrintRequest::PaperPreview(std::function<void()> setupPrinter) {
    PaperPreviewHost host;
    host.printer = [this]() -> std::optional<PrinterMetrics> {
        // The built-in PDF printer is always there.
        if (AppPrinter::PrinterNames().isEmpty()) {
            return std::nullopt;
        }
        return Metrics();
    };
    host.printerName = [this] { return printer_->SelectedName(); };
    host.geometry = [this](const PrinterMetrics& metrics) { return Job(1).Geometry(metrics); };
    // What the job's first page draws on the printer.
    host.drawSlip = [this](const PrintGeometry& geometry, Canvas& canvas) {
        const PrintJob job = Job(1);
        if (const std::optional<int> fitted = job.Pages(geometry.metrics()).draw(0, canvas)) {
            form_.ShowFittedNameSize(*fitted);
        }
    };
    host.setupPrinter = std::move(setupPrinter);
    host.windowDpi = window_->logicalDpiX();
    return host;
}

void PrintRequest::PrintRows(SlipRows rows, const QString& rowsFile,
                             std::function<void(const SlipRecord&)> showSlip) {
    BatchDialog::Context context;
    context.document = form_.CurrentSlip();
    context.positions = positions_();
    context.calibration = InForce();
    context.printer = printer_.get();
    context.rowsFile = rowsFile;
    context.pdfFolder = pdfFolder_;
    context.showSlip = std::move(showSlip);
    if (options_.history) {
        context.history = options_.history();
    }
    context.size = batchSize_;
    BatchDialog dialog(std::move(rows), std::move(context), window_);
    dialogs::ExecModal(dialog);
    pdfFolder_ = dialog.pdfFolder();
    batchSize_ = dialog.size();
}

PrinterCalibration PrintRequest::InForce() const {
    const PrinterCalibration document = form_.Calibration();
    return {printerShift_.leftRight + document.leftRight,
            printerShift_.topBottom + document.topBottom, document.scale};
}

void PrintRequest::ApplyCalibration(const PrinterCalibration& calibration) {
    // What is in force is the printer's shift plus the document's: the printer's takes the
    // difference, the document keeps its own.
    const PrinterCalibration document = form_.Calibration();
    printerShift_.leftRight = calibration.leftRight - document.leftRight;
    printerShift_.topBottom = calibration.topBottom - document.topBottom;
    form_.ShowScale(calibration.scale);
    // Also when the fields did not change and so sent no change signal.
    RememberCalibration();
}

void PrintRequest::RememberCalibration() {
    if (rememberCalibration_) {
        calibrations_.Set(PrinterName(), {printerShift_.leftRight, printerShift_.topBottom,
                                          form_.Calibration().scale});
    }
}

void PrintRequest::TakePrinterCalibration() {
    const std::optional<PrinterCalibration> stored = calibrations_.Find(PrinterName());
    if (!stored) {
        return;  // a printer without an entry keeps what is in force
    }
    printerShift_ = {stored->leftRight, stored->topBottom, {}};
    const bool remember = rememberCalibration_;
    rememberCalibration_ = false;
    form_.ShowScale(stored->scale);
    rememberCalibration_ = remember;
}

void PrintRequest::TakeStartupCalibration() {
    if (rememberCalibration_) {
        return;  // taken already
    }
    dialogs::Guarded(window_, [this] { TakePrinterCalibration(); });
    // From now on changes are kept for the printer in use.
    rememberCalibration_ = true;
}

}  // namespace zelvora
