// Start-up, shut-down and the file commands of the main window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "app/slip_form.h"
#include "main_window_fixture.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "settings/position_window.h"
#include "slip/slip_fields.h"
#include "support/file_kinds.h"
#include "support/slip_field_values.h"
#include "widgets/field_widgets.h"
#include "widgets/preview_image.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

// Written in full-width letters, as the font lists and the stored slips name it. A half-width
// spelling would not match, since names are compared as strings.
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// The texts of some line edits or spin fields.
void ExpectTexts(const QObject& window,
                 std::initializer_list<std::pair<const char*, const char*>> expected) {
    // Each pair is a control's object name and the text it must show. The texts are compared as
    // strings, so "10" and "010" differ. The trace names the control in a failure message.
    for (const auto& [name, text] : expected) {
        SCOPED_TRACE(name);
        const auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name));
        // A missing control ends this helper only, leaving the pairs after it unchecked. The
        // calling test goes on, so later expectations can fail as well.
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QString::fromUtf8(text));
    }
}

// A settings document written by the program's own writer.
void WriteDocument(const QString& path, const SlipRecord& slip,
                   const PrintPositions& positions = PrintPositions::Standard()) {
    // Only the slip is set here, the rest of the state keeps its defaults. The positions are
    // written too, so a test that needs a file without position keys has to write the bytes
    // itself.
    SettingsState state;
    state.slip = slip;
    SaveSettings(path, state, positions);
}

TEST_F(MainWindowTest, FirstStartWithoutStateFileShowsTheDefaults) {
    // Nothing has been written to the state path yet, so every value below comes from the
    // program's defaults and not from a file.
    auto window = Start();

    // No document yet; the platform adds " — Zelvora".
    EXPECT_EQ(window->windowTitle(), QStringLiteral("無題[*]"));
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(Find<QTabWidget>(*window, "PageControl1")->currentIndex(), 0);
    ExpectTexts(*window, {{"SEkingaku", "1000"},
                          {"SEfont5", "10"},
                          {"SEfont4", "11"},
                          {"SEfont441", "12"},
                          {"SpinEditFont1", "12"},
                          {"SpinEditFont2", "12"},
                          {"SEtsushin", "10"},
                          {"SEleftright", "0"},
                          {"SEtopbottom", "0"}});
    // Fonts that are not installed here are still selected, shown with the face that draws them.
    for (const auto& [list, name] : {std::pair{"CBfont1", kGothic},
                                     {"CBfont2", kGothic},
                                     {"CBfont3", QStringLiteral("ＭＳ 明朝")},
                                     {"CBfont4", kGothic},
                                     {"CBfont5", kGothic}}) {
        // The name and the shown text are checked apart: Name() must be the bare Windows name that
        // goes into the slip, while the text must begin with it and be longer, because the face
        // that draws it follows.
        SCOPED_TRACE(list);
        const auto* font = Find<FontList>(*window, list);
        EXPECT_EQ(font->Name(), name);
        EXPECT_TRUE(font->currentText().startsWith(name));
        EXPECT_GT(font->currentText().size(), name.size());
    }
    const auto* stub = Find<QToolButton>(*window, "SBhikae");
    EXPECT_TRUE(stub->isChecked());
    EXPECT_EQ(stub->text(), QStringLiteral("控え印刷"));
    EXPECT_EQ(stub->palette().color(QPalette::ButtonText), QColor(Qt::red));

    // A new user's print positions are the standard ones, which fit the form.
    EXPECT_EQ(window->CurrentPositions(), PrintPositions::Standard());
    EXPECT_EQ(window->PrintPositionWindow().Positions(), PrintPositions::Standard());
    // Shown() hands over the dialogs recorded so far and forgets them. An empty list here means
    // that a first start asks and reports nothing.
    EXPECT_TRUE(Shown().empty());
}

