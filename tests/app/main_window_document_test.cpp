// The document in use: its title, the unsaved-changes mark, saving over it, and the question
// before a changed slip is replaced or the window closes.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <optional>

#include "main_window_fixture.h"
#include "platform/ini_file.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

class DocumentTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        document_ = FilePath(QStringLiteral("shop.tvd"));
        Name()->setText(QStringLiteral("山田"));
        dialogs::testing::PushFileName(document_);
        Trigger("SaveAs1");
        Shown();
    }
    void Trigger(const char* action) { Find<QAction>(*window_, action)->trigger(); }
    QLineEdit* Name() { return Find<QLineEdit>(*window_, "Ename"); }
    QString Stored(const QString& path) {
        return IniFile(path).ReadString(QStringLiteral("TabSheet4"), QStringLiteral("Ename"), {});
    }

    std::unique_ptr<MainWindow> window_;
    QString document_;
};

TEST_F(DocumentTest, TheTitleNamesTheDocumentOnceAndMarksChanges) {
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("shop[*]"));
    EXPECT_FALSE(window_->isWindowModified());
    Name()->setText(QStringLiteral("鈴木"));
    EXPECT_TRUE(window_->isWindowModified());
    Name()->setText(QStringLiteral("山田"));  // back as saved
    EXPECT_FALSE(window_->isWindowModified());
}

// The file commands answer the desktop's standard keys (Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+P, Ctrl+Q
// on Linux and Windows).
TEST_F(DocumentTest, FileCommandsHaveTheStandardKeys) {
    const std::pair<const char*, QKeySequence::StandardKey> keys[] = {
        {"New1", QKeySequence::New},   {"Open1", QKeySequence::Open},
        {"Save1", QKeySequence::Save}, {"Print1", QKeySequence::Print},
        {"Exit1", QKeySequence::Quit},
    };
    for (const auto& [name, key] : keys) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Find<QAction>(*window_, name)->shortcut(), QKeySequence(key));
    }
}

TEST_F(DocumentTest, SaveWritesOverTheDocumentWithoutAsking) {
    auto* save = Find<QAction>(*window_, "Save1");
    EXPECT_EQ(save->text(), QStringLiteral("上書き保存(&S)"));
    EXPECT_EQ(save->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(Find<QAction>(*window_, "SaveAs1")->text(),
              QStringLiteral("名前を付けて保存(&A)..."));

    Name()->setText(QStringLiteral("鈴木"));
    save->trigger();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Stored(document_), QStringLiteral("鈴木"));
    EXPECT_FALSE(window_->isWindowModified());

    // Without a document, saving asks for a name.
    Trigger("New1");
    Name()->setText(QStringLiteral("佐藤"));
    const QString other = FilePath(QStringLiteral("other.tvd"));
    dialogs::testing::PushFileName(other);
    save->trigger();
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::SaveFile);
    EXPECT_EQ(Stored(other), QStringLiteral("佐藤"));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("other[*]"));
}

// Two slips for the same subscriber propose the same name: every save and export from the window
// asks before it replaces a file, "いいえ" first, and then offers the dialog again.
TEST_F(DocumentTest, SavingOverAnotherFileAsksFirst) {
    const char* const commands[] = {"SaveAs1", "Msavetxttxt", "Msavetxtcsv"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        const QString taken = FilePath(QStringLiteral("taken"));
        {
            QFile file(taken);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("first");
        }
        const auto contents = [&] {
            QFile file(taken);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // The default answer keeps the file; the dialog comes back and is cancelled.
        dialogs::testing::PushFileName(taken);
        Trigger(command);
        auto shown = Shown();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0].kind, Kind::SaveFile);
        EXPECT_EQ(shown[1].kind, Kind::Question);
        EXPECT_EQ(shown[1].text, QStringLiteral("takenは既に存在します。上書きしますか？"));
        EXPECT_EQ(shown[2].kind, Kind::SaveFile);
        EXPECT_EQ(contents(), QByteArray("first"));

        dialogs::testing::PushFileName(taken);
        dialogs::testing::PushAnswer(true);
        Trigger(command);
        shown = Shown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].kind, Kind::Question);
        EXPECT_NE(contents(), QByteArray("first"));
        QFile::remove(taken);
    }
}

