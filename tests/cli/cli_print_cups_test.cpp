// zelvora-cli print against a private CUPS server: the document's slip or every row, on the
// named or the only printer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "calibration/printer_calibration.h"
#include "render/printer_pages.h"
#include "support/ink.h"
#include "support/private_cups.h"
#include "support/run_cli.h"

namespace zelvora {
namespace {

// RunCli passes the whole environment on: it names the private CUPS server.
using Result = CliResult;

QString Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// The pages of a PDF as small grey images (the queue's PDF keeps no readable text).
QList<QImage> PageImages(const QString& pdf, const QString& prefix) {
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-gray"),
                    QStringLiteral("-png"), pdf, prefix});
    pdftoppm.waitForFinished(60000);
    const QFileInfo info(prefix);
    QList<QImage> images;
    for (const QString& page : info.dir().entryList({info.fileName() + QStringLiteral("*.png")},
                                                    QDir::Files, QDir::Name)) {
        images.append(QImage(info.dir().filePath(page)));
    }
    return images;
}

class CliPrintCups : public testing::Test {
  protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        }
        if (const QString why = cups_.StartWithPdfQueue(queue_); !why.isEmpty()) {
            GTEST_SKIP() << "no private CUPS server: " << why.toStdString();
        }
        ASSERT_TRUE(dir_.isValid());
    }

    // The pages of the queue's job once its file has pages pages; the file is then removed, so
    // that the next job, which may have the same name, is told apart.
    QList<QImage> TakeJob(int pages, QString* fileName = nullptr) {
        QList<QImage> images;
        EXPECT_TRUE(PrivateCups::WaitFor(
            [&] {
                const QStringList pdfs = QDir(cups_.OutputFolder()).entryList({"*.pdf"});
                if (pdfs.size() != 1) {
                    return false;
                }
                if (fileName != nullptr) {
                    *fileName = pdfs.first();
                }
                images = PageImages(QDir(cups_.OutputFolder()).filePath(pdfs.first()),
                                    dir_.filePath(QStringLiteral("job%1-").arg(++jobs_)));
                return images.size() == pages;
            },
            60000))
            << "no job of " << pages << " pages in " << cups_.OutputFolder().toStdString() << ": "
            << QDir(cups_.OutputFolder()).entryList(QDir::Files).join(", ").toStdString();
        for (const QString& pdf : QDir(cups_.OutputFolder()).entryList({"*.pdf"})) {
            QFile::remove(QDir(cups_.OutputFolder()).filePath(pdf));
        }
        return images;
    }

    PrivateCups cups_;
    const QString queue_ = PrivateCups::QueueName(QStringLiteral("cli"));
    QTemporaryDir dir_;
    int jobs_ = 0;
};