// The window shows its Windows faces in the installed fonts that stand in for them, named as the
// font database lists them: a name it lacks would cost a search for a fallback per script.
TEST_F(MainWindowTest, ControlsShowWindowsFacesInTheInstalledStandIns) {
    auto window = Start();
    // The controls looked up below sit on several pages, so all pages are laid out first instead
    // of waiting for each one to be turned to.
    Find<SlipForm>(*window, "PageControl1")->PlaceEveryPage();
    const QStringList installed = QFontDatabase::families();
    const struct {
        const char* control;
        const char16_t* windowsFace;
    } cases[] = {
        {nullptr, u"ＭＳ Ｐゴシック"},
        {"RichEdit1", u"ＭＳ ゴシック"},
        {"Maddres", u"ＭＳ ゴシック"},
        {"MemoTsuushin", u"ＭＳ ゴシック"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control != nullptr ? c.control : "window");
        // The null entry stands for the window itself, which has no name to be looked up by. The
        // other entries are found by object name.
        const QWidget* control =
            c.control != nullptr ? Find<QWidget>(*window, c.control) : window.get();
        ASSERT_NE(control, nullptr);
        const QString standIn = fonts::InstalledFaceFor(QString::fromUtf16(c.windowsFace));
        ASSERT_FALSE(standIn.isEmpty()) << "the test machine lacks the IPA fonts";
        EXPECT_EQ(control->font().family(), standIn);
        EXPECT_TRUE(installed.contains(control->font().family()));
    }
}

