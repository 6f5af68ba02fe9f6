/*
 * Shows help pages in a browser pane beside a live keyword search. Typing in the field refills the
 * result list through UpdateResults, and Enter or activating an item goes through OpenResult to
 * ShowPage, which the toolbar's contents and how-to buttons also use. Back and forward are left to
 * the browser's own history. The list widget and results_ are kept row for row alike, since a row
 * number is the only link from a shown title to its file.
 */
#include "help/help_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace zelvora {

namespace {

QUrl PageUrl(const QString& folder, const QString& file) {
    // Resource folders (":/help") are read by the browser through their "qrc" form.
    const QString path = folder + QLatin1Char('/') + file;
    // For ":/help" and "14001.html" this gives "qrc:/help/14001.html"; an ordinary folder becomes
    // a file URL.
    return path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                             : QUrl::fromLocalFile(path);
}

}  // namespace

HelpWindow::HelpWindow(QString folder, std::vector<HelpTopic> topics)
    : QWidget(nullptr, Qt::Window), folder_(std::move(folder)), topics_(std::move(topics)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Zelvora ヘルプ"));
    // Help left open never keeps the program running once its main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(760, 540);

    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("browser"));
    browser_->setOpenLinks(true);
    // Addresses outside the help (the maker's home page) go to the user's browser.
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({folder_});

    auto* toolBar = new QToolBar;
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* contents = toolBar->addAction(QStringLiteral("目次(&C)"));
    contents->setObjectName(QStringLiteral("contentsAction"));
    connect(contents, &QAction::triggered, this,
            [this] { ShowPage(QLatin1String(kHelpContentsFile)); });
    QAction* back = toolBar->addAction(QStringLiteral("戻る(&B)"));
    back->setObjectName(QStringLiteral("backAction"));
    // There is no history yet, so back and forward start disabled; the browser's signals switch
    // them from then on.
    back->setEnabled(false);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    QAction* forward = toolBar->addAction(QStringLiteral("進む(&F)"));
    forward->setObjectName(QStringLiteral("forwardAction"));
    forward->setEnabled(false);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    QAction* howTo = toolBar->addAction(QStringLiteral("ヘルプの使い方(&H)"));
    howTo->setObjectName(QStringLiteral("howToAction"));
    connect(howTo, &QAction::triggered, this,
            [this] { ShowPage(QLatin1String(kHelpHowToUseFile)); });

    searchField_ = new QLineEdit;
    searchField_->setObjectName(QStringLiteral("searchField"));
    searchField_->setPlaceholderText(QStringLiteral("調べたい言葉を入力"));
    searchField_->setClearButtonEnabled(true);
    // Lets eventFilter see the field's key presses before the field handles them.
    searchField_->installEventFilter(this);
    auto* searchLabel = new QLabel(QStringLiteral("キーワード(&K):"));
    // The buddy makes the label's Alt+K shortcut move the focus to the field.
    searchLabel->setBuddy(searchField_);
    searchResults_ = new QListWidget;
    searchResults_->setObjectName(QStringLiteral("searchResults"));
    auto* resultsLabel = new QLabel(QStringLiteral("トピック(&T):"));
    resultsLabel->setBuddy(searchResults_);

    auto* searchPanel = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPanel);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(searchLabel);
    searchLayout->addWidget(searchField_);
    searchLayout->addWidget(resultsLabel);
    searchLayout->addWidget(searchResults_, 1);

    auto* splitter = new QSplitter;
    splitter->addWidget(searchPanel);
    splitter->addWidget(browser_);
    // Only the page pane has a stretch factor, so a wider window gives its extra space to the page
    // and not to the search.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 540});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);

    connect(searchField_, &QLineEdit::textChanged, this, &HelpWindow::UpdateResults);
    // With no current row, currentRow() is -1 and the first result is tried; if the list is empty,
    // OpenResult rejects row 0 as well.
    connect(searchField_, &QLineEdit::returnPressed, this,
            [this] { OpenResult(std::max(searchResults_->currentRow(), 0)); });
    connect(searchResults_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenResult(searchResults_->row(item)); });
    // No text change has been signalled yet, so the list is filled by hand; the empty field offers
    // every topic. Both the field and the list must exist by now.
    UpdateResults();
}

void HelpWindow::ShowPage(const QString& file) {
    browser_->setSource(PageUrl(folder_, file));
}

void HelpWindow::FocusSearch() {
    searchField_->setFocus(Qt::ShortcutFocusReason);
    searchField_->selectAll();
}

// Only the last part of the path is returned: "qrc:/help/howto.html" gives "howto.html".
// HelpSystem::ShowSearch relies on the empty result to know that no page has been loaded.
QString HelpWindow::CurrentPage() const {
    const QUrl source = browser_->source();
    return source.isEmpty() ? QString() : QFileInfo(source.path()).fileName();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys in the search field walk the result list, so that a topic can be chosen
    // without leaving the field.
    if (watched == searchField_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The count check also protects the clamp below, whose upper bound would be -1 for an
        // empty list, under its lower bound of 0.
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && searchResults_->count() > 0) {
            const int step = key == Qt::Key_Down ? 1 : -1;
            // The selection stops at the ends and does not wrap: with six results, Down on row 5
            // stays on 5. From no selection, -1, Down goes to row 0.
            const int row =
                std::clamp(searchResults_->currentRow() + step, 0, searchResults_->count() - 1);
            searchResults_->setCurrentRow(row);
            // Returning true keeps the key from the field; other keys fall through and edit the
            // text as usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Refill results_ and the list together; changing one alone would make OpenResult open the wrong
// page.
void HelpWindow::UpdateResults() {
    results_ = SearchHelpTopics(topics_, searchField_->text());
    searchResults_->clear();
    for (const HelpTopic& topic : results_) {
        searchResults_->addItem(topic.title);
    }
    if (!results_.empty()) {
        // Selecting the best match at once lets Enter open it straight from the search field.
        searchResults_->setCurrentRow(0);
    }
}

void HelpWindow::OpenResult(int row) {
    // The row may be 0 while there are no results, so it is checked here before indexing; a row
    // out of range does nothing.
    if (row >= 0 && row < static_cast<int>(results_.size())) {
        ShowPage(results_[static_cast<size_t>(row)].file);
    }
}

}  // namespace zelvora
