// A command that shows in more than one place (a menu item and a tool bar button, the Edit menu
// and a field's pop-up menu, two menus) is one command wherever it is chosen.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

#include "help/help_system.h"
#include "main_window_fixture.h"

namespace zelvora {
namespace {

class CommandPlacesTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        // The menu items' handlers are taken away: choosing a place then shows only which menu
        // item it carried out, without opening a dialog or printing.
        for (QAction* item : window_->menuBar()->findChildren<QAction*>()) {
            QObject::disconnect(item, &QAction::triggered, window_.get(), nullptr);
            QObject::connect(item, &QAction::triggered, window_.get(),
                             [this, item] { carried_.append(item->objectName()); });
        }
    }

    // The menu items that choosing place carried out, by name.
    std::string Choose(QObject* place) {
        carried_.clear();
        if (auto* button = qobject_cast<QToolButton*>(place)) {
            button->click();
        } else {
            static_cast<QAction*>(place)->trigger();
        }
        QStringList carried = carried_;
        carried.removeAll(place->objectName());
        return carried.join(QLatin1Char(' ')).toStdString();
    }

    std::unique_ptr<MainWindow> window_;
    QStringList carried_;
};

TEST_F(CommandPlacesTest, EveryOtherPlaceCarriesOutItsMenuItem) {
    const struct {
        const char* place;
        const char* menuItem;
    } places[] = {
        {"ToolButton1", "Print1"}, {"ToolButton2", "Mpreview2"}, {"ToolButton12", "New1"},
        {"ToolButton10", "Open1"}, {"ToolButton11", "SaveAs1"},  {"ToolButton3", "Exit1"},
        {"Mpreview", "Mpreview2"}, {"PopupCut1", "Cut1"},        {"PopupCopy1", "Copy1"},
        {"PopupPaste1", "Paste1"},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.place);
        QObject* place = Find<QObject>(*window_, p.place);
        auto* item = Find<QAction>(*window_->menuBar(), p.menuItem);
        ASSERT_TRUE(place != nullptr && item != nullptr);
        EXPECT_EQ(Choose(place), p.menuItem);

        // Available exactly when the menu item is; a disabled one does nothing.
        const auto enabled = [place] {
            auto* widget = qobject_cast<QWidget*>(place);
            return widget != nullptr ? widget->isEnabled()
                                     : static_cast<QAction*>(place)->isEnabled();
        };
        EXPECT_TRUE(enabled());
        item->setEnabled(false);
        EXPECT_FALSE(enabled());
        EXPECT_EQ(Choose(place), "");
        item->setEnabled(true);
        EXPECT_TRUE(enabled());

        // A second menu item reads and is looked up in the help as the first.
        if (auto* copy = qobject_cast<QAction*>(place)) {
            EXPECT_EQ(copy->text(), item->text());
            EXPECT_EQ(HelpContextFor(copy), HelpContextFor(item));
            EXPECT_GT(HelpContextFor(copy), 0);
        }
    }

    // No place is left out: every button of the tool bar but the stub's switch carries out a
    // menu item, and so does every item of the fields' pop-up menu.
    QStringList unlisted;
    const auto listed = [&](const QString& name) {
        for (const auto& p : places) {
            if (name == QLatin1String(p.place)) {
                return true;
            }
        }
        return false;
    };
    for (QToolButton* button : Find<QToolBar>(*window_, "ToolBar1")
                                   ->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        // Qt's own button shows the buttons a narrow tool bar has no room for.
        const QString name = button->objectName();
        if (name != QLatin1String("SBhikae") && !name.startsWith(QLatin1String("qt_")) &&
            !listed(name)) {
            unlisted << name;
        }
    }
    for (QAction* item : Find<QMenu>(*window_, "PopupMenu1")->actions()) {
        if (!item->isSeparator() && !listed(item->objectName())) {
            unlisted << item->objectName();
        }
    }
    EXPECT_TRUE(unlisted.isEmpty()) << unlisted.join(QLatin1Char(' ')).toStdString();
}

// A key belongs to the one menu item that carries its command out: were it given to a second
// place too, Qt would find it taken twice and carry out neither.
TEST_F(CommandPlacesTest, EveryShortcutIsHeldOnce) {
    QSet<QKeySequence> keys;
    int held = 0;
    for (const QAction* action : window_->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            EXPECT_FALSE(keys.contains(key)) << key.toString().toStdString();
            keys.insert(key);
            ++held;
        }
    }
    EXPECT_GT(held, 0);
    for (const char* copy : {"Mpreview", "PopupCut1", "PopupCopy1", "PopupPaste1"}) {
        EXPECT_TRUE(Find<QAction>(*window_, copy)->shortcut().isEmpty()) << copy;
    }
    EXPECT_EQ(Find<QAction>(*window_, "Print1")->shortcut(), QKeySequence(QKeySequence::Print));
}

}  // namespace
}  // namespace zelvora