TEST_F(MainWindowTest, AStateFileWithoutPositionKeysKeepsTheAbsentKeyValues) {
    // Files of older versions hold no positions and rely on these values.
    QFile file(StatePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One unrelated key is enough to make this a start with a state file. The positions then take
    // the absent-key values, such as 110 for SEkanyuLleft, and not the 878 of the standard
    // positions that a start without a file shows.
    file.write("[Form]\r\nLeft=10\r\n");
    file.close();
    auto window = Start();
    ExpectTexts(window->PrintPositionWindow(), {{"SEkanyuLleft", "110"},
                                                {"SEkanyuLright", "740"},
                                                {"SEkanyuLtop", "240"},
                                                {"SEkanyuLbottom", "320"},
                                                {"SEkouza1", "170"},
                                                {"SEharainameLeft", "410"},
                                                {"SEharainameRight", "1150"},
                                                {"SEharainameTop", "1010"},
                                                {"SEharainameBottom", "1110"}});
    // The answer has to be queued before the click, because the question is asked and answered
    // inside click().
    dialogs::testing::PushAnswer(true);  // "標準に戻す" asks first
    Find<QPushButton>(window->PrintPositionWindow(), "BitBtn3")->click();
    ExpectTexts(window->PrintPositionWindow(), {{"SEkanyuLleft", "878"},
                                                {"SEkanyuLright", "1366"},
                                                {"SEkanyuLtop", "235"},
                                                {"SEkanyuLbottom", "345"}});
    const auto shown = Shown();
    // Two things are proved by the single entry: the reset asked exactly once, and the start with
    // the sparse file reported nothing, since no dialog was taken before.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::Question);
}

// Every row of the field table has its control, of the kind the row names, and a value shown
// in it is read back unchanged with every other field left alone.
TEST_F(MainWindowTest, EveryTableFieldHasAControlThatHoldsItsValue) {
    auto window = Start();
    // The slip of a fresh window is the base for every row, so each round differs from it in one
    // field only.
    const SlipRecord start = window->CurrentSlip();
    for (const SlipField& field : SlipFields()) {
        SCOPED_TRACE(field.name);
        QWidget* control = window->findChild<QWidget*>(field.Name());
        ASSERT_NE(control, nullptr);
        // The class is given by name because inherits() compares meta-object names. That is why
        // FontList needs its namespace. QAbstractButton covers both check boxes and tool buttons,
        // which hold the slip's bool fields, and QLineEdit also covers the spin fields.
        const char* type = nullptr;
        switch (field.kind) {
            case SlipFieldKind::Flag:
                type = "QAbstractButton";
                break;
            case SlipFieldKind::Choice:
                type = "QComboBox";
                break;
            case SlipFieldKind::Lines:
                type = "QPlainTextEdit";
                break;
            case SlipFieldKind::Font:
                type = "zelvora::FontList";
                break;
            case SlipFieldKind::Line:
            case SlipFieldKind::Size:
                type = "QLineEdit";
                break;
        }
        EXPECT_TRUE(control->inherits(type)) << control->metaObject()->className();

        // A fresh copy for each row keeps the unusual value of one field out of the next round.
        SlipRecord slip = start;
        QString otherFace;
        if (const auto* list = qobject_cast<const FontList*>(control)) {
            // For a font list, take the first installed face that is not the selected one and that
            // this list offers. For other controls, or when no face qualifies, otherFace stays
            // empty.
            for (const QString& face : fonts::InstalledFaces()) {
                if (face != list->Name() && list->Offers(face)) {
                    otherFace = face;
                    break;
                }
            }
        }
        testing_support::SetUnusualValue(field, slip, otherFace);
        window->ApplySlip(slip);
        // The whole record is compared, not just the field. A control that also changes a
        // neighbour, or two rows that share one control, would fail here.
        EXPECT_EQ(window->CurrentSlip(), slip);
        // The window is reused for the next row, so it goes back to the starting slip first.
        window->ApplySlip(start);
    }
}

TEST_F(MainWindowTest, ClosingWritesTheStateThatTheNextStartRestores) {
    SlipRecord expected;
    {
        // The inner block destroys this window before the second start, so the values can reach
        // the new window only through the state file.
        auto window = Start();
        window->show();
        Find<QLineEdit>(*window, "Ekouza1")->setText(QStringLiteral("12345"));
        Find<QPlainTextEdit>(*window, "Ekanyu")
            ->setPlainText(QStringLiteral("株式会社ABC\n経理部"));
        // Two line breaks make three lines in the edit, the last two empty. The slip holds only
        // two entries, the text and one empty line: the final break ends a line and does not begin
        // another.
        Find<QPlainTextEdit>(*window, "MemoTsuushin")->setPlainText(QStringLiteral("一行目\n\n"));
        Find<QCheckBox>(*window, "CheckBox4")->click();
        Find<QComboBox>(*window, "ComboBox12")->setCurrentIndex(3);
        Find<QLineEdit>(*window, "SEleftright")->setText(QStringLiteral("-30"));
        // The stub button is checked by default, so this click switches it off. A value equal to
        // the default could not show that it was stored.
        Find<QToolButton>(*window, "SBhikae")->click();
        // Positions live in their own window and are not part of CurrentSlip(), so they are
        // changed here and compared separately after the restart.
        Find<QLineEdit>(window->PrintPositionWindow(), "SEkanyuLleft")
            ->setText(QStringLiteral("500"));
        Find<QLineEdit>(window->PrintPositionWindow(), "SEharainameLeft")
            ->setText(QStringLiteral("999"));
        // Taken before closing, as the window as the user left it is what the next start has to
        // match.
        expected = window->CurrentSlip();
        ASSERT_TRUE(CloseLettingChangesGo(*window));
    }
    ASSERT_TRUE(QFileInfo::exists(StatePath()));

    auto again = Start();
    EXPECT_EQ(again->CurrentSlip(), expected);
    EXPECT_EQ(again->CurrentSlip().MemoTsuushin, (QStringList{QStringLiteral("一行目"), {}}));
    EXPECT_EQ(again->LeftRightOffset(), -30);
    // Stored positions come back, the recipient's name box among them.
    ExpectTexts(again->PrintPositionWindow(),
                {{"SEkanyuLleft", "500"}, {"SEharainameLeft", "999"}});
    EXPECT_TRUE(Shown().empty());
}

TEST_F(MainWindowTest, NewEmptiesTheSlipButKeepsFontsSizesAndStub) {
    auto window = Start();
    window->show();
    // Starting from the current slip keeps valid defaults in the fields not named below, which New
    // must then leave as they are.
    SlipRecord filled = window->CurrentSlip();
    // CheckBox4 is left out on purpose of the comparison: when CheckBox1 and CheckBox4 are both
    // set, only CheckBox4 survives, and the filled slip could not be read back as written.
    filled.CheckBox1 = filled.CheckBox2 = filled.CheckBox3 = filled.CheckBox5 = true;
    filled.Ekouza1 = QStringLiteral("1");
    filled.Ekouza2 = QStringLiteral("2");
    filled.Ekouza3 = QStringLiteral("3");
    filled.Ekanyu = {QStringLiteral("名前")};
    filled.MemoTsuushin = {QStringLiteral("通信")};
    filled.Ezip = QStringLiteral("1234567");
    filled.Maddres = {QStringLiteral("住所")};
    filled.Ename = QStringLiteral("受取人");
    filled.ComboBox11 = 2;
    filled.ComboBox12 = 5;
    filled.Eharaikouza2 = QStringLiteral("55");
    filled.Eseikyu = QStringLiteral("令和6年1月1日");
    filled.CBfont2 = QStringLiteral("OCRB");
    filled.SpinEditFont2 = 11;
    filled.SEleftright = 20;
    window->ApplySlip(filled);
    // Saving first gives the caption a document name that New has to take away. It also leaves no
    // unsaved changes, so New has no question to ask.
    dialogs::testing::PushFileName(FilePath(QStringLiteral("doc.tvd")));
    Find<QAction>(*window, "SaveAs1")->trigger();
    ASSERT_EQ(window->windowTitle(), QStringLiteral("doc[*]"));

    Find<QAction>(*window, "New1")->trigger();

    // The expected slip is the filled one with only the emptied fields reset. CBfont2,
    // SpinEditFont2, SEleftright and the stub are not touched here, so the comparison proves that
    // New keeps them.
    SlipRecord expected = filled;
    expected.CheckBox1 = expected.CheckBox2 = expected.CheckBox3 = expected.CheckBox5 = false;
    expected.Ekouza1.clear();
    expected.Ekouza2.clear();
    expected.Ekouza3.clear();
    expected.Ekanyu.clear();
    // The amount is not cleared to an empty text but set to "0", which also differs from the
    // "1000" of a first start.
    expected.SEkingaku = QStringLiteral("0");
    expected.MemoTsuushin.clear();
    expected.Ezip.clear();
    expected.Maddres.clear();
    expected.Ename.clear();
    expected.ComboBox11 = 0;
    expected.ComboBox12 = 0;
    expected.Eharaikouza2.clear();
    expected.Eseikyu.clear();
    EXPECT_EQ(window->CurrentSlip(), expected);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("無題[*]"));
    EXPECT_EQ(window->LeftRightOffset(), 20);
    // New refreshes the preview.
    EXPECT_TRUE(Find<PreviewImage>(*window, "Image1")->HasPicture());

    // Closing after New writes the emptied slip.
    ASSERT_TRUE(window->close());
    // Start() runs before the assignment destroys the old window, so the emptied slip must already
    // have been written by close() and not by the destructor.
    window = Start();
    EXPECT_EQ(window->CurrentSlip().SEkingaku, QStringLiteral("0"));
    EXPECT_TRUE(window->CurrentSlip().Ekanyu.isEmpty());
}

