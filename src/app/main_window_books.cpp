// The main window's commands that open the registered payers and subscribers.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/main_window.h"
#include "registered/payers_dialog.h"
#include "registered/subscribers_dialog.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

void MainWindow::ConnectBookCommands() {
    // The menu items and the page buttons were built disabled; they open the dialogs now.
    const struct {
        const char* menuItem;
        const char* pageButton;
        void (MainWindow::*open)();
    } commands[] = {
        {"Mharaikominin", "Button2", &MainWindow::OpenRegisteredPayers},
        {"Mkanyusha", "Button3", &MainWindow::OpenRegisteredSubscribers},
    };
    for (const auto& command : commands) {
        if (auto* item = findChild<QAction*>(QString::fromLatin1(command.menuItem))) {
            item->setEnabled(true);
            connect(item, &QAction::triggered, this, command.open);
        }
        if (auto* button = findChild<QPushButton*>(QString::fromLatin1(command.pageButton))) {
            button->setEnabled(true);
            connect(button, &QPushButton::clicked, this, command.open);
        }
    }
}

void MainWindow::OpenRegisteredPayers() {
    const SlipLink link{
        [this] {
            return BookEntry{{}, {Ezip->text(), Ename->text()}, LinesOf(Maddres->toPlainText())};
        },
        [this](const BookEntry& entry) {
            Ezip->setText(entry.values.value(0));
            Maddres->setPlainText(BookDialog::TextForLines(entry.lines));
            Ename->setText(entry.values.value(1));
            CheckBox4->setChecked(true);
        },
    };
    dialogs::Guarded(this, [&] {
        PayersDialog dialog(statePath_, link, this);
        dialogs::ExecModal(dialog);
    });
}

void MainWindow::OpenRegisteredSubscribers() {
    const SlipLink link{
        [this] {
            return BookEntry{{},
                             {Ekouza1->text(), Ekouza2->text(), Ekouza3->text()},
                             LinesOf(Ekanyu->toPlainText())};
        },
        [this](const BookEntry& entry) {
            Ekanyu->setPlainText(BookDialog::TextForLines(entry.lines));
            Ekouza1->setText(entry.values.value(0));
            Ekouza2->setText(entry.values.value(1));
            Ekouza3->setText(entry.values.value(2));
            CheckBox1->setChecked(true);
        },
    };
    dialogs::Guarded(this, [&] {
        SubscribersDialog dialog(statePath_, link, this);
        dialogs::ExecModal(dialog);
    });
}

}  // namespace zelvora
