// The batch command in the real main window: rows file errors, a row's preview, the checked
// rows saved as one PDF, rows with problems and columns that will not print.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "app/main_window_fixture.h"
#include "batch/slip_rows_model.h"
#include "support/batch_marks.h"
#include "support/pdf_pages.h"
#include "support/pdf_words.h"
#include "widgets/preview_image.h"

namespace zelvora {
namespace {

using Dialog = dialogs::testing::Shown;

// Runs the batch print command end to end: a CSV goes in, the batch dialog is worked by its object
// names, and the PDFs it saves are counted and read back. The answers to the dialogs are queued
// first, because triggering the command runs every dialog before it returns and each takes its
// answer from the queue in order. What happens inside the batch dialog is checked in the pushed
// lambda, so tests set a flag to prove that it ran. Reading Shown() also empties the record, which
// is why tests call it just to discard the dialogs seen so far.
class MainWindowBatchTest : public MainWindowTest {
  protected:
    // The bytes are written as given, with no text mode, so the CRLF line ends reach the reader
    // unchanged. The local QFile closes and flushes when the function returns, before any dialog
    // can hand the path on. The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    QString WriteRows(const QString& name, const QByteArray& text) {
        const QString path = FilePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    static void StartBatch(MainWindow& window) {
        QAction* action = Find<QAction>(window, "Mprintrows");
        // A fatal failure here leaves only StartBatch, not the calling test, which goes on with
        // its own checks.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QStringLiteral("CSVから一括印刷(&B)..."));
        action->trigger();
    }
};

// A fault of the file itself (its heading) opens no dialog and names the file and line.
TEST_F(MainWindowBatchTest, AFaultyRowsFileIsReportedByFileAndLineAndOpensNoDialog) {
    auto window = Start();
    Shown();
    dialogs::testing::PushFileName(
        WriteRows(QStringLiteral("bad.csv"), "名前,色\r\nA,1\r\nB,9\r\n"));
    StartBatch(*window);
    const std::vector<Dialog> shown = Shown();
    ASSERT_EQ(shown.size(), 2u);  // the file dialog, then the error
    EXPECT_EQ(shown[1].kind, Dialog::Kind::Error);
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("bad.csv の 1 行目: 不明な列です: 色")))
        << shown[1].text.toStdString();
}