// What Save As proposes as the file name after various histories.
TEST_F(MainWindowTest, SaveAsProposesTheSubscriberNameOrTheLastDocument) {
    struct Case {
        const char* what;
        // Runs on the fresh window before the subscriber name is set. It gets the fixture as well,
        // for paths in the test folder.
        std::function<void(MainWindowTest&, MainWindow&)> before;
        QString subscriber;
        QString proposed;  // a bare name, or a file of the test folder when it starts with "@"
    };
    // Opens a document through the real command. The file must exist and its name must be queued
    // before the action is triggered, because the dialog is answered during the trigger.
    const auto open = [](MainWindowTest& test, MainWindow& window, const SlipRecord& slip) {
        const QString path = test.FilePath(QStringLiteral("opened.tvd"));
        WriteDocument(path, slip);
        dialogs::testing::PushFileName(path);
        Find<QAction>(window, "Open1")->trigger();
    };
    // Only the first line of the subscriber name counts, and both kinds of slash become "_":
    // "A/B\C" gives "A_B_C.tvd". An empty first line above a second one still gives ".tvd",
    // whereas an entirely empty name falls back to the last document or an earlier proposal.
    const Case cases[] = {
        {"first line of the subscriber name",
         {},
         QStringLiteral("ABC\n二行目"),
         QStringLiteral("ABC.tvd")},
        {"empty first line", {}, QStringLiteral("\nDEF"), QStringLiteral(".tvd")},
        {"path separators in the name", {}, QStringLiteral("A/B\\C"), QStringLiteral("A_B_C.tvd")},
        {"opened document, no subscriber name",
         [&](MainWindowTest& test, MainWindow& window) { open(test, window, SlipRecord{}); },
         {},
         QStringLiteral("@opened.tvd")},
        {"opened document with a subscriber name",
         [&](MainWindowTest& test, MainWindow& window) {
             SlipRecord slip;
             // The subscriber name wins over the opened document, so the proposal is "XYZ.tvd" and
             // not the path of opened.tvd.
             slip.Ekanyu = {QStringLiteral("XYZ")};
             open(test, window, slip);
         },
         QStringLiteral("XYZ"), QStringLiteral("XYZ.tvd")},
        {"New after opening",
         [&](MainWindowTest& test, MainWindow& window) {
             // Opening would make opened.tvd the proposal, as in the earlier row. New has to
             // forget it, which leaves the proposal empty.
             open(test, window, SlipRecord{});
             Find<QAction>(window, "New1")->trigger();
         },
         {},
         {}},
        {"saved document",
         [](MainWindowTest& test, MainWindow& window) {
             dialogs::testing::PushFileName(test.FilePath(QStringLiteral("saved.tvd")));
             Find<QAction>(window, "SaveAs1")->trigger();
         },
         {},
         QStringLiteral("@saved.tvd")},
        {"cancelled proposal stays",
         [](MainWindowTest&, MainWindow& window) {
             // This first dialog proposes "QRS.tvd". The name is emptied afterwards, so the second
             // dialog can only get that proposal from the cancelled first one.
             Find<QPlainTextEdit>(window, "Ekanyu")->setPlainText(QStringLiteral("QRS"));
             Find<QAction>(window, "SaveAs1")->trigger();  // no answer: cancelled
         },
         {},
         QStringLiteral("QRS.tvd")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a state file left by an earlier row could fill the slip of the next one.
        QFile::remove(StatePath());
        auto window = Start();
        if (c.before) {
            c.before(*this, *window);
        }
        // Set after the preparation, so it replaces whatever name an opened document brought
        // along.
        Find<QPlainTextEdit>(*window, "Ekanyu")->setPlainText(c.subscriber);
        // Drops the dialogs of the preparation. The count below then covers the one Save As under
        // test.
        Shown();
        // No file name is queued, so the dialog is cancelled and nothing is written. Its request
        // is recorded all the same, and that is what the test reads.
        Find<QAction>(*window, "SaveAs1")->trigger();
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, Kind::SaveFile);
        EXPECT_EQ(shown[0].request.title, QStringLiteral("設定ファイルの保存"));
        // A row with "@" expects a full path: "@saved.tvd" becomes saved.tvd inside the test
        // folder. Other rows expect the bare name without any folder.
        const QString proposed =
            c.proposed.startsWith(QLatin1Char('@')) ? FilePath(c.proposed.mid(1)) : c.proposed;
        EXPECT_EQ(shown[0].request.fileName, proposed);
    }
}

