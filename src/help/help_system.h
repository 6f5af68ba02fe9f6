#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "help/help_index.h"

class QAction;
class QWidget;

namespace zelvora {

class HelpWindow;

// The dynamic property that gives a window, control or menu item its help context number.
inline constexpr char kHelpContextProperty[] = "helpContext";

// The program's help: pages bundled with the program, shown in one help window that the help
// commands and F1 open. The main window owns it and quits it when it closes.
class HelpSystem {
  public:
    HelpSystem();
    ~HelpSystem();
    HelpSystem(const HelpSystem&) = delete;
    HelpSystem& operator=(const HelpSystem&) = delete;

    void ShowContents();
    // Opens the keyword search.
    void ShowSearch();
    void ShowHowToUse();
    // Shows the topic of a help context number; a number without a topic shows the contents.
    void ShowTopic(int helpContext);
    // Closes the help window.
    void Quit();

    bool HasTopic(int helpContext) const;
    // The help window, null until help is first shown.
    HelpWindow* Window() const { return window_.get(); }

    // The folder the pages are read from.
    static QString Folder();

  private:
    HelpWindow& OpenWindow();

    const std::vector<HelpTopic>& Topics() const;

    mutable std::optional<std::vector<HelpTopic>> topics_;
    std::unique_ptr<HelpWindow> window_;
};

// The help context of a control: its own, else that of its nearest enclosing widget that has
// one; 0 when none has.
int HelpContextFor(const QWidget* widget);
// The help context of a menu item, 0 when it has none.
int HelpContextFor(const QAction* action);

// Makes F1 show help for as long as mainWindow exists: the topic of the highlighted menu item
// while a menu is open, otherwise that of the control with the keyboard focus.
void InstallContextHelp(QWidget* mainWindow, HelpSystem& help);

}  // namespace zelvora
