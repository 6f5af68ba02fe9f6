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

// The same, carrying out handler (a member function of context, or any function that lives as
// long as context) when chosen.
template <typename Context, typename Handler>
QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, const QString& hint,
                     int help, Context* context, Handler handler) {
    QAction* action = AddMenuItem(menu, name, caption, hint, help);
    action->setEnabled(true);
    QObject::connect(action, &QAction::triggered, context, handler);
    return action;
}

}  // namespace zelvora