TEST_F(MainWindowTest, SaveAsWritesTheDocumentAndNamesItInTheCaption) {
    auto window = Start();
    Find<QLineEdit>(*window, "Ekouza3")->setText(QStringLiteral("7654321"));
    // The name has two dots to show that the caption drops the last suffix only: "tokyo.2024.tvd"
    // is shown as "tokyo.2024", not as "tokyo".
    const QString path = FilePath(QStringLiteral("tokyo.2024.tvd"));
    dialogs::testing::PushFileName(path);
    Find<QToolButton>(*window, "ToolButton11")->click();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("tokyo.2024[*]"));
    EXPECT_FALSE(window->isWindowModified());
    // Read back through the ini reader instead of a second window, so the section and key of the
    // field are checked too.
    IniFile saved(path);
    EXPECT_EQ(saved.ReadString(QStringLiteral("TabSheet1"), QStringLiteral("Ekouza3"), {}),
              QStringLiteral("7654321"));
    // The open dialog now proposes the saved document.
    Shown();
    // With no answer queued the open dialog is cancelled. Only its title and proposed path matter
    // here.
    Find<QToolButton>(*window, "ToolButton10")->click();
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::OpenFile);
    EXPECT_EQ(shown[0].request.title, QStringLiteral("設定ファイルの読み込み"));
    EXPECT_EQ(shown[0].request.fileName, path);
}

// The user is told, at start, of a position that is no number, and it prints at the standard place.
TEST_F(MainWindowTest, APositionThatIsNoNumberIsToldAtStart) {
    QFile file(StatePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        QStringLiteral("[Form]\r\nLeft=10\r\n[TabSheet99]\r\nSEkouza1=３００ｍｍ\r\n").toUtf8());
    file.close();
    auto window = Start();
    // An unreadable value is treated differently from an absent one: the standard place for
    // SEkouza1 is 300, while a file without the key gives 170.
    ExpectTexts(window->PrintPositionWindow(), {{"SEkouza1", "300"}});
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::Error);
    EXPECT_EQ(shown[0].text,
              QDir::toNativeSeparators(StatePath()) +
                  QStringLiteral(" の 4 行目: 印刷位置 SEkouza1「３００ｍｍ」が数値では"
                                 "ありません（標準の位置で印刷します）"));
}

