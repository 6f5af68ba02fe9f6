// The main window's reactions to changes of its fields, for typing and for the program alike.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>

#include "main_window_fixture.h"
#include "platform/fonts.h"
#include "widgets/field_widgets.h"

namespace zelvora {
namespace {

// The expected value is the font's own name, not the installed face that draws it. FontList keeps
// the two apart: its value holds this name, while its text adds the drawing face in brackets.
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// Hands the field a focus-out event directly, so its leaving code runs before this returns and no
// shown or active window is needed. The application's real focus does not move, so
// QApplication::focusWidget() must not be relied on afterwards. sendEvent does not take ownership,
// which is why the event can live on the stack.
void LoseFocus(QWidget* widget) {
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

// Runs every case against one window, by three routes to the same rule: a user's click, a slip
// applied by the program and a document opened from disk. Where both modes arrive set at once, the
// recipient is the one that stays.
TEST_F(MainWindowTest, ThePrintingModesExcludeEachOtherInEveryPath) {
    struct Case {
        const char* what;
        bool account, recipient;  // before
        // Receives the fixture as well as the window because the document case needs a path in the
        // fixture's folder.
        std::function<void(MainWindowTest&, MainWindow&)> action;
        bool expectedAccount, expectedRecipient;
    };
    // click() goes the way a mouse click does and emits clicked() as well as toggled(), whereas
    // setChecked() emits toggled() alone. The lambda keeps just the pointer to the name, which is
    // enough because the names are string literals.
    const auto click = [](const char* name) {
        return
            [name](MainWindowTest&, MainWindow& window) { Find<QCheckBox>(window, name)->click(); };
    };
    const Case cases[] = {
        {"checking the account unchecks the recipient", false, true, click("CheckBox1"), true,
         false},
        {"checking the recipient unchecks the account", true, false, click("CheckBox4"), false,
         true},
        {"unchecking never checks the other", true, false, click("CheckBox1"), false, false},
        {"the program sets both", false, false,
         [](MainWindowTest&, MainWindow& window) {
             SlipRecord slip = window.CurrentSlip();
             slip.CheckBox1 = slip.CheckBox4 = true;
             window.ApplySlip(slip);
         },
         false, true},
        {"a document stores both", true, false,
         [](MainWindowTest& test, MainWindow& window) {
             // The state is built by hand and saved without passing through a window, so the file
             // really does hold both switches. A slip read back from the window would already have
             // lost one of them.
             SettingsState state;
             state.slip.CheckBox1 = state.slip.CheckBox4 = true;
             const QString path = test.FilePath(QStringLiteral("both.tvd"));
             SaveSettings(path, state, PrintPositions::Standard());
             // Answers have to be queued before the action is triggered, since the dialogs consume
             // them while trigger() is still running. The first answers the question about the
             // changed slip, the second the file dialog.
             dialogs::testing::PushChoice(1);  // the changed slip is not saved
             dialogs::testing::PushFileName(path);
             Find<QAction>(window, "Open1")->trigger();
         },
         false, true},
    };
    auto window = Start();
    window->show();
    auto* account = Find<QCheckBox>(*window, "CheckBox1");
    auto* recipient = Find<QCheckBox>(*window, "CheckBox4");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both boxes are cleared before the start state is set, so that reaching it does not lean
        // on the exclusion being tested or on what the previous case left behind.
        account->setChecked(false);
        recipient->setChecked(false);
        account->setChecked(c.account);
        recipient->setChecked(c.recipient);
        c.action(*this, *window);
        EXPECT_EQ(account->isChecked(), c.expectedAccount);
        EXPECT_EQ(recipient->isChecked(), c.expectedRecipient);
    }
}

TEST_F(MainWindowTest, TheStubToggleShowsItsStateAndClearsTheSummarySwitchWhenUp) {
    struct Case {
        bool startDown;
        int clicks;
        bool down;
        QString caption;
    };
    const Case cases[] = {
        {false, 1, true, QStringLiteral("控え印刷")},
        {false, 2, false, QStringLiteral("控え未印刷")},
        {true, 1, false, QStringLiteral("控え未印刷")},
        {true, 2, true, QStringLiteral("控え印刷")},
    };
    auto window = Start();
    window->show();
    auto* stub = Find<QToolButton>(*window, "SBhikae");
    auto* summary = Find<QCheckBox>(*window, "CheckBox5");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startDown << " " << c.clicks);
        // Starting from the current slip keeps the other fields as they are, so that a case
        // differs in these two switches alone.
        SlipRecord slip = window->CurrentSlip();
        slip.SBhikae = c.startDown;
        slip.CheckBox5 = true;
        window->ApplySlip(slip);
        // The program may hold the summary switch on with the stub up. The second case shows it:
        // the first leaves the stub down, applying the slip puts it up, and the summary switch
        // must still be on before any click.
        ASSERT_TRUE(summary->isChecked());
        // With {true, 2} the first click puts the stub up and clears the summary switch, and the
        // second puts the stub down again without bringing the summary switch back.
        for (int i = 0; i < c.clicks; ++i) {
            QTest::mouseClick(stub, Qt::LeftButton);
        }
        EXPECT_EQ(stub->isChecked(), c.down);
        EXPECT_EQ(stub->text(), c.caption);
        // Compared as a truth value so that both directions are checked: red text when down, and
        // some other colour when up.
        EXPECT_EQ(stub->palette().color(QPalette::ButtonText) == QColor(Qt::red), c.down);
        // Any switch-off on the way clears the summary switch; it stays available.
        EXPECT_EQ(summary->isChecked(), c.startDown == false && c.clicks == 1);
        EXPECT_TRUE(summary->isEnabled());
    }
}

