// What the window and its batch dialog record in the print history, and how they ask before
// paying twice, on the history a new user's window creates.
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include "app/main_window_fixture.h"
#include "batch/slip_rows_model.h"
#include "history/print_history.h"
#include "platform/ini_file.h"
#include "render/app_printer.h"
#include "support/batch_marks.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

// The prints that went out; a job that failed or was cancelled leaves its claims not printed.
std::vector<HistoryEntry> Entries() {
    // Each call opens the history afresh and searches without a filter, so the tests count what is
    // stored and not what the window holds in memory.
    PrintHistory history(ResolveHistoryLocation());
    std::vector<HistoryEntry> entries = history.Search({});
    std::erase_if(entries, [](const HistoryEntry& entry) { return entry.status != "printed"; });
    return entries;
}

// A row without problems gives an empty string, so comparing the result with QString() asserts
// that nothing was marked.
QString Texts(const std::vector<SlipProblem>& problems) {
    QStringList texts;
    for (const SlipProblem& problem : problems) {
        texts << ProblemText(problem);
    }
    return texts.join(QLatin1Char('\n'));
}

// Every test starts with a window that prints this one payable slip to PDF. A test pushes its
// answers, calls Print, then reads shown_ for the dialogs and Entries() for what was recorded.
class WindowHistoryTest : public MainWindowTest {
  protected:
    void SetUp() override {
        // The base goes first: it installs the dialog seams and empties the stash before a window
        // exists that could show anything.
        MainWindowTest::SetUp();
        window_ = Start();
        window_->Printer().Select(AppPrinter::PdfPrinterName());
        // Pays the account 00120-5-1234567: the payee the guard compares.
        SlipRecord slip = window_->CurrentSlip();
        slip.CheckBox1 = true;
        slip.Ekouza1 = QStringLiteral("00120");
        slip.Ekouza2 = QStringLiteral("5");
        slip.Ekouza3 = QStringLiteral("1234567");
        slip.CheckBox2 = true;
        slip.SEkingaku = QStringLiteral("25800");
        window_->ApplySlip(slip);
        // Discards whatever start-up showed, so shown_ after the first Print holds that print's
        // dialogs alone.
        Shown();
    }
    // Runs command (a menu item) with the PDF file out; the answers to questions are pushed
    // before.
    void Print(const QString& out, const char* command = "Print1") {
        dialogs::testing::PushFileName(out);
        Find<QAction>(*window_, command)->trigger();
        shown_ = Shown();
        dialogs::testing::Install();  // drop answers left unused
    }

    // As a member of the derived class it is destroyed before dir_, so the window is gone when its
    // temporary folder is removed.
    std::unique_ptr<MainWindow> window_;
    std::vector<dialogs::testing::Shown> shown_;  // by the last Print
};

TEST_F(WindowHistoryTest, APrintIsRecordedAndTheSameSlipAgainIsAskedNamingTheEarlierPrint) {
    const QString first = FilePath(QStringLiteral("first.pdf"));
    Print(first);
    ASSERT_EQ(shown_.size(), 1u);  // the PDF file alone
    std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].output, first);
    EXPECT_EQ(entries[0].copies, 1);
    EXPECT_EQ(entries[0].slip[QStringLiteral("Ekouza3")].toString(), QStringLiteral("1234567"));

    // "いいえ" prints nothing and records nothing.
    const QString refused = FilePath(QStringLiteral("refused.pdf"));
    dialogs::testing::PushAnswer(false);
    Print(refused);
    ASSERT_FALSE(shown_.empty());
    EXPECT_EQ(shown_[0].kind, Kind::Question);
    // The expected time comes from the stored entry, converted to local time, so the test does not
    // depend on the minute it runs in.
    EXPECT_EQ(
        shown_[0].text,
        QStringLiteral("同じ払出書を %1 に印刷済みです（%2）。\nもう一度印刷しますか？")
            .arg(entries[0].printedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                 first));
    EXPECT_FALSE(QFile::exists(refused));
    EXPECT_EQ(Entries().size(), 1u);

    const QString again = FilePath(QStringLiteral("again.pdf"));
    dialogs::testing::PushAnswer(true);
    Print(again);
    EXPECT_TRUE(QFile::exists(again));
    // A repeat the user agreed to is an entry of its own; the first entry is not overwritten.
    EXPECT_EQ(Entries().size(), 2u);
}