TEST_F(MainWindowTest, OpenLoadsTheSlipButNotThePrintPositions) {
    SlipRecord slip;
    slip.CheckBox1 = true;
    slip.CheckBox4 = true;  // both stored: the recipient wins
    slip.Ekanyu = {QStringLiteral("加入者")};
    slip.SEkingaku = QStringLiteral("2500");
    slip.SEtopbottom = 40;
    slip.SBhikae = false;
    slip.CheckBox5 = true;  // read after the stub toggle: stays checked
    // The document gets a left edge of 1, a value that would be noticed at once if opening took
    // over the positions.
    PrintPositions other = PrintPositions::Standard();
    other.subscriberLeft = 1;
    const QString path = FilePath(QStringLiteral("doc.tvd"));
    WriteDocument(path, slip, other);

    auto window = Start();
    // Makes a picture of the old slip first, so opening is tested on a window whose preview is
    // already in use.
    Find<QToolButton>(*window, "ToolButton2")->click();
    ASSERT_TRUE(Find<PreviewImage>(*window, "Image1")->HasPicture());
    dialogs::testing::PushFileName(path);
    Find<QAction>(*window, "Open1")->trigger();

    const SlipRecord loaded = window->CurrentSlip();
    EXPECT_FALSE(loaded.CheckBox1);
    EXPECT_TRUE(loaded.CheckBox4);
    EXPECT_EQ(loaded.Ekanyu, slip.Ekanyu);
    EXPECT_EQ(loaded.SEkingaku, QStringLiteral("2500"));
    EXPECT_FALSE(loaded.SBhikae);
    EXPECT_TRUE(loaded.CheckBox5);
    EXPECT_EQ(window->TopBottomOffset(), 40);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("doc[*]"));
    // The opened slip shows at once.
    EXPECT_TRUE(Find<PreviewImage>(*window, "Image1")->HasPicture());
    // Still the standard 878 and not the 1 stored in the document: positions belong to the user's
    // state, not to a single slip.
    ExpectTexts(window->PrintPositionWindow(), {{"SEkanyuLleft", "878"}});
    const auto shown = Shown();
    // The open dialog is the only one. A fresh window has no changes to lose, so no question comes
    // before it.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.filter,
              QStringLiteral("設定ファイル (*.tvd);;旧設定ファイル (*.tvd *.dat);;すべて (*)"));
}