// Separates two moments: while typing, the offset follows the text even out of range, and when the
// focus leaves, text and offset are both brought within -10000..10000.
TEST_F(MainWindowTest, TheWholePrintShiftFollowsItsFieldsAndIsClampedOnLeavingThem) {
    struct Case {
        const char* field;
        QString before;
        QString typed;
        QString shown;  // after typing
        int offset;     // after typing
        QString left;   // after the focus leaves
        int leftOffset;
    };
    // Typing stops at five characters, so 123456 becomes 12345, which leaving then lowers to
    // 10000. The program may set the six characters of -10000, after which a typed 1 is refused.
    // In 1x.5 the x is dropped, and the remaining 1.5 is no whole number: the offset reads 0, yet
    // the text stays as typed even after leaving. The last case types nothing and shows that text
    // set by the program moves the offset too.
    const Case cases[] = {
        {"SEleftright",
         {},
         QStringLiteral("12000"),
         QStringLiteral("12000"),
         12000,
         QStringLiteral("10000"),
         10000},
        {"SEleftright",
         {},
         QStringLiteral("123456"),
         QStringLiteral("12345"),
         12345,
         QStringLiteral("10000"),
         10000},
        {"SEtopbottom",
         {},
         QStringLiteral("-9999"),
         QStringLiteral("-9999"),
         -9999,
         QStringLiteral("-9999"),
         -9999},
        {"SEtopbottom", QStringLiteral("-10000"), QStringLiteral("1"), QStringLiteral("-10000"),
         -10000, QStringLiteral("-10000"), -10000},
        {"SEleftright",
         {},
         QStringLiteral("1x.5"),
         QStringLiteral("1.5"),
         0,
         QStringLiteral("1.5"),
         0},
        {"SEleftright", {}, QStringLiteral("-"), QStringLiteral("-"), 0, QStringLiteral("-"), 0},
        {"SEleftright",
         QStringLiteral("70"),
         {},
         QStringLiteral("70"),
         70,
         QStringLiteral("70"),
         70},
    };
    auto window = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.typed.toStdString());
        auto* field = Find<SpinField>(*window, c.field);
        // setText() replaces what the previous case left and puts the cursor at the end, so the
        // keys are appended to it.
        field->setText(c.before);
        QTest::keyClicks(field, c.typed);
        // Each field has its own getter, so the offset to read is chosen by the field's name, here
        // and again after the focus has left.
        const int offset = QString::fromLatin1(c.field) == QStringLiteral("SEleftright")
                               ? window->LeftRightOffset()
                               : window->TopBottomOffset();
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_EQ(offset, c.offset);
        LoseFocus(field);
        EXPECT_EQ(field->text(), c.left);
        EXPECT_EQ(QString::fromLatin1(c.field) == QStringLiteral("SEleftright")
                      ? window->LeftRightOffset()
                      : window->TopBottomOffset(),
                  c.leftOffset);
    }

    // Arrow keys step by 10 within the bounds; "右へ" and "下へ" put the shift back to 0.
    auto* leftRight = Find<SpinField>(*window, "SEleftright");
    // 9995 + 10 would be 10005, so the step stops at the bound of 10000. The text is already in
    // range before the focus leaves, unlike a typed value.
    leftRight->setText(QStringLiteral("9995"));
    QTest::keyClick(leftRight, Qt::Key_Up);
    EXPECT_EQ(leftRight->text(), QStringLiteral("10000"));
    // Down from -30 gives -40: a step lowers the signed value rather than its size.
    leftRight->setText(QStringLiteral("-30"));
    QTest::keyClick(leftRight, Qt::Key_Down);
    EXPECT_EQ(window->LeftRightOffset(), -40);
    QTest::mouseClick(Find<QLabel>(*window, "Label12"), Qt::LeftButton);
    EXPECT_EQ(leftRight->text(), QStringLiteral("0"));
    EXPECT_EQ(window->LeftRightOffset(), 0);
    Find<QLineEdit>(*window, "SEtopbottom")->setText(QStringLiteral("25"));
    QTest::mouseClick(Find<QLabel>(*window, "Label13"), Qt::LeftButton);
    EXPECT_EQ(window->TopBottomOffset(), 0);
}

