/*
 * Tests the help from its pages up to the F1 key. The content tests compare the page files in the
 * source tree with those built into the program and check their numbers, links and titles. The
 * index tests parse small pages and search hand-made topics, where the order of the results
 * matters. The window tests send commands and keys to one HelpSystem per test and read back which
 * page is shown. The context tests add a small window whose widgets and menus carry help numbers,
 * and press F1 in it.
 */
#include <gtest/gtest.h>

#include <QScreen>

#include "support/qt_print.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

#include "help/help_index.h"
#include "help/help_system.h"
#include "help/help_topics.h"
#include "help/help_window.h"

namespace zelvora {
namespace {

// Every help context number that the program's windows, pages, controls and menu items carry.
using namespace help_topic;
// The list is kept by hand, so a number newly given to a window or menu item is checked only once
// it is added here.
constexpr int kContextsInUse[] = {
    kOverview,  // main window, About box, the Help and Settings menus, the printer name
    kFileMenu,
    kNewFile,
    kOpenFile,
    kSaveFile,
    kSaveAsText,
    kPrint,
    kPrinterSetup,
    kExit,
    kImportSubscriberText,
    kImportPayerText,
    kPaperPreview,
    kEditMenu,
    kUndo,
    kCut,
    kCopy,
    kPaste,
    kViewMenu,
    kPrintPreview,
    kTransferPage,
    kAmountPage,
    kMessagePage,
    kRecipientPage,
    kTextPage,
    kPrintSettingsPage,
    kRegisteredPayers,
    kRegisteredSubscribers,
    kPrintPositions,
};

// A page that is missing or cannot be read comes back as an empty string, which the callers take
// as a failure.
QString ReadPage(const QString& file) {
    QFile page(HelpSystem::Folder() + QLatin1Char('/') + file);
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

// Takes what stands between the double quotes as it is. The caller looks each link up as a file in
// the help folder, so a page may link only by plain file name: a link with a #fragment or a web
// address would be reported as leading nowhere.
QStringList Links(const QString& html) {
    static const QRegularExpression href(QStringLiteral(R"re(href="([^"]*)")re"));
    QStringList links;
    for (const auto& match : href.globalMatch(html)) {
        links.append(match.captured(1));
    }
    return links;
}

TEST(HelpContent, EveryContextNumberInUseHasItsOwnTopic) {
    HelpSystem help;
    for (int context : kContextsInUse) {
        SCOPED_TRACE(context);
        EXPECT_TRUE(help.HasTopic(context));
    }
    // Pages without a number in their name are parsed with context 0, yet 0 must not count as a
    // topic.
    for (int unknown : {0, -1, 3103, 99999}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(help.HasTopic(unknown));
    }
}

TEST(HelpContent, EveryPageIsBundledTitledAndLinkedFromTheContents) {
    // The list of files comes from the source tree and their text from the program's resources, so
    // a page that was added to the folder but not to the resource file is found.
    const QDir source(qEnvironmentVariable("ZELVORA_SOURCE_DIR") +
                      QStringLiteral("/src/help/pages"));
    const QStringList files = source.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << source.path().toStdString();
    const QStringList contentsLinks = Links(ReadPage(QLatin1String(kHelpContentsFile)));
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString html = ReadPage(file);
        ASSERT_FALSE(html.isEmpty()) << "not in the resource file";
        const HelpTopic topic = ParseHelpTopic(file, html);
        EXPECT_FALSE(topic.title.isEmpty());
        // The contents page is what links to the others, so it needs neither keywords nor a link
        // to itself.
        if (file != QLatin1String(kHelpContentsFile)) {
            EXPECT_FALSE(topic.keywords.isEmpty());
            EXPECT_TRUE(contentsLinks.contains(file)) << "missing from the contents";
        }
        for (const QString& link : Links(html)) {
            SCOPED_TRACE(link.toStdString());
            EXPECT_FALSE(ReadPage(link).isEmpty()) << "link to no page";
        }
    }
}

// The context is the number in the file name: 14001.html gives 14001, and calibration.html, having
// none, gives 0. The first row also covers an upper-case TITLE tag, white space around the title,
// and keywords parted by either a comma or the Japanese 、. A page with no head yields an empty
// title and no keywords rather than an error.
TEST(HelpIndex, ReadsTitleKeywordsAndContextOfAPage) {
    const struct {
        const char* file;
        const char* html;
        int context;
        const char* title;
        QStringList keywords;
    } rows[] = {
        {"14001.html",
         "<html><head><TITLE>\n 振替先指定ページ </TITLE>\n<meta name=\"keywords\" "
         "content=\"口座番号, 加入者名、OCRB\"></head></html>",
         14001,
         "振替先指定ページ",
         {"口座番号", "加入者名", "OCRB"}},
        {"calibration.html", "<title>印刷位置の調整</title>", 0, "印刷位置の調整", {}},
        {"0.html", "<p>no head</p>", 0, "", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        const HelpTopic topic =
            ParseHelpTopic(QString::fromUtf8(row.file), QString::fromUtf8(row.html));
        EXPECT_EQ(topic.context, row.context);
        EXPECT_EQ(topic.title, QString::fromUtf8(row.title));
        EXPECT_EQ(topic.keywords, row.keywords);
    }
}

TEST(HelpIndex, SearchIgnoresCaseAndWidthAndPutsTitleMatchesFirst) {
    // The last field of each topic is the page's text, left empty here so that only titles and
    // keywords can match.
    const std::vector<HelpTopic> topics = {
        {"3106.html", 3106, "情報をテキストに保存", {"CSV", "テキスト形式"}, {}},
        {"4103.html", 4103, "コピー", {"クリップボード"}, {}},
        {"18001.html", 18001, "テキスト読込ページ", {"全角"}, {}},
    };
    // Full-width ＣＳＶ and lower-case csv both find the keyword CSV, and half-width ｺﾋﾟｰ finds コピー
    // although it has one character more. 形式 matches inside テキスト形式, so part of a keyword is
    // enough. Spaces around a query are ignored, and an empty query lists the topics in their
    // given order.
    const struct {
        const char* query;
        std::vector<QString> files;
    } rows[] = {
        {"csv", {"3106.html"}},
        {"ＣＳＶ", {"3106.html"}},
        {"ｺﾋﾟｰ", {"4103.html"}},
        {"テキスト", {"3106.html", "18001.html"}},
        {"形式", {"3106.html"}},
        {"  クリップ ", {"4103.html"}},
        {"", {"3106.html", "4103.html", "18001.html"}},
        {"封筒", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.query);
        std::vector<QString> found;
        for (const HelpTopic& topic : SearchHelpTopics(topics, QString::fromUtf8(row.query))) {
            found.push_back(topic.file);
        }
        EXPECT_EQ(found, row.files);
    }
    // A title match goes before an earlier topic matched only by a keyword, and a keyword match
    // before one found only in the text.
    const std::vector<HelpTopic> mixed = {
        {"a.html", 1, "印刷", {}, "クリップボードにコピーします"},
        {"b.html", 2, "印刷", {"コピー"}, {}},
        {"c.html", 3, "コピー", {}, {}},
    };
    std::vector<QString> found;
    for (const HelpTopic& topic : SearchHelpTopics(mixed, QStringLiteral("ｺﾋﾟｰ"))) {
        found.push_back(topic.file);
    }
    // The given order was a, b, c, so the result is the exact reverse: the kind of match outweighs
    // the order of the topics.
    EXPECT_EQ(found, (std::vector<QString>{"c.html", "b.html", "a.html"}));
}

TEST(HelpIndex, ThePagesTextIsSearchedWithoutMarkup) {
    const HelpTopic topic = ParseHelpTopic(
        QStringLiteral("3109.html"),
        QStringLiteral("<html><head><title>印刷</title><meta name=\"keywords\" content=\"頭\">"
                       "</head><body><p>「印刷(P)...」で<b>1 枚</b>印刷します &amp; 確認</p>"
                       "</body></html>"));
    // Tags become spaces, so で<b>1 枚</b>印刷 reads "で 1 枚 印刷", and &amp; is turned back into &. The
    // title is not part of the text.
    EXPECT_EQ(topic.text, QStringLiteral("「印刷(P)...」で 1 枚 印刷します & 確認"));
    EXPECT_EQ(SearchHelpTopics({topic}, QStringLiteral("印刷します")).size(), 1u);
    // The word occurs only as an attribute of the meta tag, so a hit would mean that markup is
    // being searched.
    EXPECT_EQ(SearchHelpTopics({topic}, QStringLiteral("keywords")).size(), 0u);
}

// The pattern finds a letter marked as in (&P), the form that menu captions have in the program's
// source. Pages copied from there must show (P) instead, as a browser would print the & itself.
TEST(HelpPages, ShowCaptionsWithoutAcceleratorMarkers) {
    for (const HelpTopic& topic : ReadHelpTopics(HelpSystem::Folder())) {
        SCOPED_TRACE(topic.file.toStdString());
        EXPECT_FALSE(topic.text.contains(QRegularExpression(QStringLiteral("\\(&[A-Za-z]\\)"))))
            << topic.text.toStdString();
    }
}

class HelpWindowTest : public ::testing::Test {
  protected:
    // Needs a window, so a test must have asked for help first. Page() can be called earlier and
    // then gives an empty string.
    QTextBrowser* Browser() const { return help_.Window()->findChild<QTextBrowser*>("browser"); }
    QString Page() const { return help_.Window() ? help_.Window()->CurrentPage() : QString(); }

    HelpSystem help_;
};

// The rows share one help window that stays open, so each command has to bring its page into a
// window that already shows another command's. Numbers without a topic, 4242 and 0, lead to the
// contents instead of an error or an empty page.
TEST_F(HelpWindowTest, EachCommandShowsItsPageInTheHelpWindow) {
    EXPECT_EQ(help_.Window(), nullptr) << "no window before help is asked for";
    const struct {
        const char* name;
        std::function<void(HelpSystem&)> command;
        const char* page;
        const char* heading;
    } rows[] = {
        {"topic 14001", [](HelpSystem& h) { h.ShowTopic(14001); }, "14001.html",
         "振替先指定ページ"},
        {"topic 3113", [](HelpSystem& h) { h.ShowTopic(3113); }, "3113.html",
         "加入者テキスト読み込み"},
        {"unknown topic", [](HelpSystem& h) { h.ShowTopic(4242); }, "contents.html", "目次"},
        {"no topic", [](HelpSystem& h) { h.ShowTopic(0); }, "contents.html", "目次"},
        {"contents", [](HelpSystem& h) { h.ShowContents(); }, "contents.html", "目次"},
        {"how to use", [](HelpSystem& h) { h.ShowHowToUse(); }, "howto.html", "ヘルプの使い方"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.command(help_);
        ASSERT_NE(help_.Window(), nullptr);
        EXPECT_TRUE(help_.Window()->isVisible());
        EXPECT_EQ(help_.Window()->windowTitle(), QStringLiteral("Zelvora ヘルプ"));
        EXPECT_EQ(Page(), QString::fromUtf8(row.page));
        EXPECT_TRUE(Browser()->toPlainText().contains(QString::fromUtf8(row.heading)));
    }
}

// The window opens wholly on the screen, with room for its frame and title bar.
TEST_F(HelpWindowTest, OpensWhollyOnTheScreen) {
    help_.ShowContents();
    ASSERT_NE(help_.Window(), nullptr);
    // The available area leaves out task bars and the like, so the window must not lie under them
    // either.
    const QRect area = help_.Window()->screen()->availableGeometry();
    const QRect placed(help_.Window()->pos(), help_.Window()->size());
    EXPECT_TRUE(area.contains(placed))
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height()
        << " in " << area.width() << "x" << area.height();
    EXPECT_GT(placed.top(), area.top());  // the title bar above it is on the screen too
}

TEST_F(HelpWindowTest, QuitClosesTheWindowAndHelpOpensItAgain) {
    help_.Quit();  // nothing to close yet
    help_.ShowContents();
    // The pointer is used again after Quit, so this test depends on Quit hiding the window and not
    // deleting it. The next topic then has to appear in that same window.
    HelpWindow* window = help_.Window();
    help_.Quit();
    EXPECT_FALSE(window->isVisible());
    help_.ShowTopic(15001);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Page(), QStringLiteral("15001.html"));
}

TEST_F(HelpWindowTest, KeywordSearchOpensTheChosenTopicWithEnter) {
    help_.ShowSearch();
    auto* field = help_.Window()->findChild<QLineEdit*>("searchField");
    auto* results = help_.Window()->findChild<QListWidget*>("searchResults");
    ASSERT_TRUE(field && results);
    EXPECT_EQ(Page(), QStringLiteral("contents.html"));
    // The field has the focus at once, so the user can type without clicking. Until a result is
    // chosen the contents page stays in view.
    EXPECT_EQ(help_.Window()->focusWidget(), field);

    const struct {
        const char* query;
        const char* title;  // to be among the results
        const char* page;   // opened once that result is chosen
    } rows[] = {
        {"口座番号", "振替先指定ページ", "14001.html"},
        {"控え", "通信欄・他ページ", "16001.html"},
        {"ｃｓｖ", "情報をテキストに保存", "3106.html"},
        {"貼り付け", "貼り付け", "4104.html"},
        {"左右中央", "印刷位置の調整", "calibration.html"},
        {"一括", "CSVから一括印刷", "batch.html"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.query);
        // Setting the text is enough to fill the list; no button or Enter starts the search.
        field->setText(QString::fromUtf8(row.query));
        const auto items = results->findItems(QString::fromUtf8(row.title), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        // Walk down to the result with the arrow key, as a user would.
        while (results->currentItem() != items[0] && results->currentRow() < results->count() - 1) {
            QTest::keyClick(field, Qt::Key_Down);
        }
        ASSERT_EQ(results->currentItem(), items[0]);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(Page(), QString::fromUtf8(row.page));
    }

    field->setText(QStringLiteral("見つからない言葉"));
    EXPECT_EQ(results->count(), 0);
    // With no result to open, Enter must leave the page of the loop's last row in place.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Page(), QStringLiteral("batch.html")) << "nothing to open";
}

class ContextHelpTest : public HelpWindowTest {
  protected:
    // Builds three cases of where a context can come from. account_ sits in a group without a
    // number, so the search must go past the group to the page's 14001. positions_ has its own
    // 23003, which goes before the page's. plain_ has none and lies directly on the window, so it
    // gets the window's 1001.
    void SetUp() override {
        window_.setProperty(kHelpContextProperty, 1001);
        auto* layout = new QVBoxLayout(&window_);
        auto* page = new QWidget;
        page->setProperty(kHelpContextProperty, 14001);
        auto* group = new QGroupBox(QStringLiteral("振替先口座番号"), page);
        account_ = new QLineEdit(group);
        positions_ = new QLineEdit(page);
        positions_->setProperty(kHelpContextProperty, 23003);
        plain_ = new QLineEdit;
        layout->addWidget(page);
        layout->addWidget(plain_);
        // F1 has to work beyond the widgets that exist now: the tests press it in menus and
        // dialogs made later, and in a field that is not part of this window at all.
        InstallContextHelp(&window_, help_);
    }

    // As a member of the derived class it is destroyed before help_ in the base class, so the help
    // system outlives the window it was installed on.
    QWidget window_;
    QLineEdit* account_ = nullptr;
    QLineEdit* positions_ = nullptr;
    QLineEdit* plain_ = nullptr;
};

TEST_F(ContextHelpTest, F1ShowsTheTopicOfTheControlOrItsNearestEnclosingOne) {
    QLineEdit stray;  // belongs to no window with a context
    const struct {
        const char* name;
        QWidget* control;
        const char* page;
    } rows[] = {
        {"inside a group on a page", account_, "14001.html"},
        {"own context", positions_, "23003.html"},
        {"directly on the window", plain_, "1001.html"},
        {"no context anywhere", &stray, "contents.html"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTest::keyClick(row.control, Qt::Key_F1);
        EXPECT_EQ(Page(), QString::fromUtf8(row.page));
    }
    // The last row left the contents page open, so an unchanged page shows that Shift+F1 did
    // nothing.
    QTest::keyClick(account_, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(Page(), QStringLiteral("contents.html")) << "only F1 alone asks for help";
    QTest::keyClick(help_.Window()->findChild<QLineEdit*>("searchField"), Qt::Key_F1);
    EXPECT_EQ(Page(), QStringLiteral("howto.html")) << "help on the help window itself";
}

TEST_F(ContextHelpTest, F1OnAHighlightedMenuItemShowsItsTopic) {
    QMenu menu(QStringLiteral("編集(&E)"), &window_);
    // The menu's own number is set on its menuAction, the action that stands for the whole menu in
    // its parent.
    menu.menuAction()->setProperty(kHelpContextProperty, 4001);
    QAction* cut = menu.addAction(QStringLiteral("切り取り(&T)"));
    cut->setProperty(kHelpContextProperty, 4102);
    QAction* plain = menu.addAction(QStringLiteral("すべて選択"));
    EXPECT_EQ(HelpContextFor(cut), 4102);
    // An item without a number gives 0 here. The search for the menu's number happens only when F1
    // is pressed, where the same item leads to 4001.
    EXPECT_EQ(HelpContextFor(plain), 0);

    const struct {
        QAction* item;
        const char* page;
    } rows[] = {{cut, "4102.html"}, {plain, "4001.html"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        window_.show();
        // F1 closes the menu, so it has to be opened again for each row. The item is then
        // highlighted by code, since F1 in a menu asks about the active item and not about the one
        // under the mouse.
        menu.popup(window_.geometry().center());
        menu.setActiveAction(row.item);
        QTest::keyClick(&menu, Qt::Key_F1);
        EXPECT_EQ(Page(), QString::fromUtf8(row.page));
        EXPECT_FALSE(menu.isVisible()) << "the topic replaces the menu";
    }
}

TEST_F(ContextHelpTest, HelpAskedForInAModalDialogCanBeUsed) {
    window_.show();
    QDialog dialog(&window_);
    dialog.setProperty(kHelpContextProperty, 23001);
    auto* name = new QLineEdit(&dialog);
    // Modality takes effect when a dialog is shown, so it is set first. show() is used instead of
    // exec(), which would not return until the dialog closed.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    // If the dialog were not the active modal one, nothing would be blocked and the typing below
    // would prove nothing.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    QTest::keyClick(name, Qt::Key_F1);
    ASSERT_EQ(Page(), QStringLiteral("23001.html"));

    // Typing reaches the help window's search field through the window system, which drops
    // input to windows that a modal dialog blocks.
    auto* field = help_.Window()->findChild<QLineEdit*>("searchField");
    field->setFocus();
    for (const char key : {'a', 'b', 'c'}) {
        // The key is sent to the QWindow and not to the field: one sent to the widget would reach
        // it directly, even with the dialog blocking the help window.
        QTest::keyClick(help_.Window()->windowHandle(), key);
    }
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
}

}  // namespace
}  // namespace zelvora