TEST_F(MainWindowTest, AnUnreadableDocumentIsReportedAndLeavesTheSlipAlone) {
    const QString path = FilePath(QStringLiteral("broken.tvd"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end. The heading with its line end is 13 bytes and the key with its value 11, so 27 includes
    // all three zeros.
    file.write(QByteArray("[TabSheet2]\r\nSEkingaku=5\0\0\0", 27));
    file.close();

    auto window = Start();
    Find<QLineEdit>(*window, "Ename")->setText(QStringLiteral("残る名前"));
    const SlipRecord before = window->CurrentSlip();
    // The edit above makes the window modified, so Open first asks what to do with the changes.
    // Both answers are queued in advance, one for that question and one for the file dialog.
    dialogs::testing::PushChoice(1);  // "保存しない"
    dialogs::testing::PushFileName(path);
    Find<QAction>(*window, "Open1")->trigger();

    EXPECT_EQ(window->CurrentSlip(), before);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("無題[*]"));
    // Choosing not to save must not mark the slip as saved. When the open then fails, the edit is
    // still there and still counts as unsaved.
    EXPECT_TRUE(window->isWindowModified());
    const auto shown = Shown();
    // In order: the question about the changes, the file dialog and the error message.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, Kind::Choice);
    EXPECT_EQ(shown[2].kind, Kind::Error);
    EXPECT_TRUE(shown[2].text.contains(QStringLiteral("broken.tvd")))
        << shown[2].text.toStdString();
}

// A document named on the command line: opened as the open command would, or reported while
// the program goes on with the last state.
TEST_F(MainWindowTest, ADocumentOpenedAtStartReplacesTheLastStateOnlyWhenItCanBeRead) {
    SlipRecord last;
    last.Ename = QStringLiteral("前回の名前");
    // Written to the state path, so each window below starts with this name. It is what must
    // remain whenever a document cannot be read.
    WriteDocument(StatePath(), last);
    SlipRecord document;
    document.Ename = QStringLiteral("文書の名前");
    const QString good = FilePath(QStringLiteral("doc.tvd"));
    WriteDocument(good, document);
    const QString broken = FilePath(QStringLiteral("broken.dat"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 13 bytes of heading and 7 of key and value make 20. The length of 23 adds the two written
    // zeros and the one that ends the literal.
    file.write(QByteArray("[TabSheet4]\r\nEname=x\0\0", 23));
    file.close();
    // A FIFO would hold the window until something wrote to it.
    const QString fifo = FilePath(QStringLiteral("fifo.tvd"));
    // The result must match what the system offers. A FIFO that cannot be made where they exist
    // would otherwise turn this row into a second missing file.
    ASSERT_EQ(MakeFifo(fifo), kSystemHasFifos);

    const struct {
        const char* name;
        QString path;
        QString ename;
        QString caption;
    } cases[] = {
        {"a document", good, document.Ename, QStringLiteral("doc[*]")},
        {"a missing file", FilePath(QStringLiteral("missing.tvd")), last.Ename,
         QStringLiteral("無題[*]")},
        {"a file that is not text", broken, last.Ename, QStringLiteral("無題[*]")},
        {"a folder", dir_.path(), last.Ename, QStringLiteral("無題[*]")},
        {"a FIFO", fifo, last.Ename, QStringLiteral("無題[*]")},
    };
    for (const auto& c : cases) {
        if (c.path == fifo && !kSystemHasFifos) {
            continue;
        }
        SCOPED_TRACE(c.name);
        // A new window for each row. The first row opens another name, yet the later rows expect
        // the last state again, so an opened document must not reach the state file unless the
        // window is closed.
        auto window = Start();
        window->OpenDocumentFile(c.path);
        EXPECT_EQ(Find<QLineEdit>(*window, "Ename")->text(), c.ename);
        EXPECT_EQ(window->windowTitle(), c.caption);
        const auto shown = Shown();
        // The row's expected name tells the two outcomes apart: the name of the last state means
        // that the document was refused and exactly one error was shown.
        if (c.ename == last.Ename) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].kind, Kind::Error);
            // The message must name the file in the platform's own path notation, so the path is
            // converted before it is searched for.
            EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(c.path)))
                << shown[0].text.toStdString();
        } else {
            EXPECT_TRUE(shown.empty());
            // Save As then proposes the opened document, as after the open command.
            dialogs::testing::PushFileName(QString());
            Find<QAction>(*window, "SaveAs1")->trigger();
            const auto asked = Shown();
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].request.fileName, good);
        }
    }
}

// Closing when the start-up state file cannot be written: the user decides.
TEST_F(MainWindowTest, AFailedStateWriteOnCloseAsksWhetherToCloseAnyway) {
    for (const bool closeAnyway : {true, false}) {
        SCOPED_TRACE(closeAnyway ? "yes" : "no");
        // A folder that cannot be created, also for root: its parent is a plain file.
        const QString blocker = FilePath(QStringLiteral("blocker"));
        // Creates an empty file. The temporary object closes it at the end of the statement, and
        // the second round simply opens it again.
        QFile(blocker).open(QIODevice::WriteOnly);
        MainWindowOptions options;
        options.statePath = blocker + QStringLiteral("/zelvora.ini");
        options.printerMetrics = Printer600();
        // Built directly because Start() uses the fixture's state path, while this test needs one
        // that cannot be written.
        MainWindow window(options);
        window.show();
        // Drops anything recorded while the window was built and shown, so that only the question
        // asked on closing is counted.
        Shown();
        dialogs::testing::PushAnswer(closeAnyway);

        // close() reports whether the window accepted the close. A "no" must therefore give false
        // and leave the window visible with its contents.
        EXPECT_EQ(window.close(), closeAnyway);
        EXPECT_EQ(window.isVisible(), !closeAnyway);
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, Kind::Question);
        EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(options.statePath)))
            << shown[0].text.toStdString();
        if (window.isVisible()) {
            // After a "no" the window is still open, and closing it asks again. The second answer
            // lets it go before it is destroyed.
            dialogs::testing::PushAnswer(true);
            window.close();
        }
    }
}

