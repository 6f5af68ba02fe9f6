/*
 * Carries out an edit command on whichever kind of text control the target is. The target is first
 * resolved to a QLineEdit, directly or inside a combo or spin box, and then tried as one of the
 * two multi-line editors; one template serves all three since they share the same method names. A
 * null target fails each cast, so nothing happens.
 */
#include "widgets/edit_commands.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace zelvora {

namespace {

QLineEdit* LineEditOf(QWidget* target) {
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        return edit;
    }
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        return combo->lineEdit();  // null unless the list is editable
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(target)) {
        // The spin box's own lineEdit() is protected, so the field is found as a child.
        return spin->findChild<QLineEdit*>();
    }
    return nullptr;
}

// Mirrors the fields' own key handling: a read-only field keeps its text, and a password is
// never put on the clipboard.
template <typename Edit>
void Run(EditCommand command, Edit& edit, bool copyable) {
    const bool editable = !edit.isReadOnly();
    switch (command) {
        case EditCommand::Undo:
            if (editable) {
                edit.undo();
            }
            break;
        case EditCommand::Cut:
            // Skipped whole for a masked field, so its text is not removed without reaching the
            // clipboard. Copy needs no test because QLineEdit::copy does nothing unless the echo
            // mode is Normal.
            if (editable && copyable) {
                edit.cut();
            }
            break;
        case EditCommand::Copy:
            edit.copy();
            break;
        case EditCommand::Paste:
            if (editable) {
                edit.paste();
            }
            break;
    }
}

}  // namespace

void RunEditCommand(EditCommand command, QWidget* target) {
    if (QLineEdit* edit = LineEditOf(target)) {
        Run(command, *edit, edit->echoMode() == QLineEdit::Normal);
    } else if (auto* text = qobject_cast<QTextEdit*>(target)) {
        Run(command, *text, true);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
        Run(command, *plain, true);
    }
}

void RunEditCommand(EditCommand command) {
    RunEditCommand(command, QApplication::focusWidget());
}

}  // namespace zelvora
