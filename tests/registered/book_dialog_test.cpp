// The two address book dialogs, driven through the real main window.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "postal/postal_popup.h"
#include "registered/book_dialog_fixture.h"
#include "registered/payers_dialog.h"
#include "registered/subscribers_dialog.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

TEST_F(BookDialogTest, PayersDialogShowsTheFirstEntryAndLoadsThePickedOne) {
    StateFile(kTwoPayers);
    auto window = Start();
    WithDialog(*window, "Mharaikominin", [&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("TForm3"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("登録払込人"));
        EXPECT_EQ(Items(dialog), (QStringList{QStringLiteral("本社"), QStringLiteral("Branch")}));
        EXPECT_EQ(Find<QComboBox>(dialog, "ComboBox1")->currentIndex(), 0);
        EXPECT_EQ(Text(dialog, "Ezip"), QStringLiteral("100-0001"));
        EXPECT_EQ(Text(dialog, "Maddres"), QStringLiteral("東京都\n千代田区"));
        EXPECT_EQ(Text(dialog, "Ename"), QStringLiteral("山田"));
        // This edit is never stored: picking another entry replaces it without a question, and the
        // file comparison at the end would reveal it had it been written.
        SetText(dialog, "Ename", QStringLiteral("unsaved"));
        Pick(dialog, 1);
        EXPECT_EQ(Text(dialog, "Ezip"), QStringLiteral("530-0001"));
        EXPECT_EQ(Text(dialog, "Maddres"), QStringLiteral("大阪府"));
        EXPECT_EQ(Text(dialog, "Ename"), QStringLiteral("佐藤"));
        // Button6 empties the fields only; the entries stay in the file, as the last check shows.
        Click(dialog, "Button6");
        for (const char* field : {"Ezip", "Maddres", "Ename"}) {
            EXPECT_TRUE(Text(dialog, field).isEmpty()) << field;
        }
    });
    // Opening, picking and closing write nothing.
    EXPECT_EQ(StateText(),
              QString(kTwoPayers).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

TEST_F(BookDialogTest, NewPayerAsksForANameAndOverwritesOnlyWhenAllowed) {
    const struct {
        const char* name;
        // An empty string is an answer too, distinct from Cancel, yet it registers nothing either.
        std::optional<QString> answer;  // nothing: Cancel
        // Set only in rows whose name is already taken, because it also decides whether a third
        // window is expected in the record.
        std::optional<bool> overwrite;  // the question's answer, when it is asked
        QStringList items;
        // The index selected afterwards. Refusing the overwrite still selects the entry of that
        // name, so "BRANCH" answered with no gives 1, while a cancel stays at 0.
        int selected;
        // Entry 1 takes the typed 999-9999 only where the overwrite is allowed. Its name stays
        // "Branch" even when the answer was "branch".
        QString storedZipOfBranch;
    } cases[] = {
        {"new name",
         QStringLiteral("新規"),
         std::nullopt,
         {"本社", "Branch", "新規"},
         2,
         "530-0001"},
        {"same name in other case, no",
         QStringLiteral("BRANCH"),
         false,
         {"本社", "Branch"},
         1,
         "530-0001"},
        {"same name in other case, yes",
         QStringLiteral("branch"),
         true,
         {"本社", "Branch"},
         1,
         "999-9999"},
        {"cancel registers nothing", std::nullopt, std::nullopt, {"本社", "Branch"}, 0, "530-0001"},
        {"empty answer", QString(), std::nullopt, {"本社", "Branch"}, 0, "530-0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateFile(kTwoPayers);
        auto window = Start();
        // The checks after the dialog count on a record that begins with it: shown[0] is the
        // dialog, shown[1] the name question and shown[2] the overwrite question, if any.
        Shown();
        WithDialog(*window, "Button2", [&](QDialog& dialog) {
            SetText(dialog, "Ezip", QStringLiteral("999-9999"));
            SetText(dialog, "Ename", QStringLiteral("提案"));
            // Answers are queued before the click, since the questions are asked and answered
            // while click() runs.
            dialogs::testing::PushText(c.answer);
            if (c.overwrite) {
                dialogs::testing::PushAnswer(*c.overwrite);
            }
            Click(dialog, "Button2");
            EXPECT_EQ(Items(dialog), c.items);
            EXPECT_EQ(Find<QComboBox>(dialog, "ComboBox1")->currentIndex(), c.selected);
            // The fields keep what the user typed.
            EXPECT_EQ(Text(dialog, "Ezip"), QStringLiteral("999-9999"));
            // The cast is not checked at run time and relies on Button2 opening a PayersDialog.
            // EntryCount is compared as well as the combo box, so that the list and the book
            // behind it cannot drift apart.
            EXPECT_EQ(static_cast<PayersDialog&>(dialog).EntryCount(), c.items.size());
        });
        const auto shown = Shown();
        // Stops the test before shown[1] is read from a record that is too short.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[1].kind, Kind::Text);
        EXPECT_EQ(shown[1].text, QStringLiteral("登録払込人－新規登録"));
        // The name question proposes the text of the Ename field, which was set to 提案 above.
        EXPECT_EQ(shown[1].request.fileName, QStringLiteral("提案"));
        EXPECT_EQ(shown.size(), c.overwrite ? 3u : 2u);
        if (c.overwrite) {
            EXPECT_EQ(shown[2].text, QStringLiteral("上書きしますか？ "));
        }
        // A new Book reads the file again, so this checks what was written and not what the dialog
        // remembers.
        const Book stored(PayersBook(), StatePath());
        EXPECT_EQ(stored.Names(), c.items);
        // values holds the postal code first, and entry 1 is Branch in all the rows.
        EXPECT_EQ(stored.Entry(1).values.value(0), c.storedZipOfBranch);
        if (c.items.size() == 3) {
            EXPECT_EQ(stored.Entry(2).values.value(0), QStringLiteral("999-9999"));
        }
    }
}

TEST_F(BookDialogTest, NewSubscriberProposesTheFirstNameLineAndAllowsTwins) {
    // No state file is written, so the book starts out empty.
    auto window = Start();
    Shown();
    WithDialog(*window, "Mkanyusha", [&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("TForm4"));
        EXPECT_TRUE(Items(dialog).isEmpty());
        // The subscribers dialog has no clearing button; findChild is used because it reports a
        // missing control as null.
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("Button6")), nullptr);
        SetText(dialog, "Ekouza1", QStringLiteral("00120"));
        SetText(dialog, "Ekouza2", QStringLiteral("3"));
        SetText(dialog, "Ekouza3", QStringLiteral("123456789"));  // longer than typing allows
        // The empty middle line must survive being stored, so it is part of the text.
        SetText(dialog, "Ekanyu", QStringLiteral("株式会社\n\n経理部"));
        // The same name is registered twice. No yes-or-no answer is queued, because subscribers
        // may share a name and no overwrite question is expected.
        for (int i = 0; i < 2; ++i) {
            dialogs::testing::PushText(QStringLiteral("株式会社"));
            Click(dialog, "Button2");
        }
        dialogs::testing::PushText(std::nullopt);  // cancelled
        Click(dialog, "Button2");
        EXPECT_EQ(Items(dialog),
                  (QStringList{QStringLiteral("株式会社"), QStringLiteral("株式会社")}));
        // Index 1 is the second twin: registering selects the new entry, and the cancelled third
        // try leaves that selection alone.
        EXPECT_EQ(Find<QComboBox>(dialog, "ComboBox1")->currentIndex(), 1);
    });
    const auto shown = Shown();
    // One dialog and three name questions make four; an overwrite question for the second twin
    // would make it five.
    ASSERT_EQ(shown.size(), 4u);
    // Starts at 1 to pass over the dialog itself. The proposal is the first line of Ekanyu, not
    // the whole text.
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].text, QStringLiteral("登録加入者－新規登録"));
        EXPECT_EQ(shown[i].request.fileName, QStringLiteral("株式会社"));
    }
    // KAcount_1=3 counts the empty line, which is stored as "##". Without it the reader would stop
    // after two lines and lose 経理部.
    EXPECT_TRUE(StateText().contains(
        QStringLiteral("Kou3_1=123456789\r\nKAcount_1=3\r\nKLine_1-0=#株式会社#\r\n"
                       "KLine_1-1=##\r\nKLine_1-2=#経理部#\r\n")))
        << StateText().toStdString();

    // The next opening reads the entries back.
    WithDialog(*window, "Button3", [&](QDialog& dialog) {
        EXPECT_EQ(Text(dialog, "Ekouza3"), QStringLiteral("123456789"));
        EXPECT_EQ(Text(dialog, "Ekanyu"), QStringLiteral("株式会社\n\n経理部"));
    });
}

