/*
 * Keeps one QPrinter that is made on first use and switches it between system printers and PDF
 * output. Most calls go through Realized, which creates the printer and selects a starting one;
 * setting or asking the orientation before that uses a pending value instead. isPdf_ records which
 * kind is selected and decides the reported name, the margins and how the page is turned.
 */
#include "render/app_printer.h"

#include <QPageSize>
#include <QPrinterInfo>

#include "render/print_geometry.h"

namespace zelvora {

QString AppPrinter::PdfPrinterName() {
    return QStringLiteral("PDF");
}

AppPrinter::AppPrinter() = default;

QPrinter& AppPrinter::Realized() const {
    if (!printer_) {
        // printer_ has to be set before Select runs, because Select and SelectedName call Realized
        // again and would otherwise recurse without end.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Set before Select, which reads the orientation back from the printer and carries it
        // over.
        printer_->setPageOrientation(pendingOrientation_);
        QString name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty()) {
            const QStringList system = QPrinterInfo::availablePrinterNames();
            name = system.isEmpty() ? PdfPrinterName() : system.first();
        }
        auto* self = const_cast<AppPrinter*>(this);
        self->Select(name);
        // A new QPrinter can already stand on the default printer; Select then sees no change and
        // leaves the paper alone, so it is set here.
        if (!isPdf_) {
            self->UseDefaultPaper(name);
        }
    }
    return *printer_;
}

bool AppPrinter::IsPdf() const {
    Realized();
    return isPdf_;
}

QStringList AppPrinter::PrinterNames() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.append(PdfPrinterName());
    return names;
}

void AppPrinter::Select(const QString& name) {
    Realized();
    // Worked out before the switch, since SelectedName depends on isPdf_.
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
    if (isPdf_) {
        // Selecting the PDF printer brings back the slip page each time, even if another paper was
        // in use.
        UseSlipPage(orientation);
    } else {
        printer_->setPageOrientation(orientation);
    }
    // Selecting the current system printer again keeps the paper it has.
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

namespace {

QPageSize SlipPageSize(QPageLayout::Orientation orientation) {
    // A turned layout swaps the page's sides: give it the slip turned the other way.
    const QSizeF slip(FormWidth / 10.0, FormHeight / 10.0);
    // For a slip of 200 x 130 mm, landscape gets a 130 x 200 page, which the layout turns back to
    // 200 x 130. ExactMatch keeps Qt from replacing the size with a similar standard one.
    return QPageSize(orientation == QPageLayout::Portrait ? slip : slip.transposed(),
                     QPageSize::Millimeter, QStringLiteral("払出書"), QPageSize::ExactMatch);
}

bool IsSlipPage(const QPageSize& size) {
    const QSizeF mm = size.size(QPageSize::Millimeter);
    const QSizeF slip(FormWidth / 10.0, FormHeight / 10.0);
    const auto near = [](QSizeF a, QSizeF b) {
        // Half of the form's 0.1 mm unit allows for rounding in the stored size: 200.04 mm passes
        // for 200, 200.06 does not.
        return qAbs(a.width() - b.width()) < 0.05 && qAbs(a.height() - b.height()) < 0.05;
    };
    return near(mm, slip) || near(mm, slip.transposed());
}

}  // namespace

void AppPrinter::UseSlipPage(QPageLayout::Orientation orientation) {
    printer_->setPageLayout(
        QPageLayout(SlipPageSize(orientation), orientation, QMarginsF(0, 0, 0, 0)));
}

void AppPrinter::SetOrientation(QPageLayout::Orientation orientation) {
    // Only remembered here, so setting an orientation does not create the printer.
    if (!printer_) {
        pendingOrientation_ = orientation;
        return;
    }
    // A PDF page of another size is turned like ordinary paper in the other branch.
    if (isPdf_ && IsSlipPage(printer_->pageLayout().pageSize())) {
        UseSlipPage(orientation);
    } else {
        printer_->setPageOrientation(orientation);
    }
}

bool AppPrinter::IsPortrait() const {
    if (!printer_) {
        return pendingOrientation_ == QPageLayout::Portrait;
    }
    return printer_->pageLayout().orientation() == QPageLayout::Portrait;
}

void AppPrinter::AdoptDialogChoice() {
    Realized();
    // The dialog changes the QPrinter directly, so isPdf_ is read back from it. Unlike Select,
    // this leaves the paper as chosen.
    isPdf_ = printer_->outputFormat() == QPrinter::PdfFormat;
    printer_->setFullPage(isPdf_);
}

QString AppPrinter::SelectedName() const {
    Realized();
    return isPdf_ ? PdfPrinterName() : printer_->printerName();
}

PrinterMetrics AppPrinter::Metrics() const {
    return MetricsOf(Realized());
}

}  // namespace zelvora
