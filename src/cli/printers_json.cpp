#include "cli/printers_json.h"

#include <QJsonObject>

#include "preview/paper_description.h"
#include "render/app_printer.h"

namespace zelvora::cli {

namespace {

// A printer's metrics on the paper it is set to by default.
PrinterMetrics DefaultMetricsOf(const QString& name) {
    AppPrinter printer;
    printer.Select(name);
    return printer.Metrics();
}

}  // namespace

QJsonArray PrintersJson() {
    const QString selected = AppPrinter().SelectedName();
    QJsonArray printers;
    for (const QString& name : AppPrinter::PrinterNames()) {
        const PrinterMetrics metrics = DefaultMetricsOf(name);
        // A printer that reports no resolution is measured at the usual screen resolution.
        constexpr int kFallbackDpi = 96;
        printers.append(QJsonObject{
            {QStringLiteral("name"), name},
            {QStringLiteral("default"), name == selected},
            {QStringLiteral("paper"), DescribePaper(metrics, PaperDetail::Name, kFallbackDpi)},
            {QStringLiteral("size"),
             DescribePaper(metrics, PaperDetail::MeasuredSize, kFallbackDpi)},
            {QStringLiteral("dpi"), QJsonArray{metrics.dpiX, metrics.dpiY}},
            // What print --printer takes: the built-in PDF printer's files are render's.
            {QStringLiteral("print"), name != AppPrinter::PdfPrinterName()},
        });
    }
    return printers;
}

}  // namespace zelvora::cli