// A faulty row no longer stops the file: every row shows, each faulty one marked with its reason,
// unchecked and never printed, and the clean rows print. Amounts as spreadsheets write them are
// read as the single slip's correction reads them, and shown so.
TEST_F(MainWindowBatchTest, FaultyRowsAreShownWithTheirReasonsAndTheCleanRowsPrint) {
    auto window = Start();
    Find<QCheckBox>(*window, "CheckBox4")->setChecked(true);
    Find<QCheckBox>(*window, "CheckBox2")->setChecked(true);
    dialogs::testing::PushFileName(WriteRows(QStringLiteral("rows.csv"),
                                             "名前,金額,区分\r\n"
                                             "A,\"5,500\",0\r\n"
                                             "B,\"12,3O0\",0\r\n"
                                             "C,\"￥5,500\",0\r\n"
                                             "D,５５００,1\r\n"
                                             "E,100,9\r\n"
                                             "F,100\r\n"));
    const QString pdf = FilePath(QStringLiteral("rows.pdf"));
    dialogs::testing::PushFileName(pdf);
    bool ran = false;
    dialogs::testing::PushModalAction([&](QDialog& dialog) {
        ran = true;
        Shown();
        WaitForBatchMarks(dialog);
        auto* model = qobject_cast<SlipRowsModel*>(Find<QTableView>(dialog, "RowsTable")->model());
        EXPECT_EQ(model->rowCount(), 6);
        EXPECT_EQ(model->CheckedRows(), (std::vector<qsizetype>{0, 2, 3}));
        const struct {
            int row;
            const char* amountShown;
            const char* fault;  // empty for a clean row
        } rows[] = {
            {0, "5500", ""},
            {1, "12,3O0", "金額 は数字だけにしてください: 12,3O0"},
            {2, "5500", ""},
            {3, "5500", ""},
            {4, "100", "区分 は 0 から 2 までの番号か項目名にしてください: 9"},
            {5, "", "欄の数が 2 個です（見出しは 3 個）"},
        };
        for (const auto& r : rows) {
            SCOPED_TRACE(r.row);
            EXPECT_EQ(model->data(model->index(r.row, 2), Qt::DisplayRole).toString(),
                      QString::fromUtf8(r.amountShown));
            const QString fault = QString::fromUtf8(r.fault);
            const QString tip = model->data(model->index(r.row, 0), Qt::ToolTipRole).toString();
            EXPECT_EQ(tip.contains(fault) && !tip.isEmpty(), !fault.isEmpty()) << tip.toStdString();
            EXPECT_EQ(model->data(model->index(r.row, 1), Qt::BackgroundRole).isValid(),
                      !fault.isEmpty());
        }
        // A faulty row cannot be checked, neither alone nor with every row.
        EXPECT_FALSE(model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        Find<QPushButton>(dialog, "CheckAllRows")->click();
        EXPECT_EQ(model->CheckedRows(), (std::vector<qsizetype>{0, 2, 3}));
        EXPECT_TRUE(Find<QLabel>(dialog, "BatchSummary")
                        ->text()
                        .contains(QStringLiteral("誤りのある行: 3 行（印刷しません）")))
            << Find<QLabel>(dialog, "BatchSummary")->text().toStdString();

        Find<QPushButton>(dialog, "SaveRowsPdf")->click();
        const std::vector<Dialog> shown = Shown();
        EXPECT_EQ(shown.size(), 1u);  // the file dialog alone
        return 0;
    });
    StartBatch(*window);
    EXPECT_TRUE(ran);
    EXPECT_EQ(PdfPages(pdf), 3);
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_FALSE(text.contains(QLatin1Char('B')));
        EXPECT_TRUE(text.contains(QLatin1Char('D')));
    }
}

TEST_F(MainWindowBatchTest, ARowPreviewsItsSlipAndTheCheckedRowsGoToOnePdf) {
    auto window = Start();
    const QString rows = WriteRows(QStringLiteral("rows.csv"),
                                   "名前,金額\r\nAlpha,100\r\nBeta,200\r\nGamma,300\r\n");
    const QString pdf = FilePath(QStringLiteral("rows.pdf"));
    Find<QCheckBox>(*window, "CheckBox4")->setChecked(true);  // the rows change the name
    Find<QCheckBox>(*window, "CheckBox2")->setChecked(true);  // and the amount
    PreviewImage* image = Find<PreviewImage>(*window, "Image1");
    ASSERT_NE(image, nullptr);

    // Order matters: the first name answers the request for the rows file, the second the request
    // for the PDF made by the save button.
    dialogs::testing::PushFileName(rows);
    dialogs::testing::PushFileName(pdf);
    bool ran = false;
    dialogs::testing::PushModalAction([&](QDialog& dialog) {
        ran = true;
        auto* table = Find<QTableView>(dialog, "RowsTable");
        auto* model = qobject_cast<SlipRowsModel*>(table->model());
        EXPECT_EQ(model->rowCount(), 3);
        // Indices count from 0 without the header, and every row starts out checked.
        EXPECT_EQ(model->CheckedRows(), (std::vector<qsizetype>{0, 1, 2}));

        // Choosing a row replaces the preview with that row's slip.
        image->Clear();
        // The picture was cleared just before, so the one found below comes from this selection
        // and not from the window's earlier preview.
        table->setCurrentIndex(model->index(1, 1));
        EXPECT_TRUE(image->HasPicture());
        // 5681 × 3295 pixels at 600 ppi is about 240.5 × 139.5 mm.
        EXPECT_EQ(image->pictureSize(), QSize(5681, 3295));  // the slip at 600 ppi

        // The check mark sits in column 0. Clearing it for Alpha leaves two rows, which at two
        // copies each make the four pages counted later.
        model->setData(model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
        Find<QSpinBox>(dialog, "CopiesPerRow")->setValue(2);
        Find<QPushButton>(dialog, "SaveRowsPdf")->click();
        return 0;
    });
    StartBatch(*window);
    EXPECT_TRUE(ran);
    EXPECT_EQ(PdfPages(pdf), 4);  // Beta and Gamma, twice each

    // Without the tool only the page count is checked; the rest of the test still holds.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess process;
        // Only page 3 is extracted, to standard output. The copies of a row stay together, so the
        // pages run Beta, Beta, Gamma, Gamma; copying the batch as a whole would put Beta on page
        // 3 instead.
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"),
                       QStringLiteral("3"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput()).contains("Gamma"));
    }
}

