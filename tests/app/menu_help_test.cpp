// Every command of the main window's menus is explained in the help, so that a user who looks
// one up finds it.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include "help/help_index.h"
#include "help/help_system.h"
#include "main_window_fixture.h"

namespace zelvora {
namespace {

// "CSVから一括印刷(&B)..." as the help names it: "CSVから一括印刷".
QString Caption(const QAction& action) {
    static const QRegularExpression accelerator(QStringLiteral(R"(\(&.\)|&|\.\.\.$)"));
    return action.text().remove(accelerator).trimmed();
}

void CollectCommands(const QMenu& menu, QStringList& captions) {
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator() || action->text().isEmpty()) {
            continue;
        }
        captions.append(Caption(*action));
        if (action->menu() != nullptr) {
            CollectCommands(*action->menu(), captions);
        }
    }
}

TEST_F(MainWindowTest, HelpExplainsEveryMenuCommand) {
    auto window = Start();
    QStringList captions;
    for (const QAction* action : window->menuBar()->actions()) {
        if (action->objectName() == QLatin1String("Mprintername")) {
            continue;  // the printer in use, named in the menu bar; its help is the overview
        }
        captions.append(Caption(*action));
        if (action->menu() != nullptr) {
            CollectCommands(*action->menu(), captions);
        }
    }
    ASSERT_GT(captions.size(), 20);
    const std::vector<HelpTopic> topics = ReadHelpTopics(HelpSystem::Folder());
    for (const QString& caption : captions) {
        EXPECT_FALSE(SearchHelpTopics(topics, caption).empty()) << caption.toStdString();
    }
    // Looked up by a word of its own, batch printing is found by its page's title.
    const std::vector<HelpTopic> batch = SearchHelpTopics(topics, QStringLiteral("一括"));
    ASSERT_FALSE(batch.empty());
    EXPECT_EQ(batch.front().title, QStringLiteral("CSVから一括印刷"));
}

}  // namespace
}  // namespace zelvora
