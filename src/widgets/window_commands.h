#pragma once

// A window's commands, each declared once for every place it shows in: its menu items, tool bar
// buttons and pop-up menu items are all made from its one row.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <span>

#include "widgets/drawn_icons.h"

class QToolButton;

namespace zelvora {

// A place a command shows in, with the object name tests and screen readers find it by and its
// own hint (SetHint: a tool button's "tip|status", a menu item's status-bar text).
struct CommandPlace {
    const char* name = nullptr;
    const char* hint = "";
};

// A tool bar button's icon: the desktop theme's, else the program's own drawing.
struct CommandIcon {
    const char* themeName = nullptr;
    DrawnIcon drawn = DrawnIcon::Printer;
};

// The first place is the menu item that carries the command out; every other place (another
// menu item, a tool bar button, a pop-up menu item) triggers that item, so that all of them run
// the one handler under the one shortcut, help topic and enabled state.
template <typename Window>
struct WindowCommand {
    std::array<CommandPlace, 3> places = {};
    const char* text = "";  // every menu item's caption
    int help = 0;           // 0 for none
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
    CommandIcon icon = {};                  // tool bar buttons only: the menus show none
    std::function<void(Window&)> run = {};  // none: the command is not available yet
};

// Between groups of places in a list given to AddCommandPlaces.
inline constexpr const char* kSeparator = nullptr;

// A button of a tool bar as the program's tool bars show them: an icon, raised under the mouse,
// with its hint.
QToolButton* AddToolButton(QToolBar* bar, const char* name, const QIcon& icon, const QString& hint);

// The menu item that carries a command out; disabled until it is given something to run.
QAction* AddCommandItem(QMenu* menu, const CommandPlace& place, const QString& text, int help,
                        QKeySequence::StandardKey shortcut);
// Another menu item of command: it triggers command, and is enabled when command is.
QAction* AddCommandCopy(QMenu* menu, const CommandPlace& place, const QString& text, int help,
                        QAction& command);
// A tool bar button of command, likewise. Its icon is looked up when first drawn; iconOwner's
// palette draws the fallback.
QToolButton* AddCommandButton(QToolBar* bar, const CommandPlace& place, const CommandIcon& icon,
                              QAction& command, const QWidget* iconOwner);

// Adds to container (a menu or a tool bar) the places named, in order. A place other than its
// command's first finds the command's menu item among the children of items, which must hold it
// by then.
template <typename Window>
void AddCommandPlaces(QWidget* container, std::span<const WindowCommand<Window>> commands,
                      Window& window, const QObject& items,
                      std::initializer_list<const char*> names) {
    auto* menu = qobject_cast<QMenu*>(container);
    for (const char* name : names) {
        if (name == kSeparator) {
            if (menu != nullptr) {
                menu->addSeparator();
            } else {
                static_cast<QToolBar*>(container)->addSeparator();
            }
            continue;
        }
        const WindowCommand<Window>* command = nullptr;
        std::size_t at = 0;
        for (const WindowCommand<Window>& candidate : commands) {
            for (at = 0; at < candidate.places.size(); ++at) {
                const char* placeName = candidate.places[at].name;
                if (placeName != nullptr && std::strcmp(placeName, name) == 0) {
                    command = &candidate;
                    break;
                }
            }
            if (command != nullptr) {
                break;
            }
        }
        Q_ASSERT_X(command != nullptr, "AddCommandPlaces", name);
        const CommandPlace& place = command->places[at];
        const QString text = QString::fromUtf8(command->text);
        if (at == 0) {
            QAction* item = AddCommandItem(menu, place, text, command->help, command->shortcut);
            if (command->run) {
                item->setEnabled(true);
                QObject::connect(item, &QAction::triggered, &window,
                                 [&window, command] { command->run(window); });
            }
            continue;
        }
        QAction* carrier = items.findChild<QAction*>(QString::fromLatin1(command->places[0].name));
        Q_ASSERT_X(carrier != nullptr, "AddCommandPlaces", command->places[0].name);
        if (menu != nullptr) {
            AddCommandCopy(menu, place, text, command->help, *carrier);
        } else {
            AddCommandButton(static_cast<QToolBar*>(container), place, command->icon, *carrier,
                             &window);
        }
    }
}

}  // namespace zelvora