TEST_F(MainWindowBatchTest, TheRowsPdfIsScaledAsTheSingleSlipIs) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: cannot read the PDF back";
    }
    auto window = Start();
    Find<QCheckBox>(*window, "CheckBox4")->setChecked(true);  // paid to a recipient
    Find<QCheckBox>(*window, "CheckBox2")->setChecked(true);
    const QString rows = WriteRows(QStringLiteral("rows.csv"), "金額\r\n1111111111\r\n");
    // Where the amount's first digit lands, in points, with the scale across at percent.
    const auto firstDigitAt = [&](double percent) {
        Find<QDoubleSpinBox>(*window, "SEscaleX")->setValue(percent);
        const QString pdf = FilePath(QStringLiteral("rows-%1.pdf").arg(percent));
        dialogs::testing::PushFileName(rows);
        if (percent > 100.0) {
            dialogs::testing::PushAnswer(true);  // the stub runs off the slip-sized page
        }
        dialogs::testing::PushFileName(pdf);
        dialogs::testing::PushModalAction([&](QDialog& dialog) {
            Find<QPushButton>(dialog, "SaveRowsPdf")->click();
            return 0;
        });
        StartBatch(*window);
        const QList<QList<Word>> pages = WordsOf(pdf);
        return pages.size() == 1 && !pages[0].isEmpty() ? pages[0][0].xMin : -1.0;
    };
    const double unscaled = firstDigitAt(100.0);
    ASSERT_GT(unscaled, 0);
    // About 88 mm from the form's corner, so 5 % more puts it 4.4 mm (12.5 points) further.
    EXPECT_NEAR(firstDigitAt(105.0) - unscaled, unscaled * 0.05, 1.0);
}

TEST_F(MainWindowBatchTest, CancellingThePdfLeavesNoFile) {
    auto window = Start();
    Find<QCheckBox>(*window, "CheckBox4")->setChecked(true);  // paid to a recipient
    Find<QCheckBox>(*window, "CheckBox2")->setChecked(true);
    QByteArray text = "金額\r\n";
    for (int i = 0; i < 50; ++i) {
        text += QByteArray::number(i) + "\r\n";
    }
    dialogs::testing::PushFileName(WriteRows(QStringLiteral("many.csv"), text));
    const QString pdf = FilePath(QStringLiteral("many.pdf"));
    dialogs::testing::PushFileName(pdf);
    QString shownProgress;
    dialogs::testing::PushModalAction([&](QDialog& dialog) {
        // The user presses "キャンセル" as soon as the progress shows.
        QTimer::singleShot(0, &dialog, [&] {
            if (auto* progress = dialog.findChild<QProgressDialog*>("BatchProgress")) {
                shownProgress = progress->labelText();
                progress->cancel();
            }
        });
        Find<QPushButton>(dialog, "SaveRowsPdf")->click();
        return 0;
    });
    StartBatch(*window);
    EXPECT_TRUE(shownProgress.endsWith(QStringLiteral(" / 50 枚"))) << shownProgress.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList());
}