TEST_F(BookDialogTest, CopyAndTakeMoveTheFieldsBetweenDialogAndSlip) {
    // One file holds both books, each in its own section, so both dialogs have an entry to copy.
    StateFile(kTwoPayers + QStringLiteral("[TourokuK]\ncount=1\nName_0=K\nKou1_0=00120\n"
                                          "Kou2_0=3\nKou3_0=45678\nKAcount_0=2\n"
                                          "KLine_0-0=#株式会社#\nKLine_0-1=#経理部#\n"));
    auto window = Start();
    auto* checkBox1 = Find<QCheckBox>(*window, "CheckBox1");
    auto* checkBox4 = Find<QCheckBox>(*window, "CheckBox4");

    // Button1 copies the dialog's fields to the slip. The first entry is already loaded on
    // opening, so no pick is needed.
    WithDialog(*window, "Button3", [&](QDialog& dialog) { Click(dialog, "Button1"); });
    SlipRecord slip = window->CurrentSlip();
    EXPECT_EQ(slip.Ekanyu, (QStringList{QStringLiteral("株式会社"), QStringLiteral("経理部")}));
    // The three parts are joined for a single comparison: 00120, 3 and 45678 give 00120345678.
    EXPECT_EQ(slip.Ekouza1 + slip.Ekouza2 + slip.Ekouza3, QStringLiteral("00120345678"));
    EXPECT_TRUE(checkBox1->isChecked());
    EXPECT_FALSE(checkBox4->isChecked());

    // The dialog's own "Ezip" and so on would be found as well while it is open.
    WithDialog(*window, "Button2", [&](QDialog& dialog) {
        Click(dialog, "Button1");
        // Of these two switches, a copy leaves only its own ticked: CheckBox1 was on after the
        // subscriber's copy and is off after the payer's.
        EXPECT_TRUE(checkBox4->isChecked());
        EXPECT_FALSE(checkBox1->isChecked());
        EXPECT_EQ(window->CurrentSlip().Maddres,
                  (QStringList{QStringLiteral("東京都"), QStringLiteral("千代田区")}));
        // An empty dialog empties the slip's recipient and still ticks its switch.
        Click(dialog, "Button6");
        // Unticked by hand first; otherwise the switch would still be on from the earlier copy and
        // the check below would prove nothing.
        checkBox4->setChecked(false);
        Click(dialog, "Button1");
        EXPECT_TRUE(checkBox4->isChecked());
    });
    slip = window->CurrentSlip();
    EXPECT_TRUE(slip.Ezip.isEmpty() && slip.Ename.isEmpty() && slip.Maddres.isEmpty());

    // These values differ from those of the stored entry the dialog shows on opening, so finding
    // them in its fields means Button5 took them from the slip.
    slip.Ezip = QStringLiteral("060-0001");
    slip.Ename = QStringLiteral("北海");
    slip.Maddres = QStringList{QStringLiteral("札幌市")};
    window->ApplySlip(slip);
    WithDialog(*window, "Button2", [&](QDialog& dialog) {
        Click(dialog, "Button5");
        EXPECT_EQ(Text(dialog, "Ezip"), QStringLiteral("060-0001"));
        EXPECT_EQ(Text(dialog, "Ename"), QStringLiteral("北海"));
        EXPECT_EQ(Text(dialog, "Maddres"), QStringLiteral("札幌市"));
    });
    // Copy and take never touch the store.
    EXPECT_EQ(Book(PayersBook(), StatePath()).Entry(0).values.value(0), QStringLiteral("100-0001"));
}

