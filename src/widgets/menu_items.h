#pragma once

#include <QAction>
#include <QMenu>
#include <QString>

class QMenuBar;

namespace zelvora {

// A menu of the menu bar, named name (its action name + "Action"), with a help topic.
QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption, int help);

// A menu item named name, with its status-bar hint and help topic (0 for none). It stays
// disabled: the command is not available yet.
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, const QString& hint,
                     int help);

// The same, carrying out receiver's handler when chosen.
template <typename Receiver>
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, const QString& hint,
                     int help, Receiver* receiver, void (Receiver::*handler)()) {
    QAction* action = AddMenuItem(menu, name, caption, hint, help);
    action->setEnabled(true);
    QObject::connect(action, &QAction::triggered, receiver, handler);
    return action;
}

}  // namespace zelvora
