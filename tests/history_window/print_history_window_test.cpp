// The print history window, opened from the main window's File menu on the user's own history.
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/main_window_fixture.h"
#include "history/print_history.h"
#include "history_window/history_table_model.h"
#include "history_window/print_history_window.h"
#include "support/file_bytes.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

QDateTime LocalTime(int month, int day, int hour) {
    return QDateTime(QDate(2026, month, day), QTime(hour, 0)).toUTC();
}

SlipRecord Slip(const QString& subscriber, const QString& account3, const QString& amount,
                const QString& payee = {}) {
    SlipRecord slip;
    slip.CheckBox1 = payee.isEmpty();  // paid to the recipient when one is named
    slip.CheckBox4 = !payee.isEmpty();
    slip.Ekouza1 = QStringLiteral("00120");
    slip.Ekouza2 = QStringLiteral("3");
    slip.Ekouza3 = account3;
    if (!subscriber.isEmpty()) {
        slip.Ekanyu = {subscriber};
    }
    slip.Ename = payee;
    slip.CheckBox2 = true;
    slip.SEkingaku = amount;
    return slip;
}

class PrintHistoryWindowTest : public MainWindowTest {
  protected:
    void TearDown() override {
        MainWindowTest::TearDown();
        // The data folder is the whole program's: the next test starts without a history.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            QFile::remove(DefaultHistoryFile() + QLatin1String(suffix));
        }
    }

    // Three prints in March: the newest first, 株式会社アルファ, 山田 花子, a subscriber whose
    // name a spreadsheet would run.
    static void RecordMarch() {
        PrintHistory history(ResolveHistoryLocation());
        history.Record({{Slip(QStringLiteral("株式会社アルファ"), QStringLiteral("11111"),
                              QStringLiteral("1000")),
                         {},
                         QStringLiteral("Office"),
                         1}},
                       LocalTime(3, 1, 10));
        history.Record({{Slip({}, QStringLiteral("22222"), QStringLiteral("25000"),
                              QStringLiteral("山田 花子")),
                         {},
                         QStringLiteral("/home/user/slip.pdf"),
                         2}},
                       LocalTime(3, 5, 9));
        history.Record(
            {{Slip(QStringLiteral("=1+2 商店"), QStringLiteral("33333"), QStringLiteral("3000")),
              {},
              QStringLiteral("Office"),
              1}},
            LocalTime(3, 10, 18));
    }

    static PrintHistoryWindow& OpenHistory(MainWindow& window) {
        Find<QAction>(window, "PrintHistoryCommand")->trigger();
        auto* history = Find<PrintHistoryWindow>(window, "PrintHistoryWindow");
        return *history;
    }
    static HistoryTableModel& Model(const PrintHistoryWindow& history) {
        return *static_cast<HistoryTableModel*>(Find<QTableView>(history, "HistoryTable")->model());
    }
    // The search runs after typing pauses.
    static void WaitForSearch(const PrintHistoryWindow& history) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !Find<QTimer>(history, "HistorySearchDelay")->isActive(); }));
    }
    static QStringList Column(const PrintHistoryWindow& history, int column) {
        const HistoryTableModel& model = Model(history);
        QStringList cells;
        for (int row = 0; row < model.rowCount(); ++row) {
            cells << model.index(row, column).data().toString();
        }
        return cells;
    }
};