TEST_F(CliPrintCups, RowsReachTheQueueAsOneJobInRowOrder) {
    const QString doc = Write(dir_.filePath(QStringLiteral("doc.tvd")),
                              "[TabSheet1]\r\nCheckBox1=1\r\nEkouza1=1\r\n[TabSheet2]\r\n"
                              "CheckBox2=1\r\nSEkingaku=1\r\n");
    const QString rows = Write(dir_.filePath(QStringLiteral("rows.csv")),
                               "加入者名,金額\r\nAlpha,1111111111\r\nBeta,2\r\n");

    const Result unknown =
        RunCli({QStringLiteral("print"), doc, QStringLiteral("--printer"), QStringLiteral("x")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(queue_)) << unknown.err.toStdString();

    // No printer named: the server's only queue.
    const Result printed = RunCli({QStringLiteral("print"), doc, QStringLiteral("--rows"), rows,
                                   QStringLiteral("--copies"), QStringLiteral("2")});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    // The queue's upright paper is narrower than the slip: printed, but not without a word.
    EXPECT_TRUE(printed.err.contains(QStringLiteral("警告: 払出書が用紙")))
        << printed.err.toStdString();
    EXPECT_TRUE(printed.err.contains(QStringLiteral("切れて印刷されません")));

    // One job, titled after the first row's subscriber, of each row once: the queue makes the
    // copies, and counts four sheets.
    QString title;
    const QList<QImage> pages = TakeJob(2, &title);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(title.startsWith(QStringLiteral("Zelvora_Alpha"))) << title.toStdString();
    EXPECT_NE(pages[0], pages[1]);
    EXPECT_TRUE(PrivateCups::WaitFor(
        [&] { return cups_.PageLog().contains(QStringLiteral(" total 4 ")); }, 10000))
        << cups_.PageLog().toStdString();

    // Each row printed is one entry of the print history, naming the printer that made its
    // copies; the job that failed for its unknown printer left none.
    const Result history = RunCli({QStringLiteral("history")});
    const QJsonArray entries = QJsonDocument::fromJson(history.outBytes).array();
    ASSERT_EQ(entries.size(), 2) << history.out.toStdString();
    for (const QJsonValue& entry : entries) {
        EXPECT_EQ(entry[QStringLiteral("output")].toString(), PrinterCopiesOutput(queue_));
        EXPECT_EQ(entry[QStringLiteral("copies")].toInt(), 2);
    }
}

TEST_F(CliPrintCups, TheScaleKeptForThePrinterIsApplied) {
    const QString doc = Write(dir_.filePath(QStringLiteral("doc.tvd")),
                              "[TabSheet2]\r\nCheckBox2=1\r\nSEkingaku=1111111111\r\n");
    // Two state files alike but for the printer that has a 105 % scale across.
    const auto stateWithScaleFor = [&](const QString& printer) {
        const QString path = dir_.filePath(printer + QStringLiteral(".ini"));
        PrinterCalibrationStore store(path);
        store.Set(printer, {0, 0, PrintScale{10500, 10000}});
        store.Save();
        return path;
    };
    QList<QList<QImage>> jobs;
    for (const QString& printer : {QStringLiteral("other"), queue_}) {
        const Result printed =
            RunCli({QStringLiteral("print"), doc, QStringLiteral("--printer"), queue_,
                    QStringLiteral("--state"), stateWithScaleFor(printer)});
        ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
        jobs.append(TakeJob(1));
        ASSERT_EQ(jobs.last().size(), 1);
    }
    const QImage& unscaled = jobs[0][0];
    const QImage& scaled = jobs[1][0];
    // The amount's first digit lies some 88 mm from the form's corner: 5 % moves it 4.4 mm,
    // 5 pixels at 30 ppi.
    EXPECT_GE(InkBounds(scaled).left(), InkBounds(unscaled).left() + 3);
}

TEST_F(CliPrintCups, StrictPrintsNothingTheUprightPaperCutsAndAutoTurnsItToFit) {
    const QString doc = Write(dir_.filePath(QStringLiteral("doc.tvd")),
                              "[TabSheet1]\r\nCheckBox1=1\r\nEkouza3=1\r\n"
                              "[TabSheet2]\r\nCheckBox2=1\r\nSEkingaku=1111111111\r\n");
    // The queue's upright paper is narrower than the slip: with --strict, nothing is printed.
    const Result cut = RunCli({QStringLiteral("print"), doc, QStringLiteral("--strict")});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_TRUE(cut.err.contains(QStringLiteral("警告: 払出書が用紙"))) << cut.err.toStdString();

    // Turned, it fits: printed on paper lying sideways, without a word.
    const Result turned = RunCli({QStringLiteral("print"), doc, QStringLiteral("--orientation"),
                                  QStringLiteral("auto"), QStringLiteral("--strict")});
    ASSERT_EQ(turned.exitCode, 0) << turned.err.toStdString();
    EXPECT_TRUE(turned.err.isEmpty()) << turned.err.toStdString();
    const QList<QImage> pages = TakeJob(1);
    ASSERT_EQ(pages.size(), 1);
    // The queue puts a sideways page onto its upright paper: the amount's row runs down it.
    const QRect ink = InkBounds(pages[0]);
    EXPECT_GT(ink.height(), ink.width()) << ink.width() << "x" << ink.height();
}

}  // namespace
}  // namespace zelvora