// Every row is checked as the dialog opens: rows with problems are marked, counted and, when
// they are to be printed, asked about.
TEST_F(MainWindowBatchTest, RowsWithProblemsAreMarkedAndAskedAboutBeforePrinting) {
    auto window = Start();
    // Every case prints the same rows: unrecorded, the guard against paying twice stays quiet.
    Find<QAction>(*window, "Mrecordhistory")->setChecked(false);
    Find<QCheckBox>(*window, "CheckBox1")->setChecked(true);
    Find<QCheckBox>(*window, "CheckBox2")->setChecked(true);
    dialogs::testing::PushFileName(
        WriteRows(QStringLiteral("accounts.csv"),
                  "口座番号1,口座番号2,口座番号3,金額\r\n00120,1,12345,100\r\n00120,1,12a45,200\r\n"
                  "00120,1,54321,300\r\n"));
    bool ran = false;
    dialogs::testing::PushModalAction([&](QDialog& dialog) {
        ran = true;
        Shown();  // the rows file and this dialog
        WaitForBatchMarks(dialog);
        auto* model = qobject_cast<SlipRowsModel*>(Find<QTableView>(dialog, "RowsTable")->model());
        EXPECT_TRUE(model->ProblemsOf(0).empty());
        EXPECT_FALSE(model->ProblemsOf(1).empty());
        EXPECT_TRUE(model->ProblemsOf(2).empty());
        EXPECT_TRUE(model->data(model->index(1, 2), Qt::BackgroundRole).isValid());
        EXPECT_FALSE(model->data(model->index(0, 2), Qt::BackgroundRole).isValid());
        EXPECT_TRUE(model->data(model->index(1, 0), Qt::ToolTipRole)
                        .toString()
                        .contains(QStringLiteral("口座番号（右）")));
        EXPECT_TRUE(Find<QLabel>(dialog, "BatchSummary")
                        ->text()
                        .contains(QStringLiteral("3 行中 3 行を印刷（3 枚）　問題のある行: 1 行")))
            << Find<QLabel>(dialog, "BatchSummary")->text().toStdString();

        const struct {
            const char* what;
            bool onlyTheFaultyRow;
            int choice;  // 0 only the clean rows, 1 all, 2 cancel; for one faulty row: 1 yes
            int pages;   // 0: no file
        } cases[] = {
            {"only the clean rows", false, 0, 2},
            {"all rows", false, 1, 3},
            {"cancel", false, 2, 0},
            {"the faulty row alone, not printed", true, 0, 0},
            {"the faulty row alone, printed", true, 1, 1},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            model->SetAllChecked(!c.onlyTheFaultyRow);
            model->setData(model->index(1, 0), Qt::Checked, Qt::CheckStateRole);
            const QString pdf = FilePath(QStringLiteral("%1.pdf").arg(c.what));
            if (c.onlyTheFaultyRow) {
                dialogs::testing::PushAnswer(c.choice == 1);
            } else {
                dialogs::testing::PushChoice(c.choice);
            }
            dialogs::testing::PushFileName(pdf);
            Find<QPushButton>(dialog, "SaveRowsPdf")->click();
            const std::vector<Dialog> shown = Shown();
            dialogs::testing::Install();
            if (shown.empty()) {
                ADD_FAILURE() << "no question";
                continue;
            }
            EXPECT_EQ(shown[0].kind,
                      c.onlyTheFaultyRow ? Dialog::Kind::Question : Dialog::Kind::Choice);
            // The row by the file's line, with its problem.
            EXPECT_TRUE(shown[0].text.contains(QStringLiteral("・3 行目: 口座番号（右）: ")))
                << shown[0].text.toStdString();
            EXPECT_EQ(QFile::exists(pdf), c.pages > 0);
            if (c.pages > 0) {
                EXPECT_EQ(PdfPages(pdf), c.pages);
            }
        }
        return 0;
    });
    StartBatch(*window);
    EXPECT_TRUE(ran);
}