TEST_F(PrintHistoryWindowTest, ShowsPrintsNewestFirstAndOneWindowAtATime) {
    RecordMarch();
    auto window = Start();
    PrintHistoryWindow& history = OpenHistory(*window);
    EXPECT_TRUE(history.isVisible());
    Find<QAction>(*window, "PrintHistoryCommand")->trigger();
    EXPECT_EQ(window->findChildren<PrintHistoryWindow*>().size(), 1);

    EXPECT_EQ(
        Column(history, HistoryTableModel::kPrintedAt),
        (QStringList{QStringLiteral("2026-03-10 18:00:00"), QStringLiteral("2026-03-05 09:00:00"),
                     QStringLiteral("2026-03-01 10:00:00")}));
    EXPECT_EQ(Column(history, HistoryTableModel::kNames),
              (QStringList{QStringLiteral("=1+2 商店"), QStringLiteral("山田 花子"),
                           QStringLiteral("株式会社アルファ")}));
    EXPECT_EQ(Column(history, HistoryTableModel::kOutput),
              (QStringList{QStringLiteral("Office"), QStringLiteral("/home/user/slip.pdf"),
                           QStringLiteral("Office")}));
    EXPECT_EQ(Column(history, HistoryTableModel::kCopies),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(Column(history, HistoryTableModel::kAccount),
              (QStringList{QStringLiteral("00120-3-33333"), QStringLiteral("00120-3-22222"),
                           QStringLiteral("00120-3-11111")}));
    EXPECT_EQ(
        Column(history, HistoryTableModel::kAmount),
        (QStringList{QStringLiteral("3000"), QStringLiteral("25000"), QStringLiteral("1000")}));
    EXPECT_EQ(Find<QLabel>(history, "HistoryStatus")->text(), QStringLiteral("3 件"));
    EXPECT_TRUE(Shown().empty());
    CloseLettingChangesGo(*window);
}

// A slip whose job was cancelled is kept but must not read as paid; one claimed and not yet
// settled may be printing on another PC.
TEST_F(PrintHistoryWindowTest, EachPrintSaysWhetherItWentOut) {
    {
        PrintHistory history(ResolveHistoryLocation());
        history.Record(
            {{Slip(QStringLiteral("甲"), QStringLiteral("11111"), QStringLiteral("1000")),
              {},
              QStringLiteral("Office"),
              1}},
            LocalTime(3, 1, 10));
        std::vector<ClaimConflict> conflicts;
        const auto claim = [&](const QString& name, const QString& job) {
            return history.Claim({{Slip(name, QStringLiteral("22222"), QStringLiteral("2000")),
                                   {},
                                   QStringLiteral("Office"),
                                   1}},
                                 job, {}, LocalTime(1, 1, 0), conflicts);
        };
        history.Settle(claim(QStringLiteral("乙"), QStringLiteral("cancelled")), {});
        claim(QStringLiteral("丙"), QStringLiteral("printing"));
    }
    auto window = Start();
    PrintHistoryWindow& history = OpenHistory(*window);
    EXPECT_EQ(Column(history, HistoryTableModel::kNames),
              (QStringList{QStringLiteral("丙"), QStringLiteral("乙"), QStringLiteral("甲")}));
    EXPECT_EQ(Column(history, HistoryTableModel::kStatus),
              (QStringList{QStringLiteral("印刷中"), QStringLiteral("印刷されなかった"),
                           QStringLiteral("印刷済み")}));
    CloseLettingChangesGo(*window);
}

// A jammed slip is marked spoiled, with its reason, from the window; only a printed one can be.
TEST_F(PrintHistoryWindowTest, APrintedSlipIsMarkedSpoiledWithItsReason) {
    RecordMarch();
    auto window = Start();
    PrintHistoryWindow& history = OpenHistory(*window);
    auto* spoil = Find<QPushButton>(history, "SpoilHistoryPrint");
    EXPECT_FALSE(spoil->isEnabled());
    QTableView* table = Find<QTableView>(history, "HistoryTable");
    table->selectRow(1);
    ASSERT_TRUE(spoil->isEnabled());
    dialogs::testing::PushText(QStringLiteral("紙詰まり"));
    spoil->click();
    const std::vector<dialogs::testing::Shown> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::Text);
    EXPECT_EQ(Column(history, HistoryTableModel::kStatus),
              (QStringList{QStringLiteral("印刷済み"), QStringLiteral("書損"),
                           QStringLiteral("印刷済み")}));
    table->selectRow(1);
    EXPECT_FALSE(spoil->isEnabled());
    const std::vector<HistoryEntry> entries = PrintHistory(ResolveHistoryLocation()).Search({});
    EXPECT_EQ(entries.at(1).reason, QStringLiteral("紙詰まり"));
    CloseLettingChangesGo(*window);
}