TEST_F(MainWindowTest, TheStoredPlacementIsClampedToTheScreen) {
    struct Case {
        int left, top, width, height;
        QRect expected;
    };
    // On the 1024 x 768 screen, size is limited before place: a width of 2000 becomes 1024, which
    // leaves only 0 as the left edge. In the last row 600 + 800 passes the right edge, so left
    // becomes 1024 - 800 = 224, and top 768 - 600 = 168. The first row fits and stays as stored.
    const Case cases[] = {
        {100, 50, 800, 600, QRect(100, 50, 800, 600)},
        {2000, 900, 2000, 5000, QRect(0, 0, 1024, 480)},
        // A window of the screen's size at its far corner comes back onto it, whole.
        {1024, 768, 1024, 768, QRect(0, 0, 1024, 768)},
        {600, 500, 800, 600, QRect(224, 168, 800, 600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        {
            // Save() is called explicitly and the block ends before the start, so the window reads
            // a finished file.
            IniFile state(StatePath());
            state.WriteInteger(QStringLiteral("Form"), QStringLiteral("Left"), c.left);
            state.WriteInteger(QStringLiteral("Form"), QStringLiteral("Top"), c.top);
            state.WriteInteger(QStringLiteral("Form"), QStringLiteral("Width"), c.width);
            state.WriteInteger(QStringLiteral("Form"), QStringLiteral("Height"), c.height);
            state.Save();
        }
        auto window = Start(QSize(1024, 768));
        EXPECT_EQ(QRect(window->pos(), window->size()), c.expected);
    }
}

// A new account has no configuration folder yet: the first close must create it and keep the slip.
TEST_F(MainWindowTest, AFirstStartOnANewAccountKeepsTheSlip) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows takes the user's folders from the system, not XDG_CONFIG_HOME";
#endif
    const QString home = FilePath(QStringLiteral("new-home"));
    // The variables belong to the whole process. They are kept here and put back at the end, so
    // that later tests do not use this folder.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
    // The test means something only if the folder is really absent, since creating it on closing
    // is what is checked.
    ASSERT_FALSE(QFileInfo::exists(home));

    // No state path is set, so the program works it out from the environment. The variables must
    // be changed before the window is built.
    MainWindowOptions options;  // the real start-up state file
    options.printerMetrics = Printer600();
    {
        MainWindow window(options);
        window.show();
        Find<QLineEdit>(window, "Ename")->setText(QStringLiteral("山田　花子"));
        Find<QToolButton>(window, "ToolButton2")->click();  // the preview image beside the state
        // From here on the checks are EXPECTs, which do not leave the test. The environment at the
        // end is restored even when one of them fails.
        EXPECT_TRUE(CloseLettingChangesGo(window));
    }
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/.config/zelvora/zelvora.ini")));
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/.config/zelvora/zelvora.svg")));
    {
        // A second window with the same options proves that the new file is also found and read,
        // not merely written.
        MainWindow window(options);
        EXPECT_EQ(Find<QLineEdit>(window, "Ename")->text(), QStringLiteral("山田　花子"));
    }
    qputenv("XDG_CONFIG_HOME", savedConfig);
    qputenv("XDG_CACHE_HOME", savedCache);
}

// A document saved into a folder that does not exist names the folder instead of creating it.
TEST_F(MainWindowTest, SavingIntoAMissingFolderNamesIt) {
    auto window = Start();
    const QString path = FilePath(QStringLiteral("gone/doc.tvd"));
    dialogs::testing::PushFileName(path);
    Find<QAction>(*window, "SaveAs1")->trigger();
    const auto shown = Shown();
    // The first entry is the save dialog, the second the error about the folder.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].kind, Kind::Error);
    EXPECT_TRUE(shown[1].text.startsWith(QDir::toNativeSeparators(path) +
                                         QStringLiteral(" に書き込めません: ")))
        << shown[1].text.toStdString();
    EXPECT_TRUE(shown[1].text.contains(QDir::toNativeSeparators(FilePath(QStringLiteral("gone")))));
    // Unlike the program's own state folder, which closing creates, a folder the user named is not
    // made: the save fails and the disk stays as it was.
    EXPECT_FALSE(QFileInfo::exists(FilePath(QStringLiteral("gone"))));
}

}  // namespace
}  // namespace zelvora
