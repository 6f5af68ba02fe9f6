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
    // system has none. Asking the system (and its print server) waits until the printer is
    // first needed, so that the program's window shows without that delay.
    AppPrinter();

    // The system's printers followed by the PDF printer.
    static QStringList PrinterNames();

    // Selects name (the PDF printer when name is not a known printer), keeping orientation and
    // job title; a system printer other than the selected one comes with its default paper.
    void Select(const QString& name);
    QString SelectedName() const;
    // Takes over what a print dialog chose on printer() (a system printer, or output to a PDF
    // file, which is the PDF printer, on the paper the dialog shows).
    void AdoptDialogChoice();
    // Turns the paper. The PDF printer's own slip-sized page keeps its shape either way, so a
    // stored orientation never turns the slip off its page.
    void SetOrientation(QPageLayout::Orientation orientation);
    bool IsPortrait() const;
    bool IsPdf() const;

    QPrinter& printer() { return Realized(); }
    const QPrinter& printer() const { return Realized(); }

    PrinterMetrics Metrics() const;

  private:
    void UseDefaultPaper(const QString& name);
    // The PDF printer's page until the user chooses a paper: the slip's own size.
    void UseSlipPage(QPageLayout::Orientation orientation);
    QPrinter& Realized() const;

    mutable std::unique_ptr<QPrinter> printer_;  // made when first needed
    mutable bool isPdf_ = false;
    QPageLayout::Orientation pendingOrientation_ = QPageLayout::Portrait;
};

}  // namespace zelvora
