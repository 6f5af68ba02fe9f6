#pragma once

#include <QWidget>
#include <vector>

#include "help/help_index.h"

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace zelvora {

// The program's help window: a keyword search beside the page being read. It is a window of
// its own, not modal, so that it can stay open next to the window it explains.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    // folder holds the pages; topics are those the keyword search offers.
    HelpWindow(QString folder, std::vector<HelpTopic> topics);

    // Shows the page file of the help folder.
    void ShowPage(const QString& file);
    // Puts the keyboard focus in the search field, its text selected.
    void FocusSearch();
    // The file name of the page shown, empty before the first.
    QString CurrentPage() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void UpdateResults();
    void OpenResult(int row);

    QString folder_;
    std::vector<HelpTopic> topics_;
    std::vector<HelpTopic> results_;
    QLineEdit* searchField_;
    QListWidget* searchResults_;
    QTextBrowser* browser_;
};

}  // namespace zelvora
