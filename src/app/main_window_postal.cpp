// The main window's postal code lookup: the address pop-up under Ezip and its menu command.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "app/main_window.h"
#include "platform/error.h"
#include "postal/postal_code.h"
#include "postal/postal_popup.h"
#include "widgets/control_hints.h"
#include "widgets/dialog_seams.h"
#include "widgets/field_widgets.h"

namespace zelvora {

// Ties one pop-up to Ezip and Maddres and adds a menu command that uses the same pop-up. Both
// fields and the Edit1 menu must exist beforehand, and postalPopup_ is set before the command is
// connected, because FillAddressFromPostalCode relies on it.
void MainWindow::AttachPostalLookup() {
    postalPopup_ = AttachPostalPopup(Ezip, Maddres, [this](const QString& question) {
        return dialogs::AskYesNo(this, question);
    });

    QMenu* Edit1 = findChild<QMenu*>(QStringLiteral("Edit1"));
    Edit1->addSeparator();
    QAction* Mzipaddres = Edit1->addAction(QStringLiteral("郵便番号から住所を入力(&Z)"));
    Mzipaddres->setObjectName(QStringLiteral("Mzipaddres"));
    SetHint(Mzipaddres, QStringLiteral("郵便番号に当たる住所を住所の 1 行目に入力します。"));
    SetHelpContext(Mzipaddres, 4001);
    connect(Mzipaddres, &QAction::triggered, this, &MainWindow::FillAddressFromPostalCode);
}

// One address goes in at once; among several the user chooses in the pop-up.
void MainWindow::FillAddressFromPostalCode() {
    dialogs::Guarded(this, [this] {
        // Tested before the search, so that a malformed code gets its own message rather than "not
        // found".
        if (!NormalizePostalCode(Ezip->text())) {
            throw Error(QStringLiteral("郵便番号を 7 桁の数字で入力してください。"));
        }
        const std::vector<PostalAddress> matches = postalPopup_->Matches();
        if (matches.empty()) {
            // The code passed the same conversion above, so there is a value to dereference.
            throw Error(QStringLiteral("郵便番号 %1 に当たる住所が見つかりません。")
                            .arg(DisplayPostalCode(*NormalizePostalCode(Ezip->text()))));
        }
        if (matches.size() == 1) {
            postalPopup_->Fill(matches.front().Address());
        } else {
            // The command may come from the menu while another field has the focus; Ezip gets it
            // before the choices are offered.
            Ezip->setFocus(Qt::OtherFocusReason);
            postalPopup_->Offer(matches);
        }
    });
}

}  // namespace zelvora
