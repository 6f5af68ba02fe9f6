/*
 * Builds the print history window and joins its search fields, table, totals and buttons to one
 * HistoryTableModel. Edits to the fields start a short timer whose end runs SearchNow; the model's
 * reset then updates the count and, when its tab is in front, the report. The selected row's
 * status decides which buttons are enabled, and the buttons act on that row through the model.
 * Spoiling or settling a print writes first and refreshes afterwards. A refresh remembers the
 * selection by the print's id, since row numbers do not outlive a search.
 */
#include "history_window/print_history_window.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "history/history_csv.h"
#include "history/history_schema.h"
#include "history_window/history_table_model.h"
#include "platform/error.h"
#include "slip/slip_json.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

namespace {

// The date the date fields show as "指定なし": a search open on that side.
const QDate kOpenDate(2000, 1, 1);
// How long typing may pause before the search runs.
constexpr int kSearchDelayMs = 300;

// Opens a date field's calendar on this month while the field is left open, not on its
// "指定なし" date years back.
class CalendarOnThisMonth : public QObject {
  public:
    // Being a child of the date field, the filter lives exactly as long as the field it points to.
    explicit CalendarOnThisMonth(QDateEdit* edit) : QObject(edit), edit_(edit) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The minimum date stands for an open field. Only the page shown moves, not the chosen
        // date, so looking at the calendar leaves the field open.
        if (event->type() == QEvent::Show && edit_->date() == edit_->minimumDate()) {
            const QDate today = QDate::currentDate();
            // The cast holds because OpenDateEdit installs this filter on a calendar widget and on
            // nothing else.
            static_cast<QCalendarWidget*>(watched)->setCurrentPage(today.year(), today.month());
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QDateEdit* edit_;
};

// Qt shows the special text in place of the minimum date, so minimum and starting date must both
// be kOpenDate for the field to begin open. The popup has to be switched on before
// calendarWidget() is asked for: without it there is no calendar to install the filter on.
QDateEdit* OpenDateEdit(const char* name, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    edit->setMinimumDate(kOpenDate);
    edit->setSpecialValueText(QStringLiteral("指定なし"));
    edit->setDate(kOpenDate);
    edit->calendarWidget()->installEventFilter(new CalendarOnThisMonth(edit));
    return edit;
}

// Turns the open date into a null QDate, which means no bound on that side. 2000-01-01 therefore
// cannot itself be searched for; 2000-01-02 is the earliest bound a user can set.
QDate DateOf(const QDateEdit& edit) {
    return edit.date() == kOpenDate ? QDate() : edit.date();
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

PrintHistoryWindow::PrintHistoryWindow(std::unique_ptr<PrintHistory> history, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("PrintHistoryWindow"));
    // The title is read from history before the next statement moves it into the model; after the
    // move the pointer is null.
    setWindowTitle(QStringLiteral("印刷履歴 - %1").arg(history->Location().Describe()));
    model_ = new HistoryTableModel(std::move(history), this);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("HistorySearch"));
    search_->setPlaceholderText(QStringLiteral("名前・口座番号・金額・住所で検索"));
    search_->setClearButtonEnabled(true);
    since_ = OpenDateEdit("HistorySince", this);
    until_ = OpenDateEdit("HistoryUntil", this);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("HistoryTable"));
    table_->setModel(model_);
    // Whole rows, one at a time: the handlers rely on this when they take selectedRows().front()
    // as the print meant.
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(HistoryTableModel::kPrintedAt, 150);
    table_->setColumnWidth(HistoryTableModel::kNames, 260);
    // ShowReport fills these four columns by position and right-aligns the last two, so a change
    // of headings has to be made there too.
    report_ = new QTableWidget(0, 4, this);
    report_->setObjectName(QStringLiteral("HistoryReport"));
    report_->setHorizontalHeaderLabels({QStringLiteral("月"), QStringLiteral("支払先"),
                                        QStringLiteral("枚数"), QStringLiteral("金額")});
    report_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    report_->verticalHeader()->hide();
    report_->setColumnWidth(1, 420);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("HistoryTabs"));
    tabs_->addTab(table_, QStringLiteral("一覧(&L)"));
    tabs_->addTab(report_, QStringLiteral("集計(&T)"));

    open_ = Button("OpenHistorySlip", QStringLiteral("この払出書を開く(&O)"), this);
    spoil_ = Button("SpoilHistoryPrint", QStringLiteral("書損にする(&M)..."), this);
    spoil_->setEnabled(false);
    // A claim that its program never settled (it died, or lost the history) is settled by a
    // person who has the paper in hand.
    settlePrinted_ = Button("SettlePrinted", QStringLiteral("印刷された(&P)"), this);
    settleNotPrinted_ = Button("SettleNotPrinted", QStringLiteral("印刷されなかった(&N)"), this);
    settlePrinted_->setEnabled(false);
    settleNotPrinted_->setEnabled(false);
    QPushButton* refresh = Button("RefreshHistory", QStringLiteral("最新の情報に更新"), this);
    refresh->setShortcut(Qt::Key_F5);
    refresh->setToolTip(QStringLiteral("最新の情報に更新 (F5)"));
    QPushButton* exportCsv = Button("ExportHistory", QStringLiteral("CSV に保存(&S)..."), this);
    QPushButton* close = Button("CloseHistory", QStringLiteral("閉じる(&C)"), this);
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    close->setShortcut(Qt::Key_Escape);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("HistoryStatus"));

    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("検索:"), this));
    fields->addWidget(search_, 1);
    fields->addWidget(new QLabel(QStringLiteral("期間:"), this));
    fields->addWidget(since_);
    fields->addWidget(new QLabel(QStringLiteral("〜"), this));
    fields->addWidget(until_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(refresh);
    buttons->addWidget(open_);
    buttons->addWidget(spoil_);
    buttons->addWidget(settlePrinted_);
    buttons->addWidget(settleNotPrinted_);
    buttons->addWidget(exportCsv);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
    resize(900, 520);

    searchDelay_ = new QTimer(this);
    searchDelay_->setObjectName(QStringLiteral("HistorySearchDelay"));
    searchDelay_->setSingleShot(true);
    searchDelay_->setInterval(kSearchDelayMs);
    connect(searchDelay_, &QTimer::timeout, this, &PrintHistoryWindow::SearchNow);
    // start() on a running timer begins the wait anew, so a burst of edits costs one search: keys
    // at 0, 100 and 200 ms search once, at 500 ms. Return skips the wait.
    const auto later = [this] { searchDelay_->start(); };
    connect(search_, &QLineEdit::textChanged, this, later);
    connect(since_, &QDateEdit::dateChanged, this, later);
    connect(until_, &QDateEdit::dateChanged, this, later);
    connect(search_, &QLineEdit::returnPressed, this, &PrintHistoryWindow::SearchNow);

    connect(table_, &QAbstractItemView::activated, this, &PrintHistoryWindow::OpenSelected);
    connect(open_, &QPushButton::clicked, this, &PrintHistoryWindow::OpenSelected);
    connect(refresh, &QPushButton::clicked, this, &PrintHistoryWindow::Refresh);
    connect(exportCsv, &QPushButton::clicked, this, &PrintHistoryWindow::ExportCsv);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // setModel gives the view a new selection model, so this connection has to come after it, and
    // would have to be made again if the model were ever replaced.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PrintHistoryWindow::EnableSelectionButtons);
    connect(spoil_, &QPushButton::clicked, this, &PrintHistoryWindow::SpoilSelected);
    connect(settlePrinted_, &QPushButton::clicked, this, [this] { SettleSelected(true); });
    connect(settleNotPrinted_, &QPushButton::clicked, this, [this] { SettleSelected(false); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, &PrintHistoryWindow::ShowCount);
    connect(model_, &QAbstractItemModel::modelReset, this, &PrintHistoryWindow::ShowCount);
    // The totals follow both a new search and a change of tab; ShowReport itself decides whether
    // there is anything to do.
    connect(model_, &QAbstractItemModel::modelReset, this, &PrintHistoryWindow::ShowReport);
    connect(tabs_, &QTabWidget::currentChanged, this, &PrintHistoryWindow::ShowReport);
    // The view calls fetchMore on its own while scrolling, so a failure there arrives as a signal
    // and not as an exception a caller here could catch.
    connect(model_, &HistoryTableModel::ReadFailed, this,
            [this](const QString& message) { dialogs::ShowError(this, message); });

    // Runs last, with the signals connected, so that the first reset already reaches ShowCount. It
    // is not wrapped in Guarded: an Error leaves the constructor and no window comes to be.
    model_->Search(FieldsFilter());
    open_->setEnabled(false);
}

// Model, timer and widgets are children of the window and are deleted by Qt; the model owns the
// history and takes it along.
PrintHistoryWindow::~PrintHistoryWindow() = default;

// Reads the fields as they stand, even while a typed search still waits for its timer;
// model_->Filter() is the search last handed to the model.
HistoryFilter PrintHistoryWindow::FieldsFilter() const {
    HistoryFilter filter;
    filter.text = HistorySearchQuery(search_->text());
    filter.since = DateOf(*since_);
    filter.until = DateOf(*until_);
    return filter;
}

void PrintHistoryWindow::SearchNow() {
    // Return and the export come here ahead of the timer; stopping it keeps the same search from
    // running a second time.
    searchDelay_->stop();
    dialogs::Guarded(this, [this] { model_->Search(FieldsFilter()); });
    // A model reset clears the selection without emitting selectionChanged, so
    // EnableSelectionButtons is not called and the buttons are switched off by hand.
    open_->setEnabled(false);
    spoil_->setEnabled(false);
    settlePrinted_->setEnabled(false);
    settleNotPrinted_->setEnabled(false);
}

void PrintHistoryWindow::Refresh() {
    RefreshTelling(Failure::Message);
}

// Selection, number of rows and scroll position are taken before Search, because the reset
// discards them, and are put back afterwards.
void PrintHistoryWindow::RefreshTelling(Failure failure) {
    searchDelay_->stop();
    // Cleared before the read, so that leaving the window from here on counts towards the next
    // refresh.
    leftSinceRefresh_ = false;
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    // 0 stands for no selection and makes the loop at the end do nothing.
    const qint64 selectedId = selected.isEmpty() ? 0 : model_->Entry(selected.front().row()).id;
    const int rowsRead = model_->rowCount();
    const int scrolled = table_->verticalScrollBar()->value();
    try {
        model_->Search(FieldsFilter());
        // Search starts again from the first page. If 600 rows were loaded and pages hold 200, two
        // more pages bring them back; canFetchMore ends the loop when the history has become
        // shorter or paging has stopped.
        while (model_->rowCount() < rowsRead && model_->canFetchMore()) {
            model_->fetchMore();
        }
    } catch (const Error& error) {
        // A message box would take the focus and, once closed, give it back: a refresh again.
        if (failure == Failure::Status) {
            status_->setText(error.message());
        } else {
            dialogs::ShowError(this, error.message());
        }
    }
    // If the print is found again below, selectRow emits selectionChanged, and
    // EnableSelectionButtons turns the button on again.
    open_->setEnabled(false);
    table_->verticalScrollBar()->setValue(scrolled);
    // Looked up by id because new prints come in at the top: after two of them, the print from row
    // 3 is in row 5. Only loaded rows are looked through; if it is not among them, nothing is
    // selected.
    for (int row = 0; selectedId != 0 && row < model_->rowCount(); ++row) {
        if (model_->Entry(row).id == selectedId) {
            table_->selectRow(row);
            break;
        }
    }
}

void PrintHistoryWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange comes both on leaving and on returning; isActiveWindow tells which. The
    // first activation after opening reads nothing, as the flag is still false and the constructor
    // has just searched.
    if (event->type() != QEvent::ActivationChange) {
        return;
    }
    if (!isActiveWindow()) {
        leftSinceRefresh_ = true;
    } else if (leftSinceRefresh_) {
        RefreshTelling(Failure::Status);
    }
}

