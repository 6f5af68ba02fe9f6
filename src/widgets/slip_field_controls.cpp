/*
 * Copies one slip field at a time between a record and its control, in either direction. The
 * field's kind selects both the control type to look for and the record member, reached through
 * the field's member pointer. The two functions are counterparts, so a new kind needs a case in
 * both.
 */
#include "widgets/slip_field_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "widgets/field_widgets.h"

namespace zelvora {

namespace {

// The text that shows lines in a plain-text field, last empty lines included.
QString TextForLines(const QStringList& lines) {
    QString text = TextOf(lines);
    // For the lines "a" and "" the last one is empty, so one more line break follows what TextOf
    // gives.
    if (!lines.isEmpty() && lines.constLast().isEmpty()) {
        text += QLatin1Char('\n');
    }
    return text;
}

}  // namespace

// A null control or one of an unexpected type fails the cast, and the record keeps the value it
// had. Only the member pointer belonging to the kind is used.
void ReadFieldFromControl(const SlipField& field, const QWidget* control, SlipRecord& slip) {
    switch (field.kind) {
        case SlipFieldKind::Flag:
            if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
                slip.*field.flag = button->isChecked();
            }
            return;
        case SlipFieldKind::Choice:
            if (const auto* list = qobject_cast<const QComboBox*>(control)) {
                // This is -1 when nothing is selected.
                slip.*field.choice = list->currentIndex();
            }
            return;
        case SlipFieldKind::Lines:
            if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control)) {
                slip.*field.lines = LinesOf(edit->toPlainText());
            }
            return;
        case SlipFieldKind::Font:
            if (const auto* list = qobject_cast<const FontList*>(control)) {
                // The name is the wanted face, not the label shown for a substituted one.
                slip.*field.text = list->Name();
            }
            return;
        case SlipFieldKind::Size:
            // A field left without a number prints in the size it always has been then.
            if (const auto* edit = qobject_cast<const SpinField*>(control)) {
                slip.*field.number = edit->Number().value_or(field.fallback);
            }
            return;
        case SlipFieldKind::Line:
            if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
                slip.*field.text = edit->text();
            }
            return;
    }
}

void ShowFieldInControl(const SlipField& field, const SlipRecord& slip, QWidget* control) {
    switch (field.kind) {
        case SlipFieldKind::Flag:
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                button->setChecked(slip.*field.flag);
            }
            return;
        case SlipFieldKind::Choice:
            if (auto* list = qobject_cast<QComboBox*>(control)) {
                const int index = slip.*field.choice;
                // An index past the end of the list selects nothing: 5 in a list of three entries
                // becomes -1, and reading the control then gives -1.
                list->setCurrentIndex(index < list->count() ? index : -1);
            }
            return;
        case SlipFieldKind::Lines:
            if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
                edit->setPlainText(TextForLines(slip.*field.lines));
            }
            return;
        case SlipFieldKind::Font:
            if (auto* list = qobject_cast<FontList*>(control)) {
                // This may add an entry to the list, when the face is not installed but another
                // can draw it.
                list->SelectName(slip.*field.text);
            }
            return;
        case SlipFieldKind::Size:
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                // Set as stored, even outside a spin field's bounds; the field clamps it when it
                // next loses the focus.
                edit->setText(QString::number(slip.*field.number));
            }
            return;
        case SlipFieldKind::Line:
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                edit->setText(slip.*field.text);
            }
            return;
    }
}

}  // namespace zelvora
