// What a screen reader and the keyboard alone find in the windows.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "app/slip_form.h"
#include "main_window_fixture.h"

namespace zelvora {
namespace {

// One control as the accessibility tree tells it.
struct Said {
    QString name;
    QAccessible::Role role;
    QString description;
    QString objectName;
    QString hint;  // the status-bar hint of the control
};

// A control the user works with, or one that only holds others or shows text.
bool Acts(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::Slider:
        case QAccessible::Table:
        case QAccessible::List:
        case QAccessible::Tree:
        case QAccessible::PageTab:
            return true;
        default:
            return false;
    }
}

// Takes input: two of these on one page must not share a name.
bool TakesInput(QAccessible::Role role) {
    // Defined by exclusion, so the answer only means something for a role Acts has already let
    // through: a plain label would also come out true here.
    return role != QAccessible::PushButton && role != QAccessible::PageTab &&
           role != QAccessible::ButtonMenu && role != QAccessible::ButtonDropDown;
}

// The acting controls under iface that are on screen, in the tree's order; a control's own
// parts (a list's rows, a spin box's arrows) are its own business.
void Walk(QAccessibleInterface* iface, std::vector<Said>& out) {
    // The starting interface itself is never reported, only what lies under it. Recording happens
    // before the descent, so a parent control comes ahead of its children in out.
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        // Skipping an invisible child drops its whole subtree, so the caller has to bring a page
        // or window on screen before walking it.
        if (child == nullptr || child->state().invisible) {
            continue;
        }
        const QAccessible::Role role = child->role();
        if (Acts(role)) {
            // An accessible child need not be backed by a widget. Then the object name and the
            // hint stay empty, and ExpectNamedApart leaves out its comparison with the hint.
            const auto* widget = qobject_cast<const QWidget*>(child->object());
            out.push_back({child->text(QAccessible::Name), role,
                           child->text(QAccessible::Description),
                           widget != nullptr ? widget->objectName() : QString(),
                           widget != nullptr ? widget->statusTip() : QString()});
        }
        // A spin box is already recorded at this point; going on into it would report its inner
        // line edit as a second control. Roles that Acts turns down, such as group boxes, are
        // still entered, since the controls sit inside them.
        if (role != QAccessible::ComboBox && role != QAccessible::SpinBox &&
            role != QAccessible::Table && role != QAccessible::List && role != QAccessible::Tree &&
            role != QAccessible::PageTabList) {
            Walk(child, out);
        }
    }
}

std::vector<Said> ControlsOf(QWidget* widget) {
    std::vector<Said> said;
    // Qt keeps ownership of the interface it hands out, so nothing is deleted here.
    Walk(QAccessible::queryAccessibleInterface(widget), said);
    return said;
}

QString Describe(const Said& said) {
    // The role is printed as its enum number. The last arg call fills two places at once, so a
    // percent sign and digit inside the description are not taken for the place of the object
    // name.
    return QStringLiteral("%1 [%2] %3 (%4)")
        .arg(said.name)
        .arg(int(said.role))
        .arg(said.description, said.objectName);
}

// Every acting control has a name, one with a hint is described by it; no two input controls share
// a name.
void ExpectNamedApart(const std::vector<Said>& controls) {
    // Maps each accessible name to the object name of the first input control that had it.
    std::map<QString, QString> seen;
    for (const Said& said : controls) {
        SCOPED_TRACE(Describe(said).toStdString());
        EXPECT_FALSE(said.name.trimmed().isEmpty());
        if (!said.hint.isEmpty()) {
            EXPECT_EQ(said.description, said.hint);
        }
        if (!TakesInput(said.role)) {
            // Buttons and tabs leave here, after the checks on name and hint but before the one on
            // duplicates: two buttons may both read the same, two fields may not.
            continue;
        }
        // emplace leaves an existing entry alone. If fields a and b are both called "X", the
        // second call gives fresh == false and at->second == "a", so the failure names the earlier
        // field while the trace names the later one.
        const auto [at, fresh] = seen.emplace(said.name, said.objectName);
        EXPECT_TRUE(fresh) << "also " << at->second.toStdString();
    }
}

class AccessibilityTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        window_->show();
        // Walk passes over whatever is not visible, so the tests need a window that is really on
        // screen. A failed ASSERT in SetUp also keeps the test body from running with form_ still
        // null.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        form_ = window_->findChild<SlipForm*>(QStringLiteral("PageControl1"));
        ASSERT_NE(form_, nullptr);
        form_->PlaceEveryPage();
    }

    std::unique_ptr<MainWindow> window_;
    // Found among the children of window_, which owns it; the pointer is good only as long as that
    // window lives.
    SlipForm* form_ = nullptr;
};

TEST_F(AccessibilityTest, EveryControlOfEveryPageHasItsOwnName) {
    for (int tab = 0; tab < form_->count(); ++tab) {
        SCOPED_TRACE(form_->tabText(tab).toStdString());
        // The page must be turned to before its controls are gathered, as the children of a hidden
        // page count as invisible and the list would come back empty.
        form_->setCurrentIndex(tab);
        const std::vector<Said> controls = ControlsOf(form_->widget(tab));
        EXPECT_FALSE(controls.empty());
        ExpectNamedApart(controls);
        if (tab == 0) {
            // What a screen reader says on the first page, for the record.
            for (size_t i = 0; i < controls.size(); ++i) {
                RecordProperty("first_page_" + std::to_string(i + 1),
                               Describe(controls[i]).toStdString());
            }
        }
    }
    // The tool bar and the rest of the window around the pages.
    form_->setCurrentIndex(0);
    // This walk takes in the first page again together with its surroundings, so an input control
    // outside the pages may not repeat a name used on that page. Names on two different pages are
    // never compared.
    ExpectNamedApart(ControlsOf(window_.get()));
}