void PrintHistoryWindow::OpenSelected() {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // Without a selected row the cell holding the keyboard focus is used; if there is none either,
    // nothing happens.
    const QModelIndex current = rows.isEmpty() ? table_->currentIndex() : rows.front();
    if (!current.isValid()) {
        return;
    }
    Q_EMIT OpenSlip(SlipFromJson(model_->Entry(current.row()).slip));
}

// Reads the status from the model's loaded entry, not from the database. A print marked kPrinted
// can be spoiled, one marked kClaimed or kUnknown can be settled, and with another status only
// opening remains.
void PrintHistoryWindow::EnableSelectionButtons() {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    open_->setEnabled(!rows.isEmpty());
    const QString status = rows.isEmpty() ? QString() : model_->Entry(rows.front().row()).status;
    // Only a slip that went out can have been spoiled; only a claim (one whose program died
    // above all) is settled by hand.
    spoil_->setEnabled(status == QLatin1String(history::kPrinted));
    const bool open =
        status == QLatin1String(history::kClaimed) || status == QLatin1String(history::kUnknown);
    settlePrinted_->setEnabled(open);
    settleNotPrinted_->setEnabled(open);
}

void PrintHistoryWindow::SettleSelected(bool printed) {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return;
    }
    const int row = rows.front().row();
    const HistoryEntry& entry = model_->Entry(row);
    // The time is taken through data(), so the question shows it just as the table does. The four
    // values go into a single arg call, which replaces them in one pass: a "%4" inside an output's
    // name stays as it is.
    const QString question =
        QStringLiteral(
            "%1 に %2 が印刷を始めた払出書（%3）を「%4」として記録します。\n"
            "その PC でまだ印刷中なら、終わるまで待ってください。\n\n記録しますか？")
            .arg(model_->data(model_->index(row, HistoryTableModel::kPrintedAt)).toString(),
                 entry.printedBy, entry.output,
                 printed ? QStringLiteral("印刷された") : QStringLiteral("印刷されなかった"));
    if (!dialogs::AskYesNo(this, question)) {
        return;
    }
    dialogs::Guarded(this, [&] { model_->SettleByHand(row, printed); });
    Refresh();
    // Needed after Refresh: if the print was not selected again, no selectionChanged has come to
    // update the buttons.
    EnableSelectionButtons();
}