// A claim that its program never settled is settled by the person who has the paper in hand,
// once asked to make sure it is not still printing.
TEST_F(PrintHistoryWindowTest, AClaimNoProgramSettledIsSettledByHand) {
    {
        PrintHistory history(ResolveHistoryLocation());
        std::vector<ClaimConflict> conflicts;
        for (const QString& account : {QStringLiteral("11111"), QStringLiteral("22222")}) {
            history.Claim({{Slip(QStringLiteral("甲"), account, QStringLiteral("1000")),
                            {},
                            QStringLiteral("Office"),
                            1}},
                          account, {}, LocalTime(1, 1, 0), conflicts);
        }
    }
    auto window = Start();
    PrintHistoryWindow& history = OpenHistory(*window);
    auto* printed = Find<QPushButton>(history, "SettlePrinted");
    auto* notPrinted = Find<QPushButton>(history, "SettleNotPrinted");
    EXPECT_FALSE(printed->isEnabled());
    QTableView* table = Find<QTableView>(history, "HistoryTable");
    const struct {
        int row;
        QPushButton* button;
        bool confirmed;
        QStringList statuses;
    } cases[] = {
        {0, notPrinted, false, {QStringLiteral("印刷中"), QStringLiteral("印刷中")}},
        {0, notPrinted, true, {QStringLiteral("印刷されなかった"), QStringLiteral("印刷中")}},
        {1, printed, true, {QStringLiteral("印刷されなかった"), QStringLiteral("印刷済み")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statuses.join(' ').toStdString());
        table->selectRow(c.row);
        ASSERT_TRUE(c.button->isEnabled());
        dialogs::testing::PushAnswer(c.confirmed);
        c.button->click();
        const std::vector<dialogs::testing::Shown> shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, Kind::Question);
        EXPECT_EQ(Column(history, HistoryTableModel::kStatus), c.statuses);
    }
    table->selectRow(0);
    EXPECT_FALSE(printed->isEnabled());
    EXPECT_FALSE(notPrinted->isEnabled());
    CloseLettingChangesGo(*window);
}

// A claim whose program was killed reads 不明 to whoever opens the history next, and is one a
// person settles.
TEST_F(PrintHistoryWindowTest, AClaimOfAKilledProgramReadsUnknownAndIsSettledByHand) {
    QProcess claimer;
    claimer.start(QStringLiteral(ZELVORA_CLAIM_AND_WAIT),
                  {DefaultHistoryFile(), QStringLiteral("00120-3-8"), QStringLiteral("3000")});
    while (!claimer.canReadLine() && claimer.waitForReadyRead(30000)) {
    }
    ASSERT_GT(claimer.readLine().trimmed().toLongLong(), 0)
        << claimer.readAllStandardError().toStdString();
    claimer.kill();
    ASSERT_TRUE(claimer.waitForFinished());

    auto window = Start();
    PrintHistoryWindow& history = OpenHistory(*window);
    EXPECT_EQ(Column(history, HistoryTableModel::kStatus), QStringList{QStringLiteral("不明")});
    Find<QTableView>(history, "HistoryTable")->selectRow(0);
    auto* printed = Find<QPushButton>(history, "SettlePrinted");
    ASSERT_TRUE(printed->isEnabled());
    dialogs::testing::PushAnswer(true);
    printed->click();
    EXPECT_EQ(Column(history, HistoryTableModel::kStatus), QStringList{QStringLiteral("印刷済み")});
    CloseLettingChangesGo(*window);
}

