/*
 * Runs the print and PDF jobs on one printer object, reading slip, positions and calibration from
 * the form and callbacks when a job needs them. PrintCopies settles the user's questions first,
 * then the PDF file, then takes its own copy of the slip to draw, and records the job only if it
 * ran to the end. PrintCalibrationSheet and PrintRows do not go through those questions here.
 * Edits of the shift or scale reach the calibration store by signal, but only while
 * rememberCalibration_ is set, which first happens in TakeStartupCalibration.
 */
#include "app/print_request.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <QWidget>

#include "app/slip_form.h"
#include "batch/batch_dialog.h"
#include "batch/slip_rows.h"
#include "calibration/calibration_sheet.h"
#include "calibration/printer_calibration.h"
#include "preview/paper_preview_window.h"
#include "render/app_printer.h"
#include "render/digit_fields.h"
#include "render/print_job.h"
#include "render/print_setup.h"
#include "render/slip_check.h"
#include "render/slip_renderer.h"
#include "slip/slip_fields.h"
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
    return SetupGeometry(Metrics(), form_.Calibration());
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

// The order matters: digit answers are put into a copy of the slip, and that copy is what the
// history and the slip check then judge. Any cancel or "no" ends the whole check with false.
bool PrintRequest::ConfirmSlipProblems(JobHistory& history) {
    // The fields printed as typed although the digits meant are known, read as those digits:
    // the question below then lists only what the user has not answered yet (a number too long
    // for its boxes, say).
    SlipRecord answered = form_.CurrentSlip();
    for (const DigitFieldProblem& problem : DigitFieldProblems(answered, true)) {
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
        // Reached for both "correct" and "print as is". In the second case only the copy gets the
        // digits; the form, and so the printed slip, keeps the typed text.
        if (const SlipField* field = FindSlipField(problem.field)) {
            field->SetText(answered, *problem.digits);
        }
    }
    // Paying twice is asked about first, in words of its own.
    const std::vector<SlipProblem> printed = history.GuardProblems(answered);
    // A history that failed is asked about instead of the repeat question, so its result in
    // printed is then not looked at.
    if (!history.Failure().isEmpty()) {
        if (!dialogs::AskYesNo(window_, UnusableHistoryQuestion(history.Failure()))) {
            return false;
        }
    } else if (!printed.empty() &&
               !dialogs::AskYesNo(window_, printed.front().problem +
                                               QStringLiteral("。\nもう一度印刷しますか？"))) {
        return false;
    }
    // Measured as the printer draws it.
    const std::vector<SlipProblem> problems =
        CheckSlip(answered, positions_(), SetupGeometry(printer_->Metrics(), form_.Calibration()));
    if (problems.empty()) {
        return true;
    }
    QString list;
    for (const SlipProblem& problem : problems) {
        list += QStringLiteral("・") + ProblemText(problem) + QLatin1Char('\n');
    }
    return dialogs::AskYesNo(
        window_,
        QStringLiteral("この伝票には次の問題があります。\n\n%1\nこのまま印刷しますか？").arg(list));
}

bool PrintRequest::ConfirmPageFit() {
    return zelvora::ConfirmPageFit(window_, *printer_, form_.LeftRightOffset(),
                                   form_.TopBottomOffset(), form_.Scale());
}

