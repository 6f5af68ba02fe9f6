#pragma once

// The "印刷履歴" window: the prints recorded, newest first, searched by text and dates; a print's
// slip opened again as a new document, and the search's prints saved as CSV.
#include <QWidget>
#include <memory>

#include "history/print_history.h"
#include "slip/slip_record.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;

namespace zelvora {

class HistoryTableModel;

class PrintHistoryWindow : public QWidget {
    Q_OBJECT
  public:
    // Shows the whole history at once. Throws Error when it cannot be read.
    explicit PrintHistoryWindow(std::unique_ptr<PrintHistory> history, QWidget* parent = nullptr);
    ~PrintHistoryWindow() override;

    // The search the fields ask for.
    HistoryFilter FieldsFilter() const;

    // Reads the history again under the same search, keeping the selected print and the rows
    // read so far: prints recorded meanwhile, here or on another PC of the office, show.
    void Refresh();

  Q_SIGNALS:
    // The user asked to open this recorded slip as a new document.
    void OpenSlip(const SlipRecord& slip);

  protected:
    // Coming back to the window refreshes it.
    void changeEvent(QEvent* event) override;

  private:
    // How a refresh tells that the history cannot be read.
    enum class Failure { Message, Status };
    void RefreshTelling(Failure failure);
    void SearchNow();
    void OpenSelected();
    // Marks the selected print spoiled, asking why.
    void SpoilSelected();
    // Settles the selected claim, once the user has confirmed what the paper shows.
    void SettleSelected(bool printed);
    // The buttons that act on the selected print, as it allows.
    void EnableSelectionButtons();
    void ExportCsv();
    void ShowCount();
    // The totals of the search, when their tab is shown.
    void ShowReport();

    HistoryTableModel* model_ = nullptr;
    QLineEdit* search_ = nullptr;
    QDateEdit* since_ = nullptr;
    QDateEdit* until_ = nullptr;
    QTableView* table_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTableWidget* report_ = nullptr;  // "集計": per month and payee
    QPushButton* open_ = nullptr;
    QPushButton* spoil_ = nullptr;
    QPushButton* settlePrinted_ = nullptr;
    QPushButton* settleNotPrinted_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* searchDelay_ = nullptr;
    bool leftSinceRefresh_ = false;  // the window was left since the last refresh
};

}  // namespace zelvora
