#pragma once

#include <QObject>

class QAction;
class QLabel;
class QWidget;

namespace zelvora {

// A control's hint: the part before "|" is its tool tip, the part after it goes to the status
// bar; a hint without "|" serves as both.
void SetHint(QWidget* widget, const QString& hint);
void SetHint(QAction* action, const QString& hint);

// The help topic of a window, control or menu item, kept for the help system.
void SetHelpContext(QObject* object, int context);

// Shows the status-bar hints of window's controls and menu items in panel. A control without a
// hint of its own (such as a spin field's arrow button) shows its nearest parent's when the
// mouse enters it. A control taking the keyboard focus shows its hint too.
class StatusHints : public QObject {
  public:
    StatusHints(QWidget* window, QLabel* panel);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    QLabel* panel_;
};

}  // namespace zelvora