// The same JobHistory object serves the check before printing and the record after it.
void PrintRequest::PrintCopies(int copies) {
    if (copies < 1) {
        return;
    }
    JobHistory history(JobHistoryUse());
    if (!ConfirmSlipProblems(history) || !ConfirmPageFit()) {
        return;
    }
    QString output = PrinterName();
    // Asked only after the checks pass, so a refused slip never leads to a file dialog. For a PDF
    // the history gets the full file path in place of the printer's name.
    if (printer_->IsPdf()) {
        const QString path = AskPdfOutputFile();
        if (path.isEmpty()) {
            return;
        }
        printer_->printer().setOutputFileName(path);
        output = QFileInfo(path).absoluteFilePath();
    }
    // The slip as it stands now, on the printer it goes to.
    const SlipRecord slip = form_.CurrentSlip();
    // Copied, like the slip, after the questions, so accepted corrections are included and what is
    // drawn is also what is recorded.
    const PrintPositions positions = positions_();
    const PrintGeometry geometry = SetupGeometry(printer_->Metrics(), form_.Calibration());
    // Stays empty if no page is drawn or automatic sizing reports nothing; otherwise the last page
    // drawn sets it.
    std::optional<int> fittedSize;
    const auto drawPage = [&](Canvas& canvas) {
        fittedSize = DrawSlipData(slip, positions, geometry, canvas);
    };

    std::unique_ptr<QProgressDialog> progress;
    std::function<bool(int)> onPage;
    // With the limit at 2, a job of two copies already gets the dialog; for a single copy onPage
    // stays empty.
    if (copies >= kProgressFromPages) {
        progress = std::make_unique<QProgressDialog>(
            QStringLiteral("印刷しています..."), QStringLiteral("キャンセル"), 0, copies, window_);
        progress->setWindowTitle(QStringLiteral("Zelvora"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
        // On a window-modal progress dialog setValue also processes events, which is how a click
        // on the cancel button is noticed before wasCanceled is read.
        onPage = [&progress](int done) {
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
        outcome = PrintSlipPages(printer_->printer(), copies, drawPage, onPage);
    } catch (...) {
        // A failed job may have drawn a page already, so the size it chose is still shown before
        // the exception goes on.
        showFittedSize();
        throw;  // a job that failed records nothing
    }
    showFittedSize();
    // A cancelled job is aborted: nothing of it is wanted, nothing recorded.
    if (outcome.cancelled || outcome.pagesPrinted < copies) {
        return;
    }
    const QString failure = history.Record({PrintedSlip{slip, positions, output, copies}});
    // The pages are out by now, so a failed record is only reported.
    if (!failure.isEmpty()) {
        dialogs::ShowError(window_, UnrecordedJobText(failure));
    }
}

void PrintRequest::PrintCalibrationSheet() {
    if (printer_->IsPdf()) {
        const QString path = AskPdfOutputFile();
        if (path.isEmpty()) {
            return;
        }
        printer_->printer().setOutputFileName(path);
    }
    // Read after the file dialog, which proposes a name from the usual title. The title is changed
    // for this job only and put back on both the normal and the throwing path.
    const QString title = printer_->printer().docName();
    printer_->printer().setDocName(QStringLiteral("Zelvora_位置合わせ用紙"));
    const PrintGeometry geometry = SetupGeometry(printer_->Metrics(), form_.Calibration());
    const QString name = PrinterName();
    try {
        PrintSlipPages(printer_->printer(), 1,
                       [&](Canvas& canvas) { DrawCalibrationSheet(geometry, canvas, name); });
    } catch (...) {
        printer_->printer().setDocName(title);
        throw;
    }
    printer_->printer().setDocName(title);
}

// The callbacks hold this and read the form each time they run, so the host must not outlive the
// request, and the preview follows later edits.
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
    host.geometry = [this](const PrinterMetrics& metrics) {
        return SetupGeometry(metrics, form_.Calibration());
    };
    host.drawSlip = [this](const PrintGeometry& geometry, Canvas& canvas) {
        const std::optional<int> fitted =
            DrawSlipData(form_.CurrentSlip(), positions_(), geometry, canvas);
        // Drawing the preview therefore also writes the fitted name size into the form.
        if (fitted) {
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
    context.scale = form_.Scale();
    context.printer = printer_.get();
    context.rowsFile = rowsFile;
    context.pdfFolder = pdfFolder_;
    context.showSlip = std::move(showSlip);
    if (options_.history) {
        context.history = options_.history();
    }
    BatchDialog dialog(std::move(rows), std::move(context), window_);
    dialogs::ExecModal(dialog);
    // Read back once the dialog has closed, so a folder chosen there is where the next PDF dialog
    // opens.
    pdfFolder_ = dialog.pdfFolder();
}

void PrintRequest::ApplyCalibration(const PrinterCalibration& calibration) {
    form_.ShowCalibration(calibration);
    // Also when the fields did not change and so sent no change signal.
    RememberCalibration();
}

// Runs on every calibrationEdited signal as well as from ApplyCalibration; with the flag off it
// does nothing.
void PrintRequest::RememberCalibration() {
    if (rememberCalibration_) {
        calibrations_.Set(PrinterName(), form_.Calibration());
    }
}

void PrintRequest::TakePrinterCalibration() {
    const std::optional<PrinterCalibration> stored = calibrations_.Find(PrinterName());
    if (!stored) {
        return;  // a printer without an entry keeps what is in force
    }
    // ShowCalibration sets four fields in turn and each change sends a signal. With keeping on,
    // the first would store the new left-right shift beside the old top-bottom one. The earlier
    // value is restored rather than true, because at start-up keeping must stay off until
    // TakeStartupCalibration turns it on.
    const bool remember = rememberCalibration_;
    rememberCalibration_ = false;
    ApplyCalibration(*stored);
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