// The length and character limits act on keys alone. Text set by the program is kept whole, even
// where it is longer than the field accepts or holds characters that could not be typed.
TEST_F(MainWindowTest, FieldsLimitOnlyWhatIsTyped) {
    struct Case {
        const char* field;
        QString set;  // by the program
        QString typed;
        QString expected;
    };
    // Eharaikouza2 has room for one more after 1234, so of 56 just the 5 goes in. SEfont5 keeps
    // the letters the program set: abc is already three characters, so the 9 is refused, while ab
    // still has room for it.
    const Case cases[] = {
        {"Ekouza1", {}, QStringLiteral("1234567"), QStringLiteral("12345")},
        {"Ekouza2", {}, QStringLiteral("98"), QStringLiteral("9")},
        {"Ekouza3", {}, QStringLiteral("123456789"), QStringLiteral("12345678")},
        {"SEkingaku", {}, QStringLiteral("12345678901"), QStringLiteral("1234567890")},
        {"Eharaikouza2", QStringLiteral("1234"), QStringLiteral("56"), QStringLiteral("12345")},
        // Text set whole by the program may still be shortened, never lengthened.
        {"Ekouza2", QStringLiteral("1234"), QStringLiteral("5"), QStringLiteral("1234")},
        {"Ekouza2", QStringLiteral("1234"), QStringLiteral("\b"), QStringLiteral("123")},
        {"Ename", {}, QString(60, QLatin1Char('x')), QString(60, QLatin1Char('x'))},
        // Size fields take digits, signs and the decimal point only, three of them.
        {"SpinEditFont1", {}, QStringLiteral("1a2b.3"), QStringLiteral("12.")},
        {"SEfont5", QStringLiteral("abc"), QStringLiteral("9"), QStringLiteral("abc")},
        {"SEfont5", QStringLiteral("ab"), QStringLiteral("9"), QStringLiteral("ab9")},
    };
    auto window = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.typed.toStdString());
        auto* field = Find<QLineEdit>(*window, c.field);
        field->setText(c.set);
        field->end(false);
        // Keys go in one at a time because '\b' in a case stands for the Backspace key, which has
        // to be sent as a key and not as text.
        for (const QChar ch : c.typed) {
            if (ch == QLatin1Char('\b')) {
                QTest::keyClick(field, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(field, QString(ch));
            }
        }
        EXPECT_EQ(field->text(), c.expected);
    }
    // Size fields are clamped to 1..999 when left.
    auto* size = Find<SpinField>(*window, "SEfont4");
    // 0 lies below the lower bound, so leaving raises it to 1. The program may set it, and it
    // stands until then.
    size->setText(QStringLiteral("0"));
    LoseFocus(size);
    EXPECT_EQ(size->text(), QStringLiteral("1"));
}