// The 集計 tab sums what the search keeps, per month and payee.
// The search finds an amount as people write it and an account with dashes of any width.
TEST_F(PrintHistoryWindowTest, TheSearchFindsAmountsAndAccountsAsPeopleWriteThem) {
    RecordMarch();
    auto window = Start();
    PrintHistoryWindow& history = OpenHistory(*window);
    const struct {
        QString typed;
        QStringList names;
    } cases[] = {
        {QStringLiteral("25,000円"), {QStringLiteral("山田 花子")}},
        {QStringLiteral("￥1,000"), {QStringLiteral("株式会社アルファ")}},
        {QStringLiteral(" 3,000 "), {QStringLiteral("=1+2 商店")}},
        {QStringLiteral("00120－3－33333"), {QStringLiteral("=1+2 商店")}},
        {QStringLiteral("00120-3-11111"), {QStringLiteral("株式会社アルファ")}},
        {QStringLiteral("アルファ"), {QStringLiteral("株式会社アルファ")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Find<QLineEdit>(history, "HistorySearch")->setText(c.typed);
        WaitForSearch(history);
        EXPECT_EQ(Column(history, HistoryTableModel::kNames), c.names);
    }
    CloseLettingChangesGo(*window);
}

// The names column shows the block that printed, never the name the slip held unprinted.
TEST_F(PrintHistoryWindowTest, TheNamesAreThoseOfTheBlockThatPrinted) {
    {
        PrintHistory history(ResolveHistoryLocation());
        SlipRecord both = Slip(QStringLiteral("甲商店"), QStringLiteral("11111"), "100");
        both.Ename = QStringLiteral("乙 太郎");  // typed, not printed
        SlipRecord recipient = both;
        recipient.CheckBox1 = false;
        recipient.CheckBox4 = true;
        SlipRecord neither = both;
        neither.CheckBox1 = false;
        history.Record({{both, {}, QStringLiteral("Office"), 1}}, LocalTime(3, 1, 10));
        history.Record({{recipient, {}, QStringLiteral("Office"), 1}}, LocalTime(3, 2, 10));
        history.Record({{neither, {}, QStringLiteral("Office"), 1}}, LocalTime(3, 3, 10));
    }
    auto window = Start();
    PrintHistoryWindow& history = OpenHistory(*window);
    EXPECT_EQ(Column(history, HistoryTableModel::kNames),
              (QStringList{QStringLiteral("甲商店 / 乙 太郎"), QStringLiteral("乙 太郎"),
                           QStringLiteral("甲商店")}));
    CloseLettingChangesGo(*window);
}

TEST_F(PrintHistoryWindowTest, TheTotalsTabSumsTheSearchPerMonthAndPayee) {
    RecordMarch();
    {
        PrintHistory history(ResolveHistoryLocation());
        history.Record({{Slip(QStringLiteral("株式会社アルファ"), QStringLiteral("11111"),
                              QStringLiteral("24000")),
                         {},
                         QStringLiteral("Office"),
                         1}},
                       LocalTime(3, 20, 10));
    }
    auto window = Start();
    PrintHistoryWindow& history = OpenHistory(*window);
    Find<QTabWidget>(history, "HistoryTabs")->setCurrentIndex(1);
    const auto* report = Find<QTableWidget>(history, "HistoryReport");
    const auto rows = [report] {
        QStringList lines;
        for (int row = 0; row < report->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < report->columnCount(); ++column) {
                cells << report->item(row, column)->text();
            }
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    };
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("2026-03|00120-3-11111 株式会社アルファ|2|25,000"),
                           QStringLiteral("2026-03|00120-3-33333 =1+2 商店|1|3,000"),
                           QStringLiteral("2026-03|山田 花子|1|25,000")}));
    Find<QLineEdit>(history, "HistorySearch")->setText(QStringLiteral("アルファ"));
    WaitForSearch(history);
    EXPECT_EQ(rows(),
              (QStringList{QStringLiteral("2026-03|00120-3-11111 株式会社アルファ|2|25,000")}));
    CloseLettingChangesGo(*window);
}