TEST_F(AccessibilityTest, EveryDialogNamesItsControlsApartAndClosesOnEscape) {
    const QString rows = FilePath(QStringLiteral("rows.csv"));
    {
        // The inner block ends the life of the file object, which closes it and writes the rows
        // out before a case below uses them.
        QFile file(rows);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("名前,金額\r\nAlpha,100\r\nBeta,200\r\n");
    }
    const struct {
        const char* what;
        std::function<void(MainWindow&)> open;
    } cases[] = {
        {"Mkanyusha", [](MainWindow& w) { Find<QAction>(w, "Mkanyusha")->trigger(); }},
        {"Mharaikominin", [](MainWindow& w) { Find<QAction>(w, "Mharaikominin")->trigger(); }},
        {"Mprintshousai", [](MainWindow& w) { Find<QAction>(w, "Mprintshousai")->trigger(); }},
        {"Mcalibrate", [](MainWindow& w) { Find<QAction>(w, "Mcalibrate")->trigger(); }},
        {"Mprintpaperrev", [](MainWindow& w) { Find<QAction>(w, "Mprintpaperrev")->trigger(); }},
        {"Mprintrows",
         [&rows](MainWindow& w) {
             dialogs::testing::PushFileName(rows);
             Find<QAction>(w, "Mprintrows")->trigger();
         }},
        {"About1", [](MainWindow& w) { Find<QAction>(w, "About1")->trigger(); }},
        {"Image1 and Enter",
         [](MainWindow& w) {
             Find<QToolButton>(w, "ToolButton2")->click();
             QWidget* image = Find<QWidget>(w, "Image1");
             image->setFocus();
             QTest::keyClick(image, Qt::Key_Return);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The expectations sit inside the action, so a command that opened no dialog would pass
        // unnoticed without this flag. It is captured by reference, which works because the action
        // has run by the time open returns.
        bool walked = false;
        dialogs::testing::PushModalAction([&walked](QDialog& dialog) {
            walked = true;
            ExpectNamedApart(ControlsOf(&dialog));
            // The key goes to the dialog itself, not to a field in it. The value returned below,
            // Rejected, is also the result QDialog gives when Escape closes it.
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_TRUE(dialog.isHidden());
            return int(QDialog::Rejected);
        });
        c.open(*window_);
        EXPECT_TRUE(walked);
        // The result is dropped on purpose: reading the list of shown dialogs also empties it, so
        // each case starts afresh.
        Shown();
    }
}

TEST_F(AccessibilityTest, TheHelpWindowNamesItsControlsApart) {
    Find<QAction>(*window_, "Contents1")->trigger();
    QWidget* help = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // The class is matched by its name in Qt's meta-object, namespace included, so a renamed
        // class needs this string changed too.
        if (top->isVisible() && top != window_.get() && top->inherits("zelvora::HelpWindow")) {
            help = top;
        }
    }
    ASSERT_NE(help, nullptr);
    const std::vector<Said> controls = ControlsOf(help);
    EXPECT_FALSE(controls.empty());
    ExpectNamedApart(controls);
    help->close();
}

TEST_F(AccessibilityTest, ARedFrameIsAlsoToldInWords) {
    Find<QCheckBox>(*window_, "CheckBox1")->setChecked(true);
    auto* account = Find<QLineEdit>(*window_, "Ekouza3");
    auto* warning = Find<QLabel>(*window_, "SlipProblems");
    const QString hint = account->statusTip();
    ASSERT_FALSE(hint.isEmpty());
    EXPECT_EQ(account->accessibleDescription(), hint);

    // The last digit is full-width, which the check objects to; the same field with a half-width
    // "12" is accepted at the end of the test.
    account->setText(QStringLiteral("12３"));
    window_->ShowScreenPreview();  // the check runs with the preview
    ASSERT_TRUE(account->styleSheet().contains(QStringLiteral("red")));
    // The status bar's words for the field, then its hint.
    const QString said = account->accessibleDescription();
    const QString problem = said.section(QStringLiteral("。"), 0, 0);
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_TRUE(said.endsWith(QStringLiteral("。　") + hint)) << said.toStdString();
    EXPECT_TRUE(warning->text().contains(problem)) << warning->text().toStdString();
    // Naming the window again when it is shown keeps the words.
    window_->hide();
    window_->show();
    EXPECT_EQ(account->accessibleDescription(), said);

    account->setText(QStringLiteral("12"));
    window_->ShowScreenPreview();
    // With the input mended the description is exactly the hint again, so no words of the old
    // problem stay behind.
    EXPECT_EQ(account->accessibleDescription(), hint);
}

// The named control that has the keyboard: a control's inner part stands for the control.
QString Focused() {
    // Climbs from the focused widget to the first one with a name of its own. In a spin box the
    // focus may be on Qt's inner line edit, whose name starts with "qt_", so the spin box's name
    // is given. Without any focus the result is empty.
    for (const QWidget* widget = QApplication::focusWidget(); widget != nullptr;
         widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_")) {
            return widget->objectName();
        }
    }
    return {};
}

// The controls key reaches from the focused one, one after another, while they are on page.
QStringList Walked(QWidget* page, Qt::KeyboardModifiers modifiers) {
    // The starting control goes in before any key is pressed, so the list can be compared directly
    // with a full page order.
    QStringList reached{Focused()};
    // The bound ends the walk if Tab circles within the page for ever. The list then has 61
    // entries, more than any expected order, so the comparison fails instead of the test hanging.
    for (int step = 0; step < 60; ++step) {
        // Qt moves focus backwards for Key_Tab with Shift held, so one key serves both directions.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        QWidget* now = QApplication::focusWidget();
        if (now == nullptr || !page->isAncestorOf(now)) {
            break;
        }
        reached << Focused();
    }
    return reached;
}