// A postal code pasted as people write it becomes its seven digits before the field's length
// applies: no digit is lost.
TEST_F(MainWindowTest, APastedPostalCodeIsConvertedWhole) {
    // The first text has nine characters and the second ten, while the last case shows that the
    // field holds eight. Cutting to eight before converting would drop the final 5 from both
    // codes, so the conversion has to see the whole paste.
    const struct {
        QString pasted;
        QString expected;
    } cases[] = {
        {QStringLiteral("〒１００－０００５"), QStringLiteral("1000005")},
        {QStringLiteral(" 100-0005 "), QStringLiteral("1000005")},
        {QStringLiteral("1000005"), QStringLiteral("1000005")},
        // Not a code: as much of it as fits, as any paste.
        {QStringLiteral("東京都千代田区丸の内"), QStringLiteral("東京都千代田区丸")},
    };
    auto window = Start();
    auto* zip = Find<QLineEdit>(*window, "Ezip");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        zip->clear();
        // The clipboard belongs to the whole application, so each case puts its own text there
        // just before pasting.
        QGuiApplication::clipboard()->setText(c.pasted);
        zip->setFocus();
        zip->paste();
        EXPECT_EQ(zip->text(), c.expected);
    }
}

// The account boxes run on as the boxes on the paper do: typing a box full moves to the next, and
// a digit typed into a full box goes on there instead of being lost. Enter moves on from a
// one-line field.
TEST_F(MainWindowTest, TheAccountBoxesRunOnAndEnterMovesToTheNextField) {
    auto window = Start();
    window->show();
    // Focus is reported for the active window alone. Without activation
    // QApplication::focusWidget() would be null, and the keys below would have nowhere to go.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* symbol = Find<QLineEdit>(*window, "Ekouza1");
    auto* check = Find<QLineEdit>(*window, "Ekouza2");
    auto* number = Find<QLineEdit>(*window, "Ekouza3");
    // The thirteen digits split as five, one and seven. The last box takes eight, so seven do not
    // fill it and the focus stays there.
    const struct {
        const char* what;
        QString typed;
        QString symbol, check, number;
    } cases[] = {
        {"the whole number", "0012051234567", "00120", "5", "1234567"},
        {"a box short of full stays", "0012", "0012", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All three boxes are emptied, since a digit left in a later one would change where the
        // typed digits land.
        for (QLineEdit* box : {symbol, check, number}) {
            box->clear();
        }
        symbol->setFocus();
        for (const QChar ch : c.typed) {  // each key to where the keyboard is then
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        }
        EXPECT_EQ(symbol->text(), c.symbol);
        EXPECT_EQ(check->text(), c.check);
        EXPECT_EQ(number->text(), c.number);
    }
    // A 6th digit typed at the end of a full first box goes on into the next box.
    symbol->setText(QStringLiteral("00120"));
    // The next box must be empty to take the overflowing digit.
    check->clear();
    symbol->setFocus();
    symbol->end(false);
    // This one key moves the focus twice: the first box is full, so the 7 goes to the second, and
    // as that holds a single digit it is now full too and passes the focus on to the third.
    QTest::keyClick(symbol, Qt::Key_7);
    EXPECT_EQ(symbol->text(), QStringLiteral("00120"));
    EXPECT_EQ(check->text(), QStringLiteral("7"));
    EXPECT_EQ(QApplication::focusWidget(), number);

    // Tab from the last box to the name; Enter from one line to the next field.
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Ekanyu"));
    symbol->setFocus();
    // Enter moves one field on and leaves the text alone.
    QTest::keyClick(symbol, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), check);
}

