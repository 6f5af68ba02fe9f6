// The main window's commands that open the registered payers and subscribers.
#include "app/main_window.h"
#include "app/slip_form.h"
#include "registered/payers_dialog.h"
#include "registered/subscribers_dialog.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

void MainWindow::OpenRegisteredPayers() {
    dialogs::Guarded(this, [&] {
        PayersDialog dialog(StatePath(), slipForm_->PayerLink(), this);
        dialogs::ExecModal(dialog);
    });
}

void MainWindow::OpenRegisteredSubscribers() {
    dialogs::Guarded(this, [&] {
        SubscribersDialog dialog(StatePath(), slipForm_->SubscriberLink(), this);
        dialogs::ExecModal(dialog);
    });
}

}  // namespace zelvora
