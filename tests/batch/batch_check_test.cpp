// The batch dialog's check runs while the dialog shows: the rows are there at once, their marks
// come as they are found, the same as checking every row at once finds, and it can be stopped.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "batch/batch_dialog.h"
#include "batch/slip_rows_model.h"
#include "history/print_guard.h"
#include "render/print_job.h"
#include "slip/slip_rows.h"
#include "support/batch_marks.h"
#include "widgets/dialog_seams.h"

namespace zelvora {
namespace {

using Marks = std::map<qsizetype, QStringList>;

QStringList Texts(const std::vector<SlipProblem>& problems) {
    QStringList texts;
    for (const SlipProblem& problem : problems) {
        texts << ProblemText(problem);
    }
    return texts;
}

class BatchCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dialogs::testing::Install();
        // Many rows: a few with letters in the account, a few repeating an earlier row, one
        // faulty, the rest clean.
        QByteArray text = "口座番号1,口座番号2,口座番号3,加入者名,金額\r\n";
        for (int i = 0; i < 600; ++i) {
            const QByteArray number = QByteArray::number(1000000 + i);
            if (i == 7) {
                text += "00120,1,1234567,X,\"12,3O0\"\r\n";
            } else if (i % 97 == 5) {
                text += "00120,1,12a" + number.right(4) + ",A,100\r\n";
            } else if (i % 101 == 9) {
                text += "00120,1,1000000,A,100\r\n";  // as row 0
            } else {
                text += "00120,1," + number + ",A," + QByteArray::number(100 + i) + "\r\n";
            }
        }
        const QString path = dir_.filePath(QStringLiteral("rows.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        rows_ = ReadSlipRows(path);
        context_.document.CheckBox1 = true;
        context_.document.CheckBox2 = true;
        context_.positions = PrintPositions::Standard();
        context_.rowsFile = path;
    }
    void TearDown() override { dialogs::testing::Uninstall(); }

    // What checking every clean row at once finds, as the print button's output (a PDF page)
    // draws them; the faulty row with its fault.
    Marks AllAtOnce() const {
        PrintJob job;
        job.document = context_.document;
        job.rows = &rows_;
        job.rowsToPrint = rows_.CleanRows();
        job.positions = context_.positions;
        job.calibration = context_.calibration;
        JobHistory guard(HistoryUse{false, 0, {}});
        Marks marks;
        for (const SlipProblems& slip : job.Problems(SlipPageMetrics(600), &guard).slips) {
            marks[slip.row] = Texts(slip.problems);
        }
        for (const qsizetype row : rows_.FaultyRows()) {
            marks[row] = QStringList{QStringLiteral("行: ") + rows_.FaultOf(row)};
        }
        return marks;
    }
    static Marks Shown(BatchDialog& dialog) {
        Marks marks;
        for (qsizetype row = 0; row < dialog.model().rowCount(); ++row) {
            if (const auto& problems = dialog.model().ProblemsOf(row); !problems.empty()) {
                marks[row] = Texts(problems);
            }
        }
        return marks;
    }

    QTemporaryDir dir_;
    SlipRows rows_;
    BatchDialog::Context context_;
};

TEST_F(BatchCheckTest, TheRowsShowAtOnceAndTheirMarksAreThoseOfTheWholeCheck) {
    const Marks expected = AllAtOnce();
    ASSERT_GT(expected.size(), 10u);  // the fixture has marks to find
    BatchDialog dialog(rows_, context_);
    dialog.show();
    // Shown before any row is checked: only the faulty row is marked yet.
    EXPECT_EQ(dialog.model().rowCount(), 600);
    EXPECT_FALSE(dialog.CheckDone());
    EXPECT_EQ(Shown(dialog).size(), 1u);
    EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("RowsCheckState"))->isHidden());
    WaitForBatchMarks(dialog);
    EXPECT_EQ(Shown(dialog), expected);
    EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("RowsCheckState"))->isHidden());
}

TEST_F(BatchCheckTest, TheCheckCanBeStoppedAndPrintingChecksTheRestFirst) {
    const Marks expected = AllAtOnce();
    const struct {
        const char* how;
        std::function<void(BatchDialog&)> stop;
    } cases[] = {
        {"its button",
         [](BatchDialog& dialog) {
             dialog.findChild<QPushButton*>(QStringLiteral("RowsCheckControl"))->click();
         }},
        {"closing the dialog", [](BatchDialog& dialog) { dialog.reject(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        BatchDialog dialog(rows_, context_);
        dialog.show();
        EXPECT_TRUE(dialog.Checking());
        c.stop(dialog);
        EXPECT_FALSE(dialog.Checking());
        const QDeadlineTimer settle(100);
        while (!settle.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        EXPECT_FALSE(dialog.CheckDone());  // stopped: nothing more was checked
        EXPECT_EQ(Shown(dialog).size(), 1u);
        if (dialog.isVisible()) {
            EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("RowsCheckState"))
                            ->text()
                            .startsWith(QStringLiteral("確認を中止しました")));
        }

        // Printing waits for the check: the rows are all checked before anything is asked.
        dialogs::testing::TakeShown();
        dialog.SaveCheckedRowsAsPdf();
        EXPECT_TRUE(dialog.CheckDone());
        EXPECT_EQ(Shown(dialog), expected);
        const auto shown = dialogs::testing::TakeShown();
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("問題があります")))
            << shown[0].text.toStdString();
    }
}

}  // namespace
}  // namespace zelvora