TEST_F(DocumentTest, NewAndOpenAskBeforeAChangedSlipIsReplaced) {
    const QString opened = FilePath(QStringLiteral("opened.tvd"));
    SettingsState state;
    state.slip.Ename = QStringLiteral("開いた名前");
    SaveSettings(opened, state, PrintPositions::Standard());

    struct Case {
        const char* what;
        const char* command;
        int choice;  // 0 保存, 1 保存しない, 2 キャンセル
        QString nameAfter;
        QString storedAfter;
    };
    const Case cases[] = {
        {"New, cancelled", "New1", 2, QStringLiteral("鈴木"), QStringLiteral("山田")},
        {"New, not saved", "New1", 1, QString(), QStringLiteral("山田")},
        {"New, saved", "New1", 0, QString(), QStringLiteral("鈴木")},
        {"Open, cancelled", "Open1", 2, QStringLiteral("鈴木"), QStringLiteral("山田")},
        {"Open, saved", "Open1", 0, QStringLiteral("開いた名前"), QStringLiteral("鈴木")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveSettings(
            document_,
            [&] {
                SettingsState saved = window_->CurrentState();
                saved.slip.Ename = QStringLiteral("山田");
                return saved;
            }(),
            PrintPositions::Standard());
        // Back to the saved document, then changed.
        dialogs::testing::PushChoice(1);
        dialogs::testing::PushFileName(document_);
        Trigger("Open1");
        ASSERT_EQ(window_->DocumentPath(), document_);
        Name()->setText(QStringLiteral("鈴木"));
        dialogs::testing::Install();  // answers left unused

        dialogs::testing::PushChoice(c.choice);
        dialogs::testing::PushFileName(opened);
        Trigger(c.command);
        const auto shown = Shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].kind, Kind::Choice);
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("変更を保存しますか？")));
        EXPECT_EQ(Name()->text(), c.nameAfter);
        EXPECT_EQ(Stored(document_), c.storedAfter);
        dialogs::testing::Install();
    }

    // An unchanged slip is replaced without a question.
    Trigger("New1");
    EXPECT_TRUE(Shown().empty());
}

// Closing with unsaved changes asks as New and Open do; the window stays open unless the slip
// is saved or the user lets the changes go.
TEST_F(DocumentTest, ClosingWithUnsavedChangesAsksWhetherToSave) {
    struct Case {
        const char* what;
        bool untitled;         // no document: saving asks for a name, here cancelled
        bool documentBlocked;  // the document's path holds a folder: saving fails
        int choice;            // 0 保存, 1 保存しない, 2 キャンセル
        bool closes;
        QString stored;
        std::optional<Kind> then;  // shown after the question
    };
    // The untitled window first: it starts from the state file, which holds no name yet.
    const Case cases[] = {
        {"untitled, the name not given", true, false, 0, false, {}, Kind::SaveFile},
        {"cancelled", false, false, 2, false, QStringLiteral("山田"), {}},
        {"not saved", false, false, 1, true, QStringLiteral("山田"), {}},
        {"saved", false, false, 0, true, QStringLiteral("鈴木"), {}},
        {"saving fails", false, true, 0, false, {}, Kind::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString document = FilePath(QStringLiteral("%1.tvd").arg(c.what));
        SettingsState state;
        state.slip.Ename = QStringLiteral("山田");
        SaveSettings(document, state, PrintPositions::Standard());
        auto window = Start();
        window->show();
        if (!c.untitled) {
            window->OpenDocumentFile(document);
            ASSERT_EQ(window->DocumentPath(), document);
        }
        Find<QLineEdit>(*window, "Ename")->setText(QStringLiteral("鈴木"));
        if (c.documentBlocked) {
            ASSERT_TRUE(QFile::remove(document));
            ASSERT_TRUE(QDir().mkdir(document));
        }
        Shown();

        dialogs::testing::PushChoice(c.choice);
        EXPECT_EQ(window->close(), c.closes);
        EXPECT_EQ(window->isVisible(), !c.closes);
        const auto shown = Shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].kind, Kind::Choice);
        EXPECT_EQ(shown[0].text,
                  c.untitled ? QStringLiteral("変更を保存しますか？")
                             : QStringLiteral("「%1.tvd」への変更を保存しますか？").arg(c.what));
        ASSERT_EQ(shown.size(), c.then ? 2u : 1u);
        if (c.then) {
            EXPECT_EQ(shown[1].kind, *c.then);
        }
        if (!c.stored.isEmpty()) {
            EXPECT_EQ(Stored(document), c.stored);
        }
        dialogs::testing::Install();
    }

    // An unchanged slip closes without a question.
    window_->show();
    EXPECT_TRUE(window_->close());
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace zelvora