TEST_F(MainWindowTest, TheFontShortcutsSelectTheirFonts) {
    struct Case {
        const char* label;
        const char* list;
        QString selected;
    };
    const Case cases[] = {
        {"Label18", "CBfont1", QStringLiteral("OCRB")},
        {"Label15", "CBfont1", QStringLiteral("OCRB")},
        {"Label28", "CBfont2", QStringLiteral("OCRB")},
        {"Label16", "CBfont2", QStringLiteral("OCRB")},
        // Each "フォント名" of the other groups selects the account number's font.
        {"Label25", "CBfont1", kGothic},
        {"Label19", "CBfont1", kGothic},
        {"Label17", "CBfont1", kGothic},
    };
    auto window = Start();
    const QStringList lists = {QStringLiteral("CBfont1"), QStringLiteral("CBfont2"),
                               QStringLiteral("CBfont3"), QStringLiteral("CBfont4"),
                               QStringLiteral("CBfont5")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every list starts from a font that no shortcut selects, so a change to the wrong list
        // shows as clearly as a missing change to the right one.
        for (const QString& list : lists) {
            window->findChild<FontList*>(list)->SelectName(QStringLiteral("IPAMincho"));
        }
        QTest::mouseClick(Find<QLabel>(*window, c.label), Qt::LeftButton);
        // All five lists are checked, since a shortcut must leave the other four as they were.
        for (const QString& list : lists) {
            const QString expected =
                list == QString::fromLatin1(c.list) ? c.selected : QStringLiteral("IPAMincho");
            EXPECT_EQ(window->findChild<FontList*>(list)->Name(), expected) << list.toStdString();
        }
    }
}

TEST(FontListTest, OffersInstalledFacesAndTheNamesTheyDraw) {
    // Installed names follow the locale ("IPAゴシック" under a Japanese one).
    const QString gothic = fonts::InstalledFaceFor(QStringLiteral("IPAGothic"));
    ASSERT_FALSE(gothic.isEmpty());
    struct Case {
        // What is asked for, which may differ from the value held: a lower-case name finds the
        // installed face and takes on its spelling.
        QString wanted;
        QString name;  // what the list then holds as its value
        QString shown;
    };
    // A name that is not among the faces but has one to draw it keeps its own name as the value
    // and shows that face in brackets. An unknown or empty name leaves the list with no value and
    // no text.
    const Case cases[] = {
        {gothic, gothic, gothic},
        {gothic.toLower(), gothic, gothic},
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ ゴシック"),
         QStringLiteral("ＭＳ ゴシック (%1)").arg(gothic)},
        {QStringLiteral("OCRB"), QStringLiteral("OCRB"), QStringLiteral("OCRB (OCR B)")},
        {QStringLiteral("No Such Face"), {}, {}},
        {{}, {}, {}},
    };
    FontList list;
    // Two faces are given, and the cases add two more names, ＭＳ ゴシック and OCRB, which makes the
    // four counted at the end. The lower-case, unknown and empty names add no entry.
    list.SetFaces({gothic, QStringLiteral("OCR B")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted.toStdString());
        // Starting from a valid choice shows that a name which cannot be offered clears the
        // selection instead of leaving the old one standing.
        list.SelectName(QStringLiteral("OCR B"));
        list.SelectName(c.wanted);
        EXPECT_EQ(list.Offers(c.wanted), !c.name.isEmpty());
        EXPECT_EQ(list.Name(), c.name);
        EXPECT_EQ(list.currentText(), c.shown);
    }
    // An added name is offered once, however often it is chosen.
    EXPECT_EQ(list.count(), 4);
}

