// The main window's text page: send buttons, clean-up buttons, its tool bar and loading a file.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>

#include "app/main_window_fixture.h"
#include "platform/shift_jis.h"

namespace zelvora {
namespace {

// Counted from 0, so this is the fifth tab. It must follow the order of the tabs, because the pane
// and its buttons exist only once this page has been chosen.
constexpr int kTextTab = 4;

// Opens the main window on its text page. Tests put text into the pane, click buttons by object
// name and read the slip's fields and switches back from the widgets, so the whole path through
// the window is tried.
class TextPageTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        // The page is built when its tab is first chosen.
        Find<QTabWidget>(*window_, "PageControl1")->setCurrentIndex(kTextTab);
        pane_ = Find<QPlainTextEdit>(*window_, "RichEdit1");
        // Empties the record of shown dialogs before the test begins.
        Shown();
    }

    // Fills the pane and selects from..to (character positions).
    void Select(const QString& text, int from, int to) {
        pane_->setPlainText(text);
        // This cursor is separate from the pane's own, so the selection takes effect only when it
        // is handed back below. A line break counts as one position.
        QTextCursor cursor(pane_->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        pane_->setTextCursor(cursor);
    }
    void Click(const char* button) { Find<QToolButton>(*window_, button)->click(); }
    // Reads a multi-line or a single-line field; name must belong to one of these two kinds of
    // widget.
    QString FieldText(const char* name) {
        QWidget* field = Find<QWidget>(*window_, name);
        if (auto* lines = qobject_cast<QPlainTextEdit*>(field)) {
            return lines->toPlainText();
        }
        return qobject_cast<QLineEdit*>(field)->text();
    }
    bool Checked(const char* name) { return Find<QCheckBox>(*window_, name)->isChecked(); }

    std::unique_ptr<MainWindow> window_;
    // Owned by the window, so it must not be used after window_ is gone.
    QPlainTextEdit* pane_ = nullptr;
};

TEST_F(TextPageTest, SendButtonsSetTheWholeSelectionAndCheckTheBlocksSwitch) {
    const struct {
        const char* button;
        const char* target;
        const char* checkBox;
        QString selected;
    } cases[] = {
        // Full-width digits arrive as they are, beyond the typing limit.
        {"SpeedButton1", "Ekouza1", "CheckBox1", "００１２０９"},
        {"SpeedButton2", "Ekouza2", "CheckBox1", "1234567"},
        {"SpeedButton3", "Ekouza3", "CheckBox1", "123456"},
        {"SpeedButton4", "Ekanyu", "CheckBox1", "山田商店\n経理部"},
        {"SpeedButton5", "SEkingaku", "CheckBox2", "12,000"},
        {"SpeedButton6", "MemoTsuushin", "CheckBox3", "いつも\nありがとう"},
        {"SpeedButton7", "Ezip", "CheckBox4", "100-0001"},
        {"SpeedButton8", "Maddres", "CheckBox4", "東京都\n千代田区\n１－１"},
        {"SpeedButton9", "Ename", "CheckBox4", "受取 太郎"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A new slip for each case, so that a value or a switch left by the one before cannot make
        // it pass.
        window_->NewSlip();
        // The account's and the recipient's switches are never both checked.
        const QString checkBox = QString::fromLatin1(c.checkBox);
        const char* partner = checkBox == "CheckBox1"   ? "CheckBox4"
                              : checkBox == "CheckBox4" ? "CheckBox1"
                                                        : nullptr;
        // The partner is checked beforehand, so that the click has to uncheck it. The switches
        // CheckBox2 and CheckBox3 have no partner.
        if (partner != nullptr) {
            Find<QCheckBox>(*window_, partner)->setChecked(true);
        }
        const QString text = "前置き\n" + c.selected + "\n後書き";
        // The text before the selection takes 4 positions, three characters and a line break; the
        // first case therefore selects 4 to 10.
        Select(text, 4, 4 + static_cast<int>(c.selected.size()));
        Click(c.button);
        // The multi-line cases also show that breaks arrive as "\n", although Qt holds a
        // selection's breaks as paragraph separators.
        EXPECT_EQ(FieldText(c.target), c.selected);
        EXPECT_TRUE(Checked(c.checkBox));
        if (partner != nullptr) {
            EXPECT_FALSE(Checked(partner));
        }
        // Sending copies: the selection stays in the pane.
        EXPECT_EQ(pane_->toPlainText(), text);
    }
    // A multi-line target's change behaviour runs.
    Select("東京都\n千代田区\n１－１", 0, 12);
    // The selection from 0 to 12 is the whole text, 3 + 1 + 4 + 1 + 3 positions, and its three
    // lines must show in the address's line count.
    Click("SpeedButton8");
    EXPECT_EQ(Find<QLabel>(*window_, "Ladno")->text(), "3 行");
}

TEST_F(TextPageTest, SendingNothingOnlyChecksTheSwitch) {
    SlipRecord slip = window_->CurrentSlip();
    slip.Ekouza1 = "00120";
    slip.CheckBox4 = true;
    window_->ApplySlip(slip);
    // Both ends are 2, so there is a caret but no selection. The click must not empty the field,
    // yet the switches change as for a real send.
    Select("12345", 2, 2);
    Click("SpeedButton1");
    EXPECT_EQ(FieldText("Ekouza1"), "00120");
    EXPECT_TRUE(Checked("CheckBox1"));
    EXPECT_FALSE(Checked("CheckBox4"));
}

TEST_F(TextPageTest, CleanUpButtonsWorkOnTheWholePaneAndCanBeUndone) {
    const QString original = "\t１,２３４\t円 \n\n　\nＡ－１，０００\n";
    pane_->setPlainText(original);
    Click("SpeedButton12");
    // Only digits become half-width; the full-width minus and comma stay.
    EXPECT_EQ(pane_->toPlainText(), "\t1,234\t円 \n\n　\nＡ－1，000\n");
    Click("SpeedButton14");
    // Tabs and half-width blanks go, but the full-width blank stays.
    EXPECT_EQ(pane_->toPlainText(), "1,234円\n\n　\nＡ－1，000\n");
    Click("SpeedButton15");
    // Empty lines go, the one at the end included. The line holding a full-width blank is not
    // empty and stays.
    EXPECT_EQ(pane_->toPlainText(), "1,234円\n　\nＡ－1，000");
    Click("SpeedButton16");
    // Commas of both widths go, so "1,234" becomes "1234" and "1，000" becomes "1000".
    EXPECT_EQ(pane_->toPlainText(), "1234円\n　\nＡ－1000");
    // No button may leave a wait cursor behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Each of the four clicks must be a single undo step, however many places it changed, for four
    // undos to bring the first text back.
    for (int step = 0; step < 4; ++step) {
        pane_->undo();
    }
    EXPECT_EQ(pane_->toPlainText(), original);
}

TEST_F(TextPageTest, ToolBarEditsThePane) {
    Select("abcdef", 1, 3);
    Click("ToolButton6");  // cut
    EXPECT_EQ(pane_->toPlainText(), "adef");
    EXPECT_EQ(QApplication::clipboard()->text(), "bc");
    // Cutting left the caret at position 1, so pasting there restores the text.
    Click("ToolButton8");  // paste at the caret
    EXPECT_EQ(pane_->toPlainText(), "abcdef");
    Select("abcdef", 4, 6);
    Click("ToolButton7");  // copy
    EXPECT_EQ(QApplication::clipboard()->text(), "ef");
    // Copying kept the selection, so this takes "ef" out of the pane.
    Click("ToolButton9");  // delete
    EXPECT_EQ(pane_->toPlainText(), "abcd");
    EXPECT_EQ(QApplication::clipboard()->text(), "ef");
    Click("ToolButton4");  // empty the pane
    EXPECT_EQ(pane_->toPlainText(), "");
}

TEST_F(TextPageTest, OpeningAFileReplacesThePaneAndKeepsTheOpenDialogsSettings) {
    // Saving a document gives the open dialog a file name and folder to keep.
    const QString document = FilePath("slip.tvd");
    dialogs::testing::PushFileName(document);
    Find<QAction>(*window_, "SaveAs1")->trigger();
    Shown();
    const FileDialogState before = window_->CurrentState().openDialog;
    ASSERT_EQ(before.fileName, document);
    pane_->setPlainText("前の内容");
    const QString utf8 = FilePath("list.txt");
    {
        // The inner block closes the file, so that its content is on disk before the button loads
        // it.
        QFile file(utf8);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString("山田商店\r00120-4-1\r\r").toUtf8());
    }
    dialogs::testing::PushFileName(utf8);
    Click("ToolButton5");
    // Each lone CR becomes a line break, and both at the end stay: the pane shows the file as it
    // is, without the line skipping of the subscriber import.
    EXPECT_EQ(pane_->toPlainText(), "山田商店\n00120-4-1\n\n");
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, dialogs::testing::Shown::Kind::OpenFile);
    EXPECT_EQ(shown[0].request.title, "テキストを読み込み");
    EXPECT_EQ(shown[0].request.filter, "テキスト (*.txt);;すべて (*)");
    EXPECT_EQ(shown[0].request.defaultSuffix, "txt");
    // The document's name is proposed here, and loading list.txt must not replace it in the
    // settings.
    EXPECT_EQ(shown[0].request.fileName, document);

    // Cancelled, or a file that cannot be read: the pane keeps its text.
    Click("ToolButton5");
    const QString missing = FilePath("missing.txt");
    dialogs::testing::PushFileName(missing);
    Click("ToolButton5");
    EXPECT_EQ(pane_->toPlainText(), "山田商店\n00120-4-1\n\n");
    shown = Shown();
    // The cancelled dialog, the dialog that chose the missing file, and the error for that file.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].kind, dialogs::testing::Shown::Kind::Error);
    EXPECT_TRUE(shown[2].text.contains(QDir::toNativeSeparators(missing)));
    // Compares the complete dialog state after a load, a cancel and a failure, as each of them
    // could have overwritten it.
    EXPECT_EQ(window_->CurrentState().openDialog, before);
}

}  // namespace
}  // namespace zelvora
