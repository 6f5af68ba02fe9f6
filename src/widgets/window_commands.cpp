/*
 * Builds the menu items and tool bar buttons through which a window's commands are chosen. One
 * menu item carries the command; copies and buttons trigger that item and mirror its enabled
 * state, so the item has to exist before them.
 */
#include "widgets/window_commands.h"

#include <QToolButton>

#include "widgets/control_hints.h"
#include "widgets/lazy_icon.h"
#include "widgets/menu_items.h"

namespace zelvora {

namespace {

// A place that only passes its command on: it is available exactly when the command is.
template <typename Place>
void FollowEnabled(QAction& command, Place* place) {
    // enabledChanged reports only later changes, so the present state is copied first.
    place->setEnabled(command.isEnabled());
    QObject::connect(&command, &QAction::enabledChanged, place, &Place::setEnabled);
}

}  // namespace

QToolButton* AddToolButton(QToolBar* bar, const char* name, const QIcon& icon,
                           const QString& hint) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(icon);
    button->setAutoRaise(true);
    button->setMinimumSize(27, 26);
    SetHint(button, hint);
    // The button is made without a parent; adding it hands it to the tool bar.
    bar->addWidget(button);
    return button;
}

QAction* AddCommandItem(QMenu* menu, const CommandPlace& place, const QString& text, int help,
                        QKeySequence::StandardKey shortcut) {
    QAction* item = AddMenuItem(menu, place.name, text, QString::fromUtf8(place.hint), help);
    // UnknownKey stands for no shortcut. The item is returned still disabled, and the caller
    // enables it.
    if (shortcut != QKeySequence::UnknownKey) {
        item->setShortcut(shortcut);
    }
    return item;
}

QAction* AddCommandCopy(QMenu* menu, const CommandPlace& place, const QString& text, int help,
                        QAction& command) {
    // Without the command's shortcut: a key held by two items would carry out neither.
    QAction* item = AddMenuItem(menu, place.name, text, QString::fromUtf8(place.hint), help);
    FollowEnabled(command, item);
    // Triggering the command's own item runs whatever is connected there, so the copy needs no
    // handler.
    QObject::connect(item, &QAction::triggered, &command, &QAction::trigger);
    return item;
}

QToolButton* AddCommandButton(QToolBar* bar, const CommandPlace& place, const CommandIcon& icon,
                              QAction& command, const QWidget* iconOwner) {
    QToolButton* button = AddToolButton(
        bar, place.name,
        LazyThemeIcon(QString::fromLatin1(icon.themeName),
                      [iconOwner, drawn = icon.drawn] { return DrawnToolIcon(drawn, iconOwner); }),
        QString::fromUtf8(place.hint));
    FollowEnabled(command, button);
    QObject::connect(button, &QToolButton::clicked, &command, &QAction::trigger);
    return button;
}

}  // namespace zelvora
