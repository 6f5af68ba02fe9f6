/*
 * Creates menus and menu items, which belong to the menu bar or menu they are added to, and
 * attaches object names, hints and help topics.
 */
#include "widgets/menu_items.h"

#include <QMenuBar>

#include "widgets/control_hints.h"

namespace zelvora {

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption, int help) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    // The menu and its action are separate objects; with name "File" the action becomes
    // "FileAction".
    menu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    SetHelpContext(menu, help);
    SetHelpContext(menu->menuAction(), help);
    return menu;
}

QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, const QString& hint,
                     int help) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) {
        SetHint(action, hint);
    }
    if (help != 0) {
        SetHelpContext(action, help);
    }
    // The overload that takes a handler enables the item again after this call.
    action->setEnabled(false);
    return action;
}

}  // namespace zelvora