// The days chosen in "印刷履歴の設定" are how far back the guard looks; 0 days, not at all.
TEST_F(WindowHistoryTest, TheGuardLooksBackTheDaysChosenInTheSettingsDialog) {
    // The ages lie a day or more off the limit, so the time a case takes cannot tip it: with 30
    // days, a print 29 days old asks and one 31 days old does not.
    const struct {
        const char* what;
        int days;
        int printedDaysAgo;
        bool asked;
    } cases[] = {
        {"within the days chosen", 30, 29, true},
        {"before the days chosen", 30, 31, false},
        {"within a long period", 400, 380, true},
        {"the guard switched off", 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty history, the database's side files included. The 29-day-old
        // print of the first case would otherwise still raise the question in the second, which
        // expects none.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            QFile::remove(DefaultHistoryFile() + QLatin1String(suffix));
        }
        // Records the very slip the window is about to print, dated back. The temporary object is
        // destroyed at the end of the statement, before the window prints.
        PrintHistory(ResolveHistoryLocation())
            .Record({{window_->CurrentSlip(), {}, QStringLiteral("Office"), 1}},
                    QDateTime::currentDateTimeUtc().addDays(-c.printedDaysAgo));
        // Pushed before the menu item is triggered, because the settings dialog is modal: the
        // action has to work it while trigger() is still running.
        dialogs::testing::PushModalAction([&](QDialog& dialog) {
            Find<QSpinBox>(dialog, "HistoryGuardDays")->setValue(c.days);
            Find<QPushButton>(dialog, "HistorySettingsOk")->click();
            return dialog.result();
        });
        Find<QAction>(*window_, "Mhistorysettings")->trigger();
        Shown();
        const QString out = FilePath(QStringLiteral("%1.pdf").arg(c.what));
        Print(out);  // a question unanswered: "いいえ"
        ASSERT_FALSE(shown_.empty());
        // The guard's question comes before the file dialog, so the first dialog shown tells
        // whether the guard asked.
        EXPECT_EQ(shown_[0].kind, c.asked ? Kind::Question : Kind::SaveFile);
        EXPECT_EQ(QFile::exists(out), !c.asked);
    }
}

TEST_F(WindowHistoryTest, CopiesAreOneEntryAndAFailedWriteRecordsNothing) {
    // Answers the prompt for the number of copies; the three copies must then make one entry with
    // copies 3, not three entries.
    dialogs::testing::PushText(QStringLiteral("3"));
    Print(FilePath(QStringLiteral("three.pdf")), "Printall");
    std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].copies, 3);

    // A PDF that cannot be written is an error, and no print.
    dialogs::testing::PushAnswer(true);  // print it again
    // Nothing creates missing/folder, so the write fails. The slip was already printed to
    // three.pdf, which is why the guard's question has to be answered first.
    Print(FilePath(QStringLiteral("missing/folder/x.pdf")));
    ASSERT_FALSE(shown_.empty());
    EXPECT_EQ(shown_.back().kind, Kind::Error);
    EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(WindowHistoryTest, RecordingTurnedOffRecordsNothingAndStaysOffAtTheNextStart) {
    QAction* record = Find<QAction>(*window_, "Mrecordhistory");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->text(), QStringLiteral("印刷履歴を記録する(&R)"));
    EXPECT_TRUE(record->isChecked());
    record->trigger();
    EXPECT_FALSE(record->isChecked());
    const QString out = FilePath(QStringLiteral("out.pdf"));
    Print(out);
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_TRUE(Entries().empty());

    ASSERT_TRUE(CloseLettingChangesGo(*window_));
    // The default passed is true, so a key that was never written would read as true and fail the
    // test.
    EXPECT_FALSE(
        IniFile(StatePath()).ReadBool(QStringLiteral("History"), QStringLiteral("Record"), true));
    // The new window is built before the assignment destroys the old one, so it can only know the
    // setting from what was saved by the time the old window closed.
    window_ = Start();
    EXPECT_FALSE(Find<QAction>(*window_, "Mrecordhistory")->isChecked());
}