// Account and name columns while the document prints the recipient: named, and nothing prints
// until the user has chosen which block this batch prints; printed only when they choose theirs.
TEST_F(MainWindowBatchTest, ColumnsThatWillNotPrintAreNamedAndCanBePrintedForThisBatch) {
    auto window = Start();
    Find<QCheckBox>(*window, "CheckBox4")->setChecked(true);
    Find<QCheckBox>(*window, "CheckBox2")->setChecked(true);
    const QString rows =
        WriteRows(QStringLiteral("names.csv"),
                  "口座番号1,口座番号2,口座番号3,加入者名,金額\r\n00120,1,12345,Alpha,100\r\n"
                  "00120,1,54321,Beta,200\r\n");
    const SlipRecord document = window->CurrentSlip();
    dialogs::testing::PushFileName(rows);
    bool ran = false;
    dialogs::testing::PushModalAction([&](QDialog& dialog) {
        ran = true;
        Shown();  // the rows file and this dialog
        auto* unprinted = Find<QLabel>(dialog, "UnprintedColumns");
        auto* fill = Find<QRadioButton>(dialog, "FillColumnsBlocks");
        auto* keep = Find<QRadioButton>(dialog, "KeepDocumentBlocks");
        auto* summary = Find<QLabel>(dialog, "BatchSummary");
        EXPECT_FALSE(unprinted->isHidden());
        EXPECT_TRUE(unprinted->text().contains(QStringLiteral("口座番号")));
        EXPECT_TRUE(unprinted->text().contains(QStringLiteral("加入者名")));
        EXPECT_FALSE(summary->text().contains(QStringLiteral("2 行中 2 行を印刷（2 枚）")))
            << summary->text().toStdString();
        EXPECT_FALSE(fill->isHidden());
        EXPECT_TRUE(fill->text().startsWith(QStringLiteral("この一括印刷では振替先")))
            << fill->text().toStdString();
        EXPECT_FALSE(keep->isHidden());
        EXPECT_FALSE(fill->isChecked());
        EXPECT_FALSE(keep->isChecked());

        // Neither chosen: nothing prints, and the choice is asked for.
        const QString refused = FilePath(QStringLiteral("refused.pdf"));
        for (const char* button : {"SaveRowsPdf", "PrintRows"}) {
            dialogs::testing::PushFileName(refused);
            Find<QPushButton>(dialog, button)->click();
            const std::vector<Dialog> unchosen = Shown();
            EXPECT_EQ(unchosen.size(), 1u) << button;
            EXPECT_TRUE(!unchosen.empty() && unchosen[0].kind == Dialog::Kind::Error &&
                        unchosen[0].text.contains(QStringLiteral("どの欄を印刷するか")))
                << button;
            EXPECT_FALSE(QFile::exists(refused));
            dialogs::testing::Install();  // the file name was never asked for
        }

        // As the document stands: asked first, not printed by default.
        keep->setChecked(true);
        dialogs::testing::PushFileName(refused);
        Find<QPushButton>(dialog, "SaveRowsPdf")->click();
        const std::vector<Dialog> shown = Shown();
        if (shown.empty()) {
            ADD_FAILURE() << "no question";
            return 0;
        }
        EXPECT_EQ(shown[0].kind, Dialog::Kind::Question);
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("加入者名")))
            << shown[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(refused));
        dialogs::testing::Install();  // the file name was never asked for

        // Switched on: nothing left unprinted, and the names reach the paper.
        fill->setChecked(true);
        EXPECT_TRUE(unprinted->isHidden());
        EXPECT_TRUE(summary->text().contains(QStringLiteral("2 行中 2 行を印刷（2 枚）")))
            << summary->text().toStdString();
        const QString pdf = FilePath(QStringLiteral("names.pdf"));
        dialogs::testing::PushFileName(pdf);
        Find<QPushButton>(dialog, "SaveRowsPdf")->click();
        EXPECT_EQ(Shown().size(), 1u);  // the file dialog alone
        EXPECT_EQ(PdfPages(pdf), 2);
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QProcess process;
            process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            EXPECT_TRUE(process.waitForFinished(60000));
            EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput()).contains("Beta"));
        }
        return 0;
    });
    StartBatch(*window);
    EXPECT_TRUE(ran);
    EXPECT_EQ(window->CurrentSlip(), document);  // the document is not changed
}

}  // namespace
}  // namespace zelvora