TEST_F(AccessibilityTest, TabReachesEveryFieldOfEachPageInReadingOrder) {
    // QApplication::focusWidget() reports a widget only while one of the application's windows is
    // active, and both Focused and Walked depend on it.
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    const struct {
        int tab;
        QStringList order;
    } pages[] = {
        // From the account's last box on to the name, the fonts after the fields.
        {0,
         {"CheckBox1", "Ekouza1", "Ekouza2", "Ekouza3", "Ekanyu", "CBfont1", "SpinEditFont1",
          "CBfont5", "SEfont5", "CheckBoxfont5", "Button3"}},
        {1,
         {"CheckBox4", "Ezip", "Maddres", "Ename", "CBfont4", "SEfont4", "SEfont441", "Button2"}},
        {2, {"CheckBox2", "SEkingaku", "CBfont2", "SpinEditFont2"}},
        {3,
         {"CheckBox3", "MemoTsuushin", "CBfont3", "SEtsushin", "ComboBox11", "Eharaikouza2",
          "ComboBox12", "Eseikyu", "CheckBox5"}},
        {5,
         {"SEleftright", "SBleftcenter", "SEtopbottom", "SBtopcenter", "SEscaleX", "BtnCalibrate",
          "SEscaleY", "Button1"}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(form_->tabText(page.tab).toStdString());
        form_->setCurrentIndex(page.tab);
        QWidget* first = window_->findChild<QWidget*>(page.order.first());
        ASSERT_NE(first, nullptr);
        first->setFocus(Qt::TabFocusReason);
        // Whole lists are compared, so a field that is missing, extra or out of place fails. The
        // second walk starts from the last field and must give the same list reversed.
        EXPECT_EQ(Walked(form_->widget(page.tab), Qt::NoModifier), page.order);
        window_->findChild<QWidget*>(page.order.last())->setFocus(Qt::BacktabFocusReason);
        QStringList back = page.order;
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(Walked(form_->widget(page.tab), Qt::ShiftModifier), back);
    }
}

TEST_F(AccessibilityTest, TheStatusBarShowsTheHintOfTheFieldTheKeyboardIsIn) {
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    auto* panel = Find<QLabel>(*window_, "StatusBar1Panel1");
    auto* checkBox = Find<QWidget>(*window_, "CheckBox1");
    checkBox->setFocus(Qt::TabFocusReason);
    // Focus is moved by a real key press from the control before, so the hint has to follow the
    // keyboard and not a direct setFocus on the field.
    QTest::keyClick(checkBox, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Ekouza1"));
    EXPECT_EQ(panel->text(), QStringLiteral("半角数字で入力して下さい。"));
    // A control without a hint leaves the last hint shown.
    Find<QWidget>(*window_, "CBfont5")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(panel->text(), QStringLiteral("半角数字で入力して下さい。"));
}

TEST_F(AccessibilityTest, CtrlTabTurnsThePagesFromAnyField) {
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    form_->setCurrentIndex(0);
    window_->findChild<QWidget*>(QStringLiteral("Ekanyu"))->setFocus();
    for (int tab = 1; tab < form_->count(); ++tab) {
        // Each press goes to whatever field the last turn left the focus in, so the shortcut is
        // tried from every page and not just from Ekanyu.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(form_->currentIndex(), tab);
        // The keyboard is then on the new page, in its first field.
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused != nullptr && form_->currentWidget()->isAncestorOf(focused))
            << tab << " " << (focused ? focused->objectName().toStdString() : "none");
    }
    // The loop ended on the last page, so one more press must wrap round to the first, and the
    // backward key after it must wrap to the last.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form_->currentIndex(), 0);
    // Qt reports Shift+Tab from a keyboard as Key_Backtab, so that is the key sent here.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form_->currentIndex(), form_->count() - 1);
}

}  // namespace
}  // namespace zelvora
