/*
 * Runs undo, cut, copy and paste through RunEditCommand against real Qt controls and checks both
 * the control's text and the system clipboard. Most tests pass the target control explicitly,
 * while the last leaves it out and relies on keyboard focus. The clipboard is shared by the whole
 * process, so the fixture puts a known word there before each test and the looping tests reset it
 * where a row could affect the next. TextOf lets one table cover several kinds of control.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>

#include "widgets/edit_commands.h"

namespace zelvora {
namespace {

QString Clipboard() {
    return QGuiApplication::clipboard()->text();
}

void SetClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

// The text a control shows, whatever its kind.
QString TextOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return combo->currentText();
    }
    // The cast goes to the base class, so any kind of spin box is read by its shown text and not
    // by its number.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        return spin->text();
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        return plain->toPlainText();
    }
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        return rich->toPlainText();
    }
    // Controls of other kinds, and null, read as an empty string.
    return {};
}

// The word "before" marks an untouched clipboard: a test that still finds it knows that nothing
// was copied or cut. Controls created with window_ as parent are deleted along with it.
class EditCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override { SetClipboard(QStringLiteral("before")); }

    QWidget window_;
};

TEST_F(EditCommandsTest, CutTakesTheSelectionAndPasteRespectsTheFieldsLimit) {
    auto* account = new QLineEdit(QStringLiteral("12345"), &window_);
    account->setMaxLength(5);
    // Cut works on the selection, so without this the field would keep its digits.
    account->selectAll();
    RunEditCommand(EditCommand::Cut, account);
    EXPECT_EQ(account->text(), QString());
    EXPECT_EQ(Clipboard(), QStringLiteral("12345"));

    const struct {
        const char* name;
        // Builds the target inside the given parent, which then owns it. Each row needs its own
        // function because limits, validators and modes differ by control type.
        std::function<QWidget*(QWidget*)> make;
        const char* clipboard;
        const char* expected;
    } rows[] = {
        {"short enough", [](QWidget* p) { return new QLineEdit(p); }, "12345", "12345"},
        {"cut to the length limit",
         [](QWidget* p) {
             // The caret starts behind 99. With a limit of 8 there is room for six more
             // characters, so 1234567890 is cut to 123456.
             auto* e = new QLineEdit(QStringLiteral("99"), p);
             e->setMaxLength(8);
             return e;
         },
         "1234567890", "99123456"},
        {"refused by the validator",
         [](QWidget* p) {
             // Pasting would give 123a, which the pattern cannot accept. The paste is refused as a
             // whole, so not even the 3 gets in.
             auto* e = new QLineEdit(QStringLiteral("12"), p);
             e->setValidator(new QRegularExpressionValidator(
                 QRegularExpression(QStringLiteral("[0-9]{0,8}")), e));
             return e;
         },
         "3a", "12"},
        {"read-only field",
         [](QWidget* p) {
             auto* e = new QLineEdit(QStringLiteral("fixed"), p);
             e->setReadOnly(true);
             return e;
         },
         "12345", "fixed"},
        {"spin box",
         [](QWidget* p) {
             auto* s = new QSpinBox(p);
             // The default maximum of 99 would not admit 4321, so the range is widened first.
             s->setRange(0, 99999);
             // Empties the inner line edit, since a new spin box shows 0 and the pasted digits
             // would join it.
             s->findChild<QLineEdit*>()->clear();
             return s;
         },
         "4321", "4321"},
        {"editable drop-down list",
         [](QWidget* p) {
             auto* c = new QComboBox(p);
             // Being editable gives the list a line edit to paste into. A fixed list has none and
             // is covered by a later test.
             c->setEditable(true);
             return c;
         },
         "ＭＳ ゴシック", "ＭＳ ゴシック"},
        {"multi-line field", [](QWidget* p) { return new QPlainTextEdit(p); }, "一行目\n二行目",
         "一行目\n二行目"},
        {"rich text pane", [](QWidget* p) { return new QTextEdit(p); }, "abc", "abc"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* target = row.make(&window_);
        // Set anew for each row, because the rows paste different texts.
        SetClipboard(QString::fromUtf8(row.clipboard));
        RunEditCommand(EditCommand::Paste, target);
        EXPECT_EQ(TextOf(target), QString::fromUtf8(row.expected));
    }
}

TEST_F(EditCommandsTest, UndoTakesBackThePasteAndCopyLeavesTheText) {
    auto* zip = new QLineEdit(QStringLiteral("123"), &window_);
    SetClipboard(QStringLiteral("4567"));
    RunEditCommand(EditCommand::Paste, zip);
    ASSERT_EQ(zip->text(), QStringLiteral("1234567"));
    // A single undo takes back the whole paste, not one character, and stops at the text the field
    // was created with.
    RunEditCommand(EditCommand::Undo, zip);
    EXPECT_EQ(zip->text(), QStringLiteral("123"));

    auto* memo = new QPlainTextEdit(QStringLiteral("通信文"), &window_);
    memo->selectAll();
    RunEditCommand(EditCommand::Copy, memo);
    EXPECT_EQ(Clipboard(), QStringLiteral("通信文"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("通信文"));
}

// Read-only text may be copied but not cut or undone, while password text may be neither cut nor
// copied. Each row checks the clipboard as well as the field, since a cut could fail on one side
// alone.
TEST_F(EditCommandsTest, ProtectedTextStaysWhereItIs) {
    const struct {
        const char* name;
        QLineEdit::EchoMode echo;
        bool readOnly;
        EditCommand command;
        const char* clipboard;  // afterwards
        const char* text;       // afterwards
    } rows[] = {
        {"read-only cut", QLineEdit::Normal, true, EditCommand::Cut, "before", "secret"},
        {"read-only copy", QLineEdit::Normal, true, EditCommand::Copy, "secret", "secret"},
        {"read-only undo", QLineEdit::Normal, true, EditCommand::Undo, "before", "secret"},
        {"password cut", QLineEdit::Password, false, EditCommand::Cut, "before", "secret"},
        {"password copy", QLineEdit::Password, false, EditCommand::Copy, "before", "secret"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // SetUp runs once per test, not per row. Without this reset the read-only copy would leave
        // "secret" behind for the rows after it.
        SetClipboard(QStringLiteral("before"));
        QLineEdit edit;
        // Text given to the constructor leaves no undo step, but inserted text does. The read-only
        // undo row therefore proves a refusal and not just an empty history.
        edit.insert(QStringLiteral("secret"));  // something to undo
        edit.setEchoMode(row.echo);
        edit.setReadOnly(row.readOnly);
        edit.selectAll();
        RunEditCommand(row.command, &edit);
        EXPECT_EQ(Clipboard(), QString::fromUtf8(row.clipboard));
        EXPECT_EQ(edit.text(), QString::fromUtf8(row.text));
    }
}

// Covers a check box, a button, a list that cannot be edited and no control at all. A command must
// neither crash, change their state nor write to the clipboard.
TEST_F(EditCommandsTest, ControlsWithoutTextIgnoreEveryCommand) {
    auto* check = new QCheckBox(QStringLiteral("金額を印刷する"), &window_);
    check->setChecked(true);
    auto* button = new QPushButton(QStringLiteral("OK"), &window_);
    auto* fixedList = new QComboBox(&window_);
    fixedList->addItems({QStringLiteral("（なし）"), QStringLiteral("１．払出")});
    fixedList->setCurrentIndex(1);
    // The casts give the list one element type, which the loop needs to deduce it.
    for (QWidget* target : {static_cast<QWidget*>(check), static_cast<QWidget*>(button),
                            static_cast<QWidget*>(fixedList), static_cast<QWidget*>(nullptr)}) {
        // The null target has no meta-object, so it gets a label of its own.
        SCOPED_TRACE(target ? target->metaObject()->className() : "no control");
        for (EditCommand command :
             {EditCommand::Undo, EditCommand::Cut, EditCommand::Copy, EditCommand::Paste}) {
            RunEditCommand(command, target);
        }
        EXPECT_EQ(Clipboard(), QStringLiteral("before"));
    }
    EXPECT_TRUE(check->isChecked());
    // Pasting "before" must neither select another entry nor add one.
    EXPECT_EQ(fixedList->currentIndex(), 1);
    EXPECT_EQ(fixedList->count(), 2);
}

TEST_F(EditCommandsTest, MenuCommandsActOnTheFocusedControl) {
    auto* layout = new QVBoxLayout(&window_);
    auto* account = new QLineEdit(QStringLiteral("00120"), &window_);
    auto* zip = new QLineEdit(&window_);
    zip->setMaxLength(8);
    auto* check = new QCheckBox(QStringLiteral("受取人を印刷する"), &window_);
    layout->addWidget(account);
    layout->addWidget(zip);
    layout->addWidget(check);
    window_.show();
    window_.activateWindow();
    // A control gets keyboard focus only in an active window, so the test stops here if the window
    // never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));

    account->setFocus();
    account->selectAll();
    // With no target given, the command goes to the focused control, here the account field. Its
    // 00120 stays on the clipboard for the pastes that follow.
    RunEditCommand(EditCommand::Cut);
    EXPECT_EQ(account->text(), QString());
    zip->setFocus();
    RunEditCommand(EditCommand::Paste);
    // The first paste fills five of the eight places, so the second adds just 001.
    RunEditCommand(EditCommand::Paste);
    EXPECT_EQ(zip->text(), QStringLiteral("00120001")) << "the second paste is cut to the limit";

    check->setFocus();
    // With focus on the check box, neither command may fall back to the field that had focus
    // before. The clipboard and zip checks below would show it.
    RunEditCommand(EditCommand::Paste);
    RunEditCommand(EditCommand::Cut);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(Clipboard(), QStringLiteral("00120"));
    EXPECT_EQ(zip->text(), QStringLiteral("00120001"));
}

}  // namespace
}  // namespace zelvora