TEST_F(PrintHistoryWindowTest, SearchByTextAndDatesNarrowsTheRows) {
    RecordMarch();
    auto window = Start();
    PrintHistoryWindow& history = OpenHistory(*window);
    struct Case {
        const char* name;
        QString text;
        QDate since;  // invalid: left open
        QDate until;
        QStringList amounts;
    };
    const Case cases[] = {
        {"nothing asked", {}, {}, {}, {"3000", "25000", "1000"}},
        {"a name", QStringLiteral("アルファ"), {}, {}, {"1000"}},
        {"a payee's name", QStringLiteral("花子"), {}, {}, {"25000"}},
        {"an account number", QStringLiteral("33333"), {}, {}, {"3000"}},
        {"an amount", QStringLiteral("25000"), {}, {}, {"25000"}},
        {"nothing found", QStringLiteral("ベータ"), {}, {}, {}},
        {"from a day on, that day included", {}, QDate(2026, 3, 5), {}, {"3000", "25000"}},
        {"up to a day, that day included", {}, {}, QDate(2026, 3, 5), {"25000", "1000"}},
        {"between two days", {}, QDate(2026, 3, 2), QDate(2026, 3, 9), {"25000"}},
        {"text and dates together",
         QStringLiteral("00120"),
         QDate(2026, 3, 2),
         {},
         {"3000", "25000"}},
    };
    auto* since = Find<QDateEdit>(history, "HistorySince");
    auto* until = Find<QDateEdit>(history, "HistoryUntil");
    // Left open, a date's calendar opens on this month.
    QTest::mouseClick(since, Qt::LeftButton, {}, QPoint(since->width() - 5, since->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return since->calendarWidget()->isVisible(); }));
    EXPECT_EQ(since->calendarWidget()->yearShown(), QDate::currentDate().year());
    EXPECT_EQ(since->calendarWidget()->monthShown(), QDate::currentDate().month());
    QTest::keyClick(since->calendarWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !since->calendarWidget()->isVisible(); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Find<QLineEdit>(history, "HistorySearch")->setText(c.text);
        // The earliest date the field takes is its "指定なし".
        since->setDate(c.since.isValid() ? c.since : since->minimumDate());
        until->setDate(c.until.isValid() ? c.until : until->minimumDate());
        EXPECT_EQ(since->text() == QStringLiteral("指定なし"), !c.since.isValid());
        WaitForSearch(history);
        EXPECT_EQ(Column(history, HistoryTableModel::kAmount), c.amounts);
        EXPECT_EQ(Find<QLabel>(history, "HistoryStatus")->text(),
                  QStringLiteral("%1 件").arg(c.amounts.size()));
    }
    EXPECT_TRUE(Shown().empty());
    CloseLettingChangesGo(*window);
}

TEST_F(PrintHistoryWindowTest, OpensARecordedSlipAsANewDocument) {
    RecordMarch();
    auto window = Start();
    PrintHistoryWindow& history = OpenHistory(*window);
    auto* table = Find<QTableView>(history, "HistoryTable");
    auto* open = Find<QPushButton>(history, "OpenHistorySlip");
    EXPECT_FALSE(open->isEnabled());  // no row chosen yet

    SlipRecord edited = window->CurrentSlip();
    edited.Ename = QStringLiteral("入力中の受取人");
    window->ApplySlip(edited);
    ASSERT_TRUE(window->IsSlipChanged());

    // Cancelling the question keeps the slip being edited.
    table->selectRow(2);
    EXPECT_TRUE(open->isEnabled());
    dialogs::testing::PushChoice(2);
    open->click();
    std::vector<dialogs::testing::Shown> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::Choice);
    EXPECT_EQ(shown[0].text, QStringLiteral("変更を保存しますか？"));
    EXPECT_EQ(window->CurrentSlip().Ename, QStringLiteral("入力中の受取人"));

    // Letting the changes go, a double-click opens the row's slip.
    dialogs::testing::PushChoice(1);
    const QRect cell = table->visualRect(Model(history).index(1, HistoryTableModel::kNames));
    // The first click of a double-click is a click of its own.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Shown().size(), 1u);
    const SlipRecord slip = window->CurrentSlip();
    EXPECT_EQ(slip.Ename, QStringLiteral("山田 花子"));
    EXPECT_EQ(slip.Ekouza3, QStringLiteral("22222"));
    EXPECT_EQ(slip.SEkingaku, QStringLiteral("25000"));
    EXPECT_TRUE(slip.Ekanyu.join(QString()).isEmpty());
    EXPECT_TRUE(window->DocumentPath().isEmpty());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("無題")));
    EXPECT_FALSE(window->IsSlipChanged());

    // An unchanged slip is set aside without a question; Enter opens the current row.
    table->setFocus();
    table->selectRow(0);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(window->CurrentSlip().Ekanyu, QStringList{QStringLiteral("=1+2 商店")});
    CloseLettingChangesGo(*window);
}

