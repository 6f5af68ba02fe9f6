// One slip that cannot print right, through every print path: the window's print, the batch
// dialog's row, render and print find the same problems, measured at the scale the printer is
// calibrated to, refuse its digits and print nothing.
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "app/main_window_fixture.h"
#include "app/queue_window.h"
#include "calibration/printer_calibration.h"
#include "render/app_printer.h"
#include "support/batch_marks.h"
#include "support/private_cups.h"
#include "support/qt_print.h"
#include "support/run_cli.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

// Seven characters of 19 points fill 46.9 mm of the name's 48.8 mm box: they fit at 100 % but
// not at 95 %, where the box is 46.4 mm and the characters keep their size.
const QString kLongName = QStringLiteral("長長長長長長長");

// What every path must find, as "label: problem"; the first and the last refuse the slip.
const QStringList kProblems = {
    QStringLiteral("口座番号（右）: 7 桁の枠に 8 桁あります"),
    QStringLiteral("加入者名: 枠に収まりません（19 pt）"),
    QStringLiteral("金額: 10 桁の枠に 11 桁あります"),
};

QStringList Refused() {
    return {kProblems[0], kProblems[2]};
}

// The problems zelvora-cli told, without its prefixes and the file's name.
QStringList ProblemsTold(const QString& err, const QString& where) {
    QStringList problems;
    for (QString line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        line.remove(QStringLiteral("zelvora-cli: "));
        line.remove(QStringLiteral("警告: "));
        if (line.startsWith(where + QStringLiteral(": "))) {
            problems << line.mid(where.size() + 2);
        }
    }
    return problems;
}

void ExpectEveryRefusedProblemIn(const QString& text) {
    for (const QString& problem : Refused()) {
        EXPECT_TRUE(text.contains(problem)) << text.toStdString();
    }
}

TEST_F(MainWindowTest, EveryPrintPathFindsTheSameProblemsAndRefusesDigitsThatDoNotFit) {
    // Before anything asks for printers: the CUPS client reads the server's address once.
    PrivateCups cups;
    const QString queue = PrivateCups::QueueName(QStringLiteral("paths"));
    if (const QString why = cups.StartWithPdfQueue(queue); !why.isEmpty()) {
        GTEST_SKIP() << "no private CUPS server: " << why.toStdString();
    }
    auto window = Start();
    ASSERT_TRUE(PrintOnQueue(*window, queue));
    window->TakeStartupCalibration();
    // The printer's feed stretches: calibrated to 95 % across, kept for this printer.
    Find<QDoubleSpinBox>(*window, "SEscaleX")->setValue(95.0);
    SlipRecord slip = window->CurrentSlip();
    slip.CheckBox1 = true;
    slip.Ekouza1 = QStringLiteral("00120");
    slip.Ekouza2 = QStringLiteral("5");
    slip.Ekouza3 = QStringLiteral("12345678");
    slip.Ekanyu = {kLongName};
    slip.SEfont5 = 19;
    slip.CheckBoxfont5 = false;
    slip.CheckBox2 = true;
    slip.SEkingaku = QStringLiteral("12345678901");
    window->ApplySlip(slip);
    Shown();

    // The window: the status bar lists every problem; printing says why it cannot, whatever the
    // user would answer to a question.
    window->ShowScreenPreview();
    EXPECT_EQ(Find<QLabel>(*window, "SlipProblems")->toolTip().split(QLatin1Char('\n')), kProblems);
    for (int i = 0; i < 4; ++i) {
        dialogs::testing::PushAnswer(true);
    }
    Find<QAction>(*window, "Print1")->trigger();
    std::vector<dialogs::testing::Shown> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::Error);
    ExpectEveryRefusedProblemIn(shown[0].text);
    dialogs::testing::Install();  // drop answers left unused

    // The batch dialog: the row from a rows file that sets the account and the name.
    const QString rows = FilePath(QStringLiteral("rows.csv"));
    {
        QFile file(rows);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("口座番号3,加入者名\r\n12345678," + kLongName + "\r\n").toUtf8());
    }
    QStringList rowProblems;
    dialogs::testing::PushFileName(rows);
    dialogs::testing::PushModalAction([&](QDialog& dialog) {
        WaitForBatchMarks(dialog);
        const QAbstractItemModel* model = Find<QTableView>(dialog, "RowsTable")->model();
        rowProblems =
            model->data(model->index(0, 0), Qt::ToolTipRole).toString().split(QLatin1Char('\n'));
        dialogs::testing::PushAnswer(true);
        Find<QPushButton>(dialog, "PrintRows")->click();
        return 0;
    });
    Find<QAction>(*window, "Mprintrows")->trigger();
    EXPECT_EQ(rowProblems, kProblems);
    shown = Shown();
    ASSERT_EQ(shown.size(), 3u);  // the rows file, the dialog, and why the row cannot print
    EXPECT_EQ(shown[2].kind, Kind::Error);
    ExpectEveryRefusedProblemIn(shown[2].text);
    dialogs::testing::Install();
    CloseLettingChangesGo(*window);
    ASSERT_EQ(PrinterCalibrationStore(StatePath()).Find(queue).value_or(PrinterCalibration{}),
              (PrinterCalibration{0, 0, {9500, 10000}}));

    // zelvora-cli, on the same slip as a document: render at 95 %, and print on the printer
    // whose 95 % the window kept.
    const QString doc = FilePath(QStringLiteral("doc.tvd"));
    {
        QFile file(doc);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("[TabSheet1]\r\nCheckBox1=1\r\nEkouza1=00120\r\nEkouza2=5\r\n"
                    "Ekouza3=12345678\r\nEkanyucount=1\r\nLine00=#" +
                    kLongName +
                    "#\r\nSEfont5=19\r\n[TabSheet2]\r\nCheckBox2=1\r\nSEkingaku=12345678901\r\n")
                       .toUtf8());
    }
    const QString pdf = FilePath(QStringLiteral("doc.pdf"));
    const struct {
        const char* what;
        QStringList arguments;
        const char* refusal;
    } commands[] = {
        {"render",
         {QStringLiteral("render"), doc, QStringLiteral("-o"), pdf, QStringLiteral("--scale-x"),
          QStringLiteral("95")},
         "数字が枠に収まらない払出書があるため出力しません"},
        {"print",
         {QStringLiteral("print"), doc, QStringLiteral("--printer"), queue,
          QStringLiteral("--state"), StatePath()},
         "数字が枠に収まらない払出書があるため印刷しません"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        const CliResult result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(ProblemsTold(result.err, QStringLiteral("doc.tvd")), kProblems)
            << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.refusal))) << result.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(pdf));

    // Nothing reached the printer: the queue's next job is the first it writes.
    QString clean = doc;
    {
        QFile file(doc);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[TabSheet2]\r\nCheckBox2=1\r\nSEkingaku=1000\r\n");
    }
    const CliResult printed = RunCli({QStringLiteral("print"), clean, QStringLiteral("--printer"),
                                      queue, QStringLiteral("--no-history")});
    EXPECT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_TRUE(PrivateCups::WaitFor(
        [&] { return !QDir(cups.OutputFolder()).entryList({"*.pdf"}).isEmpty(); }, 60000));
    EXPECT_EQ(QDir(cups.OutputFolder()).entryList({"*.pdf"}).size(), 1);
}

}  // namespace
}  // namespace zelvora