void PrintHistoryWindow::SpoilSelected() {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return;
    }
    const int row = rows.front().row();
    const std::optional<QString> reason = dialogs::AskText(
        this, QStringLiteral("書損にする"),
        QStringLiteral("%1 の払出書を書損にします。\n書損は二重払いの確認に数えません。\n\n"
                       "理由（紙詰まり、印字のずれ、用紙違いなど）:")
            .arg(model_->data(model_->index(row, HistoryTableModel::kPrintedAt)).toString()));
    // No answer and a blank one both stop here, so a print is not spoiled without a reason; "  "
    // trims to nothing.
    if (!reason || reason->trimmed().isEmpty()) {
        return;
    }
    dialogs::Guarded(this, [&] { model_->Spoil(row, reason->trimmed()); });
    Refresh();
    EnableSelectionButtons();
}

void PrintHistoryWindow::ExportCsv() {
    dialogs::FileRequest request;
    request.title = QStringLiteral("印刷履歴を CSV に保存");
    request.filter = QStringLiteral("CSV ファイル (*.csv);;すべてのファイル (*)");
    request.defaultSuffix = QStringLiteral("csv");
    request.folder = QDir::homePath();
    request.fileName = QStringLiteral("印刷履歴.csv");
    const QString path = dialogs::SaveFileName(this, request);
    if (path.isEmpty()) {
        return;
    }
    // A search typed but not yet run would save other prints than the fields name.
    if (searchDelay_->isActive()) {
        SearchNow();
    }
    dialogs::Guarded(this, [this, &path] {
        // Takes the history and the filter, not the table's rows, so matches not yet scrolled to
        // are written as well.
        WriteHistoryCsv(model_->History(), model_->Filter(), path);
        // Reached only when the write has not thrown. The text stays until the next reset, page or
        // failed refresh writes over it.
        status_->setText(QStringLiteral("%1 に保存しました").arg(QDir::toNativeSeparators(path)));
    });
}

