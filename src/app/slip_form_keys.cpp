// The slip form's keyboard: the account boxes run on into each other, Enter moves on where it
// has no other use, and a page chosen from the keyboard takes the focus to its first field.
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <vector>

#include "app/slip_form.h"
#include "slip/slip_fields.h"

namespace zelvora {

namespace {

// The account number's boxes: typing a box full moves to the next one, and a digit typed at the
// end of a full box goes on into the next, as the boxes on the paper slip run on.
class AccountBoxes : public QObject {
  public:
    AccountBoxes(std::vector<QLineEdit*> boxes, QObject* parent)
        : QObject(parent), boxes_(std::move(boxes)) {
        for (size_t i = 0; i + 1 < boxes_.size(); ++i) {
            boxes_[i]->installEventFilter(this);
            connect(boxes_[i], &QLineEdit::textEdited, this, [this, i] {
                if (AtTheEndOfAFullBox(*boxes_[i])) {
                    MoveTo(*boxes_[i + 1]);
                }
            });
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        for (size_t i = 0; i + 1 < boxes_.size(); ++i) {
            if (watched == boxes_[i] && typed.size() == 1 && typed.front().isDigit() &&
                AtTheEndOfAFullBox(*boxes_[i])) {
                MoveTo(*boxes_[i + 1]);
                boxes_[i + 1]->insert(typed);
                return true;
            }
        }
        return false;
    }

  private:
    static bool AtTheEndOfAFullBox(const QLineEdit& box) {
        const SlipField* field = FindSlipField(box.objectName());
        const qsizetype length = box.text().size();
        return field != nullptr && field->typingLimit > 0 && length >= field->typingLimit &&
               !box.hasSelectedText() && box.cursorPosition() == length;
    }
    static void MoveTo(QLineEdit& box) {
        box.setFocus(Qt::TabFocusReason);
        box.selectAll();  // what is typed next replaces it, as Tab into it would
    }

    std::vector<QLineEdit*> boxes_;
};

// Gives the focus to the first widget after from in the focus chain that Tab would stop at,
// within (when given) container; false when there is none.
bool FocusNextAfter(QWidget* from, const QWidget* container = nullptr) {
    for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain()) {
        if (container != nullptr && !container->isAncestorOf(next)) {
            return false;
        }
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible()) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

}  // namespace

void SlipForm::ConnectKeyboard() {
    new AccountBoxes({accountSymbol_, accountCheckDigit_, accountNumber_}, this);
    // Tab from the last box goes on to the name, not into the font list beside the boxes.
    setTabOrder(accountNumber_, subscriberName_);
    // Enter moves on in a one-line field with no other use for it; the postal code's offer of
    // addresses keeps its Enter.
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        if (field != recipientZip_ && !field->objectName().isEmpty()) {
            connect(field, &QLineEdit::returnPressed, field, [field] { FocusNextAfter(field); });
        }
    }
    // A page chosen from the keyboard (Ctrl+Tab) has the focus on its first field.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        const QWidget* focused = QApplication::focusWidget();
        if (focused != nullptr && !isAncestorOf(focused)) {
            return;  // the focus is elsewhere (a menu, another window): it stays there
        }
        FocusNextAfter(currentWidget(), currentWidget());
    });
}

}  // namespace zelvora
