// The print history window: opened from the File menu, one at a time; a slip opened from it
// comes in as a new untitled document.
#include "app/main_window.h"
#include "history/history_location.h"
#include "history_window/print_history_window.h"
#include "settings/state_file.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

void MainWindow::ShowPrintHistory() {
    // A window closed a moment ago is on its way out.
    if (auto* open = findChild<PrintHistoryWindow*>(); open != nullptr && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    dialogs::Guarded(this, [this] {
        auto history =
            std::make_unique<PrintHistory>(ResolveHistoryLocation(stateFile_->History().location));
        auto* window = new PrintHistoryWindow(std::move(history), this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &PrintHistoryWindow::OpenSlip, this, [this](const SlipRecord& slip) {
            StartUntitled(slip);
            raise();
            activateWindow();
        });
        window->show();
    });
}

}  // namespace zelvora