TEST_F(WindowHistoryTest, AHistoryThatCannotBeOpenedIsAskedAboutAndNoPrintsNothing) {
    // Damaged: not a database.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(DefaultHistoryFile()).absolutePath()));
    {
        // The inner block closes the file, so the bytes are on disk before the window tries to
        // open it.
        QFile file(DefaultHistoryFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    const QString refused = FilePath(QStringLiteral("refused.pdf"));
    Print(refused);  // unanswered: "いいえ"
    // One dialog only: the history question comes before the file dialog, so a refusal never gets
    // as far as asking for a file.
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].kind, Kind::Question);
    EXPECT_TRUE(shown_[0].text.startsWith(QStringLiteral("印刷履歴 ")))
        << shown_[0].text.toStdString();
    EXPECT_TRUE(shown_[0].text.endsWith(QStringLiteral("このまま印刷しますか？")));
    EXPECT_FALSE(QFile::exists(refused));

    const QString printed = FilePath(QStringLiteral("printed.pdf"));
    dialogs::testing::PushAnswer(true);
    Print(printed);
    EXPECT_TRUE(QFile::exists(printed));
    ASSERT_EQ(shown_.size(), 2u);  // the question and the PDF file: nothing more
}

TEST_F(WindowHistoryTest, ABatchRecordsEachRowSentAndMarksRowsRepeatedOrPrintedLately) {
    const QString rows = FilePath(QStringLiteral("rows.csv"));
    {
        QFile file(rows);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Line 4 pays the account of line 2 the same amount.
        file.write("口座番号3,金額\r\n1111111,100\r\n2222222,200\r\n1111111,100\r\n");
    }
    const QString pdf = FilePath(QStringLiteral("rows.pdf"));
    // File names are used in the order pushed: the CSV file to open first, then the PDF that
    // SaveRowsPdf asks for.
    dialogs::testing::PushFileName(rows);
    dialogs::testing::PushFileName(pdf);
    bool ran = false;
    dialogs::testing::PushModalAction([&](QDialog& dialog) {
        // Without this flag the test could miss that the dialog never opened, as the checks in the
        // action would simply not run.
        ran = true;
        WaitForBatchMarks(dialog);
        auto* model = qobject_cast<SlipRowsModel*>(Find<QTableView>(dialog, "RowsTable")->model());
        EXPECT_EQ(Texts(model->ProblemsOf(0)), QString());
        EXPECT_EQ(Texts(model->ProblemsOf(1)), QString());
        EXPECT_EQ(Texts(model->ProblemsOf(2)), QStringLiteral("払出書: 2 行目と同じ払出書です"));

        // Unchecking the repeated row leaves rows 0 and 1 to send, hence the two entries expected
        // below.
        model->setData(model->index(2, 0), Qt::Unchecked, Qt::CheckStateRole);
        Find<QPushButton>(dialog, "SaveRowsPdf")->click();
        // The rows just sent are now printed lately, once checked again.
        WaitForBatchMarks(dialog);
        EXPECT_TRUE(
            Texts(model->ProblemsOf(0)).contains(QStringLiteral("印刷済みです（%1）").arg(pdf)))
            << Texts(model->ProblemsOf(0)).toStdString();
        EXPECT_TRUE(Texts(model->ProblemsOf(1)).contains(QStringLiteral("印刷済み")));
        return 0;
    });
    Find<QAction>(*window_, "Mprintrows")->trigger();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(QFile::exists(pdf));
    const std::vector<HistoryEntry> entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    QStringList accounts;
    for (const HistoryEntry& entry : entries) {
        EXPECT_EQ(entry.output, pdf);
        accounts << entry.slip[QStringLiteral("Ekouza3")].toString();
    }
    // Sorted so that the comparison does not depend on the order in which the search returns the
    // entries.
    accounts.sort();
    EXPECT_EQ(accounts, (QStringList{QStringLiteral("1111111"), QStringLiteral("2222222")}));
}

}  // namespace
}  // namespace zelvora
