#pragma once

#include <QObject>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

#include "history/print_guard.h"
#include "platform/printer_metrics.h"
#include "render/print_geometry.h"
#include "render/print_job.h"
#include "slip/print_positions.h"

class QWidget;

namespace zelvora {

class AppPrinter;
struct PaperPreviewHost;
class PrinterCalibrationStore;
class SlipForm;
class SlipRows;
struct SlipRecord;

// Puts the window's print and PDF jobs together: the slip as the form holds it, on the printer
// in use, with that printer's shift and scale; and asks first what the user must decide (the
// slip check's problems, a slip printed lately, a slip the paper would cut, the PDF file), and
// records what was printed in the print history. It keeps the
// shift and scale of the printer in use: a change in the form is kept for that printer, and a
// printer chosen brings its own.
class PrintRequest : public QObject {
    Q_OBJECT
  public:
    struct Options {
        std::optional<PrinterMetrics> metrics;  // the selected printer's when not given
        std::function<QString()> printerName;   // the selected printer's when not given
        // How the jobs use the print history; when not given they neither look there nor record.
        std::function<HistoryUse()> history;
    };

    // window is where the questions show; positions gives the print positions in force.
    PrintRequest(QWidget* window, SlipForm& form, PrinterCalibrationStore& calibrations,
                 std::function<PrintPositions()> positions, Options options);
    ~PrintRequest() override;

    // The printer every command prints on, kept for the whole run.
    AppPrinter& Printer() { return *printer_; }
    QString PrinterName() const;
    PrinterMetrics Metrics() const;
    // The shift and scale in force: the printer's shift plus the document's, the printer's scale.
    PrinterCalibration InForce() const;
    // The printer's metrics with the shift and scale in force.
    PrintGeometry Geometry() const;
    // The job of printing copies of the slip as the form holds it, on the printer in use.
    PrintJob Job(int copies) const;

    // Prints copies of the slip as one job (none for fewer than one), once the checks pass.
    void PrintCopies(int copies);
    void PrintCalibrationSheet();
    // What the paper preview window draws: the slip as this request would print it, on the
    // selected printer's sheet; setupPrinter is the window's printer setup command.
    PaperPreviewHost PaperPreview(std::function<void()> setupPrinter);
    // The batch dialog over rows (read from rowsFile), each row's slip starting from the form's;
    // showSlip shows a row's slip in the screen preview.
    void PrintRows(SlipRows rows, const QString& rowsFile,
                   std::function<void(const SlipRecord&)> showSlip);

    // Puts calibration in force: the printer in use takes what the document's shift leaves and
    // the scale, and keeps them (once keeping began); the document's shift stays as it is.
    void ApplyCalibration(const PrinterCalibration& calibration);
    // The stored shift and scale of the printer in use, if it has any, come into force.
    void TakePrinterCalibration();
    // The same, once at start-up; from then on changes are kept for the printer in use.
    void TakeStartupCalibration();

  private:
    void RememberCalibration();
    // The file a job on the built-in PDF printer goes to; empty when the user cancels.
    QString AskPdfOutputFile();
    // Checks before printing; false when the user cancels. A digit field whose meant digits are
    // known is offered its correction; every other problem is listed in one question. A slip
    // printed lately, and a history that cannot be used, are asked about on their own.
    // job's slip is the form's once the user has answered.
    bool ConfirmSlipProblems(JobHistory& history, PrintJob& job);
    // The history a job uses as the options say.
    HistoryUse JobHistoryUse() const;
    // Claims the job's slips before anything is drawn; false when it must not print.
    bool ClaimJob(JobHistory& history, const PrintJob& job);

    QWidget* window_;
    SlipForm& form_;
    PrinterCalibrationStore& calibrations_;
    std::function<PrintPositions()> positions_;
    Options options_;
    std::unique_ptr<AppPrinter> printer_;
    PrinterCalibration printerShift_;   // the printer's own shift; its scale is the form's
    bool rememberCalibration_ = false;  // off while starting up and while applying stored values
    QString pdfFolder_;                 // where the PDF file dialogs open
    std::optional<QSize> batchSize_;    // the batch dialog's, as the user left it
};

}  // namespace zelvora
