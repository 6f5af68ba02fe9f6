#pragma once

#include <QString>

class QWidget;

namespace zelvora {

// What a screen reader says for a window's controls, given in one place: each slip field's
// control is named by the field table's label, a control with a label pointing at it
// (QLabel::setBuddy) by that label, a button showing only an icon by its tool tip; each control
// is described by its status-bar hint, after the words for a problem it is marked with.
// A name the code gave a control itself is kept.
void NameControls(QWidget* root);

// From now on names the controls of every window as it is shown (the main window and each of
// its dialogs); calling it again does nothing more.
void NameControlsOfEveryWindow();

// Tells a screen reader why control is marked (as a red frame shows it): problem goes in front
// of its description; an empty problem takes the words away again.
void SetProblemDescription(QWidget* control, const QString& problem);

}  // namespace zelvora
