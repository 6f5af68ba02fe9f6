#pragma once

class QWidget;

namespace zelvora {

enum class EditCommand { Undo, Cut, Copy, Paste };

// Runs an editing command on target exactly as its own keyboard shortcut would: a text field
// (also the field of a spin box or an editable drop-down list) undoes, cuts, copies or pastes;
// a read-only field only copies; any other control, or none, is left alone. Pasting goes
// through the field itself, so its length limit and its validator apply.
void RunEditCommand(EditCommand command, QWidget* target);
// The same on the control that has the keyboard focus: the Edit menu and the fields' pop-up
// menu act there.
void RunEditCommand(EditCommand command);

}  // namespace zelvora
