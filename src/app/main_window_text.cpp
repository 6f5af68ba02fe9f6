// The File menu's text import and export commands.
#include "app/main_window.h"
#include "text/slip_text_commands.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

// The import is handed the slip as it stands now, and the form changes only if a slip comes back.
void MainWindow::ImportSubscriberText() {
    dialogs::Guarded(this, [this] {
        if (auto slip = slip_text::ImportSubscriber(this, openDialog_.folder, CurrentSlip())) {
            ApplySlip(*slip);
        }
    });
}

void MainWindow::ImportPayerText() {
    dialogs::Guarded(this, [this] {
        if (auto slip = slip_text::ImportPayer(this, openDialog_.folder, CurrentSlip())) {
            ApplySlip(*slip);
        }
    });
}

void MainWindow::ExportSlipAsText() {
    dialogs::Guarded(this, [this] {
        slip_text::Export(this, saveDialog_.folder, CurrentSlip(), ExportFormat::Text);
    });
}

// Differs from the text export in the format alone; both pass the save dialog's folder, while the
// imports pass the open dialog's.
void MainWindow::ExportSlipAsCsv() {
    dialogs::Guarded(this, [this] {
        slip_text::Export(this, saveDialog_.folder, CurrentSlip(), ExportFormat::Csv);
    });
}

}  // namespace zelvora
