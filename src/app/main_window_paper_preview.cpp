// The main window's paper preview command.
#include "app/main_window.h"
#include "app/print_request.h"
#include "app/slip_form.h"
#include "preview/paper_preview_window.h"
#include "render/app_printer.h"
#include "render/slip_renderer.h"
#include "settings/position_window.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

// Fills a PaperPreviewHost with callbacks into the main window, then hands it to a modal TForm5.
// The callbacks read printer, offsets, scale, slip and positions when they are called, so a redraw
// after SetUpPrinter works with the new values.
void MainWindow::OpenPaperPreview() {
    dialogs::Guarded(this, [this] {
        PaperPreviewHost host;
        host.printer = [this]() -> std::optional<PrinterMetrics> {
            // The built-in PDF printer is always there.
            if (AppPrinter::PrinterNames().isEmpty()) {
                // Tells the window that there is no printer, where Metrics would otherwise be
                // asked for.
                return std::nullopt;
            }
            return printRequest_->Metrics();
        };
        host.printerName = [this] { return Printer().SelectedName(); };
        host.geometry = [this](const PrinterMetrics& metrics) {
            return PrintGeometry(metrics, LeftRightOffset(), TopBottomOffset(), Scale());
        };
        host.drawSlip = [this](const PrintGeometry& geometry, Canvas& canvas) {
            const std::optional<int> fitted =
                DrawSlipData(CurrentSlip(), CurrentPositions(), geometry, canvas);
            // A value comes back only when drawing fitted the name size; the form then shows the
            // size used.
            if (fitted) {
                slipForm_->ShowFittedNameSize(*fitted);
            }
        };
        host.setupPrinter = [this] { SetUpPrinter(); };
        host.windowDpi = logicalDpiX();
        // The host is moved away here, so its callbacks and windowDpi must be set before.
        TForm5 window(std::move(host), this);
        // Errors of the window's own buttons show over it.
        window.SetErrorDisplay(
            [&window](const QString& text) { dialogs::ShowError(&window, text); });
        window.ShowPrinterName();
        window.RedrawPage();
        dialogs::ExecModal(window);
    });
}

}  // namespace zelvora