TEST_F(BookDialogTest, UpdateAndDeleteKeepListAndFileInStep) {
    StateFile(kTwoPayers);
    auto window = Start();
    WithDialog(*window, "Button2", [&](QDialog& dialog) {
        Pick(dialog, 1);
        SetText(dialog, "Maddres", QStringLiteral("大阪府\n北区"));
        Click(dialog, "Button3");
        dialogs::testing::PushAnswer(true);
        Click(dialog, "Button4");  // deletes the selected entry 1
        EXPECT_EQ(Items(dialog), QStringList{QStringLiteral("本社")});
        EXPECT_EQ(Text(dialog, "Ename"), QStringLiteral("山田"));
        dialogs::testing::PushAnswer(true);
        Click(dialog, "Button4");
        EXPECT_TRUE(Items(dialog).isEmpty());
        for (const char* field : {"Ezip", "Maddres", "Ename"}) {
            EXPECT_TRUE(Text(dialog, field).isEmpty()) << field;
        }
        // With nothing selected both commands do nothing.
        Click(dialog, "Button3");
        Click(dialog, "Button4");
    });
    EXPECT_TRUE(StateText().contains(QStringLiteral("count=0\r\n")));
    // Nothing of the deleted entries stays in the file.
    EXPECT_FALSE(StateText().contains(QStringLiteral("北区")));
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);  // the dialog and the two questions, no message
    EXPECT_EQ(shown[1].kind, Kind::Question);
    EXPECT_EQ(shown[1].text, QStringLiteral("「Branch」を削除しますか？"));
}

