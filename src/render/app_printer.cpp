#include "render/app_printer.h"

#include <QPrinterInfo>

namespace zelvora {

QString AppPrinter::PdfPrinterName() {
    return QStringLiteral("PDF");
}

AppPrinter::AppPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    QString name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty()) {
        const QStringList system = QPrinterInfo::availablePrinterNames();
        name = system.isEmpty() ? PdfPrinterName() : system.first();
    }
    Select(name);
    if (!isPdf_) {
        UseDefaultPaper(name);
    }
}

QStringList AppPrinter::PrinterNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.append(PdfPrinterName());
    return names;
}

void AppPrinter::Select(const QString& name) {
    const bool another = name != SelectedName();
    const QString title = printer_->docName();
    const QPageLayout::Orientation orientation = printer_->pageLayout().orientation();
    const bool system =
        name != PdfPrinterName() && QPrinterInfo::availablePrinterNames().contains(name);
    if (system) {
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setPrinterName(name);
        printer_->setFullPage(false);
        isPdf_ = false;
    } else {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setFullPage(true);  // a PDF page has no unprintable margin
        isPdf_ = true;
    }
    printer_->setDocName(title);
    printer_->setPageOrientation(orientation);
    if (system && another) {
        UseDefaultPaper(name);
    }
}

void AppPrinter::UseDefaultPaper(const QString& name) {
    // Qt keeps the paper of the printer before (A4 at first) wherever the new printer offers it.
    const QPageSize paper = QPrinterInfo::printerInfo(name).defaultPageSize();
    if (paper.isValid()) {
        printer_->setPageSize(paper);
    }
}

void AppPrinter::AdoptDialogChoice() {
    isPdf_ = printer_->outputFormat() == QPrinter::PdfFormat;
    printer_->setFullPage(isPdf_);
}

QString AppPrinter::SelectedName() const {
    return isPdf_ ? PdfPrinterName() : printer_->printerName();
}

PrinterMetrics AppPrinter::Metrics() const {
    return MetricsOf(*printer_);
}

}  // namespace zelvora