void PrintHistoryWindow::ShowReport() {
    if (tabs_->currentWidget() != report_) {
        return;  // read only when looked at: it sums the whole search
    }
    dialogs::Guarded(this, [this] {
        const std::vector<MonthlyPayeeTotal> totals = model_->Report(FieldsFilter());
        // Shrinking the table deletes the surplus rows' items, and setItem takes ownership of each
        // new item and deletes the one it replaces.
        report_->setRowCount(static_cast<int>(totals.size()));
        const QLocale locale;
        for (int row = 0; row < report_->rowCount(); ++row) {
            const MonthlyPayeeTotal& total = totals[static_cast<size_t>(row)];
            const QString cells[] = {total.month, total.payee, locale.toString(total.slips),
                                     locale.toString(total.amount)};
            for (int column = 0; column < 4; ++column) {
                auto* item = new QTableWidgetItem(cells[column]);
                if (column >= 2) {
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                }
                report_->setItem(row, column, item);
            }
        }
    });
}

// Counts the rows loaded, not the matches: a search with 450 matches starts at 200 with the hint
// to scroll, and the hint goes once nothing is left to fetch.
void PrintHistoryWindow::ShowCount() {
    const int shown = model_->rowCount();
    status_->setText(
        model_->canFetchMore()
            ? QStringLiteral("%1 件を表示（続きは下へスクロールすると表示します）").arg(shown)
            : QStringLiteral("%1 件").arg(shown));
}

}  // namespace zelvora
