// The batch command in the real main window: rows file errors, a row's preview, and the checked
// rows saved as one PDF.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>

#include "app/main_window_fixture.h"
#include "batch/slip_rows_model.h"
#include "support/pdf_pages.h"
#include "support/pdf_words.h"
#include "widgets/preview_image.h"

namespace zelvora {
namespace {

using Dialog = dialogs::testing::Shown;

class MainWindowBatchTest : public MainWindowTest {
  protected:
    QString WriteRows(const QString& name, const QByteArray& text) {
        const QString path = FilePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    static void StartBatch(MainWindow& window) {
        QAction* action = Find<QAction>(window, "Mprintrows");
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QStringLiteral("CSVから一括印刷(&B)..."));
        action->trigger();
    }
};

TEST_F(MainWindowBatchTest, AFaultyRowsFileIsReportedByFileAndLineAndOpensNoDialog) {
    auto window = Start();
    Shown();
    dialogs::testing::PushFileName(
        WriteRows(QStringLiteral("bad.csv"), "名前,区分\r\nA,1\r\nB,9\r\n"));
    StartBatch(*window);
    const std::vector<Dialog> shown = Shown();
    ASSERT_EQ(shown.size(), 2u);  // the file dialog, then the error
    EXPECT_EQ(shown[1].kind, Dialog::Kind::Error);
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("bad.csv の 3 行目: 区分")))
        << shown[1].text.toStdString();
}

TEST_F(MainWindowBatchTest, ARowPreviewsItsSlipAndTheCheckedRowsGoToOnePdf) {
    auto window = Start();
    const QString rows = WriteRows(QStringLiteral("rows.csv"),
                                   "名前,金額\r\nAlpha,100\r\nBeta,200\r\nGamma,300\r\n");
    const QString pdf = FilePath(QStringLiteral("rows.pdf"));
    Find<QCheckBox>(*window, "CheckBox4")->setChecked(true);  // the rows change the name
    PreviewImage* image = Find<PreviewImage>(*window, "Image1");
    ASSERT_NE(image, nullptr);

    dialogs::testing::PushFileName(rows);
    dialogs::testing::PushFileName(pdf);
    bool ran = false;
    dialogs::testing::PushModalAction([&](QDialog& dialog) {
        ran = true;
        auto* table = Find<QTableView>(dialog, "RowsTable");
        auto* model = qobject_cast<SlipRowsModel*>(table->model());
        EXPECT_EQ(model->rowCount(), 3);
        EXPECT_EQ(model->CheckedRows(), (std::vector<qsizetype>{0, 1, 2}));

        // Choosing a row replaces the preview with that row's slip.
        image->Clear();
        table->setCurrentIndex(model->index(1, 1));
        EXPECT_TRUE(image->HasPicture());
        EXPECT_EQ(image->pictureSize(), QSize(5681, 3295));  // the slip at 600 ppi

        model->setData(model->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
        Find<QSpinBox>(dialog, "CopiesPerRow")->setValue(2);
        Find<QPushButton>(dialog, "SaveRowsPdf")->click();
        return 0;
    });
    StartBatch(*window);
    EXPECT_TRUE(ran);
    EXPECT_EQ(PdfPages(pdf), 4);  // Beta and Gamma, twice each

    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess process;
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
    Find<QCheckBox>(*window, "CheckBox2")->setChecked(true);
    const QString rows = WriteRows(QStringLiteral("rows.csv"), "金額\r\n1111111111\r\n");
    // Where the amount's first digit lands, in points, with the scale across at percent.
    const auto firstDigitAt = [&](double percent) {
        Find<QDoubleSpinBox>(*window, "SEscaleX")->setValue(percent);
        const QString pdf = FilePath(QStringLiteral("rows-%1.pdf").arg(percent));
        dialogs::testing::PushFileName(rows);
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

}  // namespace
}  // namespace zelvora
