#pragma once

#include <QPrinter>
#include <QStringList>
#include <memory>

#include "platform/printer_metrics.h"

namespace zelvora {

// The program's one printer, kept between commands (selected printer, orientation, job title),
// on the system's printers plus a built-in PDF printer that is always there, so the program is
// useful with no printer installed.
class AppPrinter {
  public:
    // The name of the built-in PDF printer.
    static QString PdfPrinterName();

    // Selects the system's default printer, or the first one, or the PDF printer when the
    // system has none.
    AppPrinter();

    // The system's printers followed by the PDF printer.
    static QStringList PrinterNames();

    // Selects name (the PDF printer when name is not a known printer), keeping orientation and
    // job title; a system printer other than the selected one comes with its default paper.
    void Select(const QString& name);
    QString SelectedName() const;
    // Takes over what a print dialog chose on printer() (a system printer, or output to a PDF
    // file, which is the PDF printer).
    void AdoptDialogChoice();
    bool IsPdf() const { return isPdf_; }

    QPrinter& printer() { return *printer_; }
    const QPrinter& printer() const { return *printer_; }

    PrinterMetrics Metrics() const;

  private:
    void UseDefaultPaper(const QString& name);

    std::unique_ptr<QPrinter> printer_;
    bool isPdf_ = false;
};

}  // namespace zelvora