TEST_F(PrintHistoryWindowTest, ExportWritesTheSearchedPrintsAsFormulaSafeCsv) {
    RecordMarch();
    auto window = Start();
    PrintHistoryWindow& history = OpenHistory(*window);
    // Saved at once after typing: the search typed is the one saved.
    Find<QLineEdit>(history, "HistorySearch")->setText(QStringLiteral("00120-3-3"));
    const QString path = FilePath(QStringLiteral("履歴.csv"));
    dialogs::testing::PushFileName(path);
    Find<QPushButton>(history, "ExportHistory")->click();

    std::vector<dialogs::testing::Shown> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::SaveFile);
    EXPECT_EQ(shown[0].request.defaultSuffix, QStringLiteral("csv"));
    const QByteArray bytes = Bytes(path);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3) << bytes.toStdString();  // heading, one print, the final CR LF
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("印刷日時,出力先,部数,版,加入者名,口座番号")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2026-03-10 18:00:00,Office,1,")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",'=1+2 商店,00120-3-33333,")));
    EXPECT_TRUE(lines[2].isEmpty());
    EXPECT_EQ(Column(history, HistoryTableModel::kAmount), QStringList{QStringLiteral("3000")});

    // A file that cannot be written is reported by its name, and nothing is left behind.
    const QString missing = FilePath(QStringLiteral("無い/履歴.csv"));
    dialogs::testing::PushFileName(missing);
    Find<QPushButton>(history, "ExportHistory")->click();
    shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].kind, Kind::Error);
    EXPECT_TRUE(shown[1].text.contains(QDir::toNativeSeparators(missing)))
        << shown[1].text.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
    CloseLettingChangesGo(*window);
}

TEST_F(PrintHistoryWindowTest, ReadsAPageAtATimeAsTheTableScrolls) {
    {
        PrintHistory recorded(ResolveHistoryLocation());
        std::vector<PrintedSlip> job;
        for (int i = 0; i < 1000; ++i) {
            job.push_back({Slip(QStringLiteral("加入者 %1").arg(i), QString::number(10000 + i),
                                QString::number(1000 + i)),
                           {},
                           QStringLiteral("Office"),
                           1});
        }
        recorded.Record(job, LocalTime(3, 1, 10));
    }
    auto window = Start();
    PrintHistoryWindow& history = OpenHistory(*window);
    HistoryTableModel& model = Model(history);
    EXPECT_EQ(model.rowCount(), HistoryTableModel::kPageSize);
    EXPECT_TRUE(model.canFetchMore());
    EXPECT_EQ(Find<QLabel>(history, "HistoryStatus")->text(),
              QStringLiteral("200 件を表示（続きは下へスクロールすると表示します）"));
    EXPECT_EQ(model.index(0, HistoryTableModel::kAmount).data().toString(),
              QStringLiteral("1999"));  // the job's last slip

    // Prints recorded meanwhile come before the first page: the later pages repeat no row.
    PrintHistory(ResolveHistoryLocation())
        .Record({{Slip(QStringLiteral("後から"), QStringLiteral("99999"), QStringLiteral("5")),
                  {},
                  QStringLiteral("Office"),
                  1}},
                LocalTime(3, 2, 10));
    Find<QTableView>(history, "HistoryTable")->scrollToBottom();
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.rowCount() > HistoryTableModel::kPageSize; }));
    while (model.canFetchMore()) {
        model.fetchMore();
    }
    EXPECT_EQ(model.rowCount(), 1000);
    QSet<QString> amounts;
    for (int row = 0; row < model.rowCount(); ++row) {
        amounts.insert(model.index(row, HistoryTableModel::kAmount).data().toString());
    }
    EXPECT_EQ(amounts.size(), 1000);
    EXPECT_FALSE(amounts.contains(QStringLiteral("5")));
    EXPECT_EQ(Find<QLabel>(history, "HistoryStatus")->text(), QStringLiteral("1000 件"));
    EXPECT_TRUE(Shown().empty());
    CloseLettingChangesGo(*window);
}