// Deleting cannot be undone: it asks first, naming the entry, and "いいえ" (also the answer of
// Escape and the default button) keeps the book as it was.
TEST_F(BookDialogTest, DeleteAsksFirstAndNoKeepsTheEntry) {
    StateFile(kTwoPayers);
    auto window = Start();
    const QString before = StateText();
    Shown();
    WithDialog(*window, "Button2", [&](QDialog& dialog) {
        Pick(dialog, 0);
        Click(dialog, "Button4");  // no answer given: いいえ
        EXPECT_EQ(Items(dialog), (QStringList{QStringLiteral("本社"), QStringLiteral("Branch")}));
        EXPECT_EQ(Find<QComboBox>(dialog, "ComboBox1")->currentIndex(), 0);
    });
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].kind, Kind::Question);
    EXPECT_EQ(shown[1].text, QStringLiteral("「本社」を削除しますか？"));
    EXPECT_EQ(StateText(), before);
}

TEST_F(BookDialogTest, AFailedWriteIsShownAndTheDialogStaysAsItWas) {
    // A folder that cannot be created, also for root: its parent is a plain file.
    const QString blocker = FilePath(QStringLiteral("blocker"));
    QFile(blocker).open(QIODevice::WriteOnly);
    MainWindowOptions options;
    options.statePath = blocker + QStringLiteral("/zelvora.ini");
    options.printerMetrics = Printer600();
    MainWindow window(options);
    Shown();
    WithDialog(window, "Button2", [&](QDialog& dialog) {
        dialogs::testing::PushText(QStringLiteral("新規"));
        Click(dialog, "Button2");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(Items(dialog).isEmpty());
        EXPECT_EQ(static_cast<BookDialog&>(dialog).EntryCount(), 0);
    });
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].kind, Kind::Error);
    EXPECT_TRUE(shown[2].text.startsWith(QDir::toNativeSeparators(options.statePath) +
                                         QStringLiteral(" に書き込めません")))
        << shown[2].text.toStdString();
}