TEST_F(MainWindowTest, OnlyTheUsersChoiceOfMessageFontChangesTheMessagesDisplay) {
    auto window = Start();
    auto* memo = Find<QPlainTextEdit>(*window, "MemoTsuushin");
    auto* list = Find<FontList>(*window, "CBfont3");
    // A copy taken before anything changes, against which both the program's path and the user's
    // are compared.
    const QFont designed = memo->font();

    SlipRecord slip = window->CurrentSlip();
    slip.CBfont3 = QStringLiteral("IPAPGothic");
    window->ApplySlip(slip);
    EXPECT_EQ(memo->font(), designed);

    // Looked up by the item's data, which is the font's name, because the visible text can carry
    // the drawing face as well. A result of -1 would mean the face is not listed, and the test
    // stops there.
    const int index = list->findData(QStringLiteral("OCR B"));
    ASSERT_GE(index, 0);
    list->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is emitted by hand to act as one.
    Q_EMIT list->activated(index);
    EXPECT_EQ(memo->font().family(), QStringLiteral("OCR B"));
    // The family alone changes; the size stays as designed.
    EXPECT_EQ(memo->font().pointSizeF(), designed.pointSizeF());
}

TEST_F(MainWindowTest, LineCountersCountTheLinesHeld) {
    struct Case {
        QString text;
        QString count;
    };
    // A line break ends a line and does not open another: three lines with a trailing break still
    // count 3, and two bare breaks count 2. Any text after the last break adds one, as the x does.
    const Case cases[] = {
        {{}, QStringLiteral("0 行")},
        {QStringLiteral("一"), QStringLiteral("1 行")},
        {QStringLiteral("一\n二\n三"), QStringLiteral("3 行")},
        {QStringLiteral("一\n二\n三\n"), QStringLiteral("3 行")},
        {QStringLiteral("一\n二\n三\nx"), QStringLiteral("4 行")},
        {QStringLiteral("\n\n"), QStringLiteral("2 行")},
    };
    auto window = Start();
    EXPECT_EQ(Find<QLabel>(*window, "Ladno")->text(), QStringLiteral("0 行"));
    for (const auto& [field, counter] :
         {std::pair{"Maddres", "Ladno"}, {"MemoTsuushin", "Llineno"}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << field << " " << c.text.toStdString());
            Find<QPlainTextEdit>(*window, field)->setPlainText(c.text);
            EXPECT_EQ(Find<QLabel>(*window, counter)->text(), c.count);
        }
    }
    // Typing counts as well.
    auto* address = Find<QPlainTextEdit>(*window, "Maddres");
    address->setPlainText(QStringLiteral("a"));
    // setPlainText() leaves the cursor at the start. Without this move Return would put the break
    // before the a, giving two lines instead of one.
    address->moveCursor(QTextCursor::End);
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_EQ(Find<QLabel>(*window, "Ladno")->text(), QStringLiteral("1 行"));
    QTest::keyClicks(address, QStringLiteral("b"));
    EXPECT_EQ(Find<QLabel>(*window, "Ladno")->text(), QStringLiteral("2 行"));
}

TEST_F(MainWindowTest, HintsSplitIntoToolTipAndStatusText) {
    auto window = Start();
    window->show();
    const auto* print = Find<QToolButton>(*window, "ToolButton1");
    EXPECT_EQ(print->toolTip(), QStringLiteral("印刷"));
    EXPECT_EQ(print->statusTip(), QStringLiteral("印刷します。"));
    EXPECT_EQ(Find<QLabel>(*window, "Label12")->toolTip(),
              QStringLiteral("クリックすると初期値になります。"));

    auto* panel = Find<QLabel>(*window, "StatusBar1Panel1");
    // This is the event Qt sends when the pointer rests on a part with a status text. Sending it
    // to the window checks the panel without moving a pointer.
    QStatusTipEvent tip(QStringLiteral("新規に作成します。"));
    QApplication::sendEvent(window.get(), &tip);
    EXPECT_EQ(panel->text(), QStringLiteral("新規に作成します。"));

    // A part without a hint of its own lends its control's: a size field's arrow button.
    auto* size = Find<SpinField>(*window, "SEfont5");
    auto* arrow = size->findChild<QToolButton*>();
    ASSERT_NE(arrow, nullptr);
    // The arrow button has no status text of its own, so entering it must show that of the field
    // it sits in. The panel still holds the previous message at this point, so the new text can
    // have come from this event alone.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(arrow, &enter);
    EXPECT_EQ(panel->text(), QStringLiteral("１行だと18ポイントが適当です。"));
}

}  // namespace
}  // namespace zelvora