// Prints recorded while the window is open (by this program or another PC of the office) show
// on "最新の情報に更新" and when the user comes back to the window, under the same search and with
// the same print chosen.
TEST_F(PrintHistoryWindowTest, PrintsRecordedMeanwhileShowOnRefreshAndOnComingBack) {
    RecordMarch();
    const auto recordApril = [](const QString& subscriber, const QString& account, int day) {
        PrintHistory(ResolveHistoryLocation())
            .Record({{Slip(subscriber, account, QStringLiteral("500")),
                      {},
                      QStringLiteral("Office"),
                      1}},
                    LocalTime(4, day, 10));
    };
    auto window = Start();
    window->show();
    PrintHistoryWindow& history = OpenHistory(*window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.isActiveWindow(); }));
    auto* refresh = Find<QPushButton>(history, "RefreshHistory");
    EXPECT_EQ(refresh->text(), QStringLiteral("最新の情報に更新"));
    EXPECT_EQ(refresh->shortcut(), QKeySequence(Qt::Key_F5));
    auto* table = Find<QTableView>(history, "HistoryTable");
    auto* open = Find<QPushButton>(history, "OpenHistorySlip");
    Find<QLineEdit>(history, "HistorySearch")->setText(QStringLiteral("株式会社"));
    WaitForSearch(history);
    ASSERT_EQ(Column(history, HistoryTableModel::kNames),
              QStringList{QStringLiteral("株式会社アルファ")});
    table->selectRow(0);

    recordApril(QStringLiteral("株式会社ベータ"), QStringLiteral("44444"), 1);
    recordApril(QStringLiteral("丸三商店"), QStringLiteral("55555"), 1);
    EXPECT_EQ(Model(history).rowCount(), 1);  // not yet
    refresh->click();
    EXPECT_EQ(Column(history, HistoryTableModel::kNames),
              (QStringList{QStringLiteral("株式会社ベータ"), QStringLiteral("株式会社アルファ")}));
    EXPECT_EQ(table->selectionModel()->selectedRows(), QModelIndexList{Model(history).index(1, 0)});
    EXPECT_TRUE(open->isEnabled());
    EXPECT_EQ(Find<QLabel>(history, "HistoryStatus")->text(), QStringLiteral("2 件"));

    // The user goes to the main window, another print is recorded, the user comes back.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow(); }));
    ASSERT_FALSE(history.isActiveWindow());
    recordApril(QStringLiteral("株式会社ガンマ"), QStringLiteral("66666"), 2);
    history.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return history.isActiveWindow(); }));
    EXPECT_EQ(Model(history).rowCount(), 3);
    EXPECT_EQ(Column(history, HistoryTableModel::kNames).front(), QStringLiteral("株式会社ガンマ"));
    EXPECT_EQ(table->selectionModel()->selectedRows(), QModelIndexList{Model(history).index(2, 0)});
    EXPECT_EQ(Find<QLineEdit>(history, "HistorySearch")->text(), QStringLiteral("株式会社"));
    EXPECT_TRUE(Shown().empty());
    CloseLettingChangesGo(*window);
}

TEST_F(PrintHistoryWindowTest, AHistoryThatCannotBeOpenedIsReportedByItsFile) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(DefaultHistoryFile()).path()));
    Put(DefaultHistoryFile(), QByteArray("これはデータベースではありません").repeated(100));
    auto window = Start();
    Find<QAction>(*window, "PrintHistoryCommand")->trigger();
    const std::vector<dialogs::testing::Shown> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::Error);
    EXPECT_TRUE(shown[0].text.startsWith(
        QStringLiteral("印刷履歴 %1 を開けません").arg(ResolveHistoryLocation().Describe())))
        << shown[0].text.toStdString();
    EXPECT_EQ(window->findChild<PrintHistoryWindow*>(), nullptr);
    CloseLettingChangesGo(*window);
}

}  // namespace
}  // namespace zelvora