TEST_F(BookDialogTest, ARegisteredPayerOutlivesClosingTheMainWindow) {
    // The file starts with the subscribers' book only; its section must come through both the
    // payer's registration and the window's own writing.
    StateFile(QStringLiteral("[TourokuK]\ncount=1\nName_0=K\nKou1_0=00120\n"));
    {
        auto window = Start();
        window->show();
        WithDialog(*window, "Button2", [&](QDialog& dialog) {
            SetText(dialog, "Ezip", QStringLiteral("100-0001"));
            SetText(dialog, "Maddres", QStringLiteral("東京都"));
            SetText(dialog, "Ename", QStringLiteral("山田"));
            dialogs::testing::PushText(QStringLiteral("山田"));
            Click(dialog, "Button2");
        });
        // Changes the slip after the payer was stored, so the closing window has state of its own
        // to write into the same file.
        Find<QLineEdit>(*window, "Ename")->setText(QStringLiteral("slip name"));
        ASSERT_TRUE(CloseLettingChangesGo(*window));
    }
    const QString text = StateText();
    // Without this section the window would have written nothing, and the entries would have
    // survived for no good reason.
    EXPECT_TRUE(text.contains(QStringLiteral("[TabSheet4]"))) << "the state writer ran";
    EXPECT_TRUE(
        text.contains(QStringLiteral("[TourokuK]\r\ncount=1\r\nName_0=K\r\nKou1_0=00120\r\n")));

    // A second start reads both kinds of data back from the one file, the slip and the two books.
    auto again = Start();
    EXPECT_EQ(again->CurrentSlip().Ename, QStringLiteral("slip name"));
    WithDialog(*again, "Mharaikominin", [&](QDialog& dialog) {
        EXPECT_EQ(Items(dialog), QStringList{QStringLiteral("山田")});
        EXPECT_EQ(Text(dialog, "Maddres"), QStringLiteral("東京都"));
    });
    WithDialog(*again, "Mkanyusha", [&](QDialog& dialog) {
        EXPECT_EQ(Text(dialog, "Ekouza1"), QStringLiteral("00120"));
    });
}

// An entry that zelvora-cli adds while the dialog is open comes into the list with the dialog's
// next registration, so that each item stays the entry of its place and an update of the new
// entry changes that one.
TEST_F(BookDialogTest, AnEntryAddedElsewhereMeanwhileComesIntoTheList) {
    StateFile(kTwoPayers);
    auto window = Start();
    WithDialog(*window, "Button2", [&](QDialog& dialog) {
        Book(PayersBook(), StatePath()).Append({{QStringLiteral("CLI"), {{}, {}}, {}}});
        SetText(dialog, "Ename", QStringLiteral("新規"));
        dialogs::testing::PushText(QStringLiteral("新規"));
        Click(dialog, "Button2");
        EXPECT_EQ(Items(dialog), (QStringList{QStringLiteral("本社"), QStringLiteral("Branch"),
                                              QStringLiteral("CLI"), QStringLiteral("新規")}));
        EXPECT_EQ(Find<QComboBox>(dialog, "ComboBox1")->currentIndex(), 3);
        SetText(dialog, "Ezip", QStringLiteral("999-0000"));
        Click(dialog, "Button3");
    });
    const Book after(PayersBook(), StatePath());
    EXPECT_EQ(after.Entry(2).values.value(0), QString());
    EXPECT_EQ(after.Entry(3).values.value(0), QStringLiteral("999-0000"));
}

// The payers dialog's postal code field offers its address, as the main window's does.
TEST_F(BookDialogTest, PayersPostalCodeOffersItsAddress) {
    auto window = Start();
    WithDialog(*window, "Mharaikominin", [&](QDialog& dialog) {
        // Typing needs real keyboard focus, so the dialog is shown and made active before the
        // field is focused.
        dialog.show();
        dialog.activateWindow();
        // Inside the lambda a failed ASSERT leaves only the lambda, and the dialog then closes as
        // usual.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        auto* zip = Find<QLineEdit>(dialog, "Ezip");
        zip->setFocus();
        QTest::keyClicks(zip, QStringLiteral("1000001"));
        // The popup is looked up below the field itself, which keeps it apart from the one of the
        // main window's field.
        QAbstractItemView* list = Find<PostalPopup>(*zip, "PostalPopup")->List();
        ASSERT_TRUE(list->isVisible());
        // Return goes to the list, not to the field: it accepts the offered address, which then
        // appears in Maddres.
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(Text(dialog, "Maddres"), QStringLiteral("東京都千代田区千代田"));
    });
}

}  // namespace
}  // namespace zelvora
