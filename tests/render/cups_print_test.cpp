// Prints through the program's print path to a real CUPS queue (a private cupsd with a cups-pdf
// queue) and compares where the ink lands with the program's own PDF output.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "render/app_printer.h"
#include "render/printer_pages.h"
#include "render/slip_renderer.h"
#include "slip/print_positions.h"
#include "support/ink.h"
#include "support/private_cups.h"

namespace zelvora {
namespace {

// Both the queue and the built-in PDF printer draw this one record, so a difference in where the
// ink lands comes from the print path and not from the data.
SlipRecord FilledSlip() {
    SlipRecord slip;
    slip.CheckBox1 = true;
    slip.Ekouza1 = "12345";
    slip.Ekouza2 = "6";
    slip.Ekouza3 = "1234567";
    slip.Ekanyu = {"ゼルボラ商店"};
    slip.CheckBox2 = true;
    slip.SEkingaku = "1000";
    slip.CBfont1 = slip.CBfont2 = "OCRB";
    return slip;
}

// Rasterises page 1 at 50 pixels per inch. pdftoppm appends a page number to the prefix, padded
// according to the page count, so the result is looked up as prefix*.png and the prefix must match
// no other PNG in its folder. A null image comes back when the tool fails, times out or writes
// nothing.
QImage RenderFirstPage(const QString& pdf, const QString& prefix) {
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-r", "50", "-gray", "-f", "1", "-l", "1", "-png", pdf, prefix});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) {
        return {};
    }
    const QStringList pages =
        QFileInfo(prefix).dir().entryList({QFileInfo(prefix).fileName() + "*.png"});
    return pages.isEmpty() ? QImage() : QImage(QFileInfo(prefix).dir().filePath(pages.first()));
}

// Takes the number after the six characters of "Pages:" in pdfinfo's output. Without such a line
// the result is -1, so a PDF that cannot be read yet is told apart from a finished one.
int CountPages(const QString& pdf) {
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {pdf});
    pdfinfo.waitForFinished(30000);
    for (const QString& line :
         QString::fromLocal8Bit(pdfinfo.readAllStandardOutput()).split('\n')) {
        if (line.startsWith("Pages:")) {
            return line.mid(6).trimmed().toInt();
        }
    }
    return -1;
}

TEST(CupsPrinting, ThreeCopiesReachTheQueueAsThreePagesWhereThePdfPutsThem) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    }
    PrivateCups cups;
    const QString queue = PrivateCups::QueueName(QStringLiteral("test"));
    // An empty string means the server is up with its queue; anything else is the reason it is
    // not, and the test is skipped rather than failed.
    if (const QString why = cups.StartWithPdfQueue(queue); !why.isEmpty()) {
        GTEST_SKIP() << "no private CUPS server: " << why.toStdString();
    }
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(queue))
        << QPrinterInfo::availablePrinterNames().join(", ").toStdString();

    const SlipRecord slip = FilledSlip();
    const PrintPositions positions = PrintPositions::Standard();
    AppPrinter printer;
    printer.Select(queue);
    ASSERT_FALSE(printer.IsPdf());
    // The paper has to be chosen before Metrics() is read below, because that one reading places
    // the ink on all three copies.
    printer.printer().setPageSize(QPageSize(QPageSize::A4));
    printer.printer().setDocName(PrintJobTitle(slip));
    const PrinterMetrics metrics = printer.Metrics();
    const PrintOutcome outcome = PrintSlipPages(printer.printer(), 3, [&](Canvas& canvas) {
        DrawSlipData(slip, positions, PrintGeometry(metrics, 0, 0), canvas);
    });
    ASSERT_EQ(outcome.pagesPrinted, 3);

    QString printed;
    ASSERT_TRUE(PrivateCups::WaitFor(
        [&] {
            // The name of the PDF is chosen on the queue's side, so the first one in the output
            // folder is taken. Its mere presence is not enough: the wait goes on until pdfinfo can
            // count its pages.
            const QStringList pdfs = QDir(cups.OutputFolder()).entryList({"*.pdf"});
            if (pdfs.isEmpty()) {
                return false;
            }
            printed = QDir(cups.OutputFolder()).filePath(pdfs.first());
            return CountPages(printed) > 0;
        },
        90000))
        << "no PDF arrived from the queue";
    EXPECT_EQ(CountPages(printed), 3);

    // The same slip through the built-in PDF printer on the same paper.
    QTemporaryDir own;
    AppPrinter pdf;
    pdf.Select(AppPrinter::PdfPrinterName());
    pdf.printer().setPageSize(QPageSize(QPageSize::A4));
    pdf.printer().setOutputFileName(own.filePath("own.pdf"));
    // One copy is enough here, since only the first page of each file is compared.
    PrintSlipPages(pdf.printer(), 1, [&](Canvas& canvas) {
        DrawSlipData(slip, positions, PrintGeometry(pdf.Metrics(), 0, 0), canvas);
    });

    const QRect queued = InkBounds(RenderFirstPage(printed, own.filePath("queued")));
    const QRect expected = InkBounds(RenderFirstPage(own.filePath("own.pdf"), own.filePath("own")));
    // Without these two checks, a pair of pages with no ink could agree with each other and pass.
    ASSERT_TRUE(queued.isValid());
    ASSERT_TRUE(expected.isValid());
    // At 50 pixels per inch, 2 pixels are 1 mm.
    EXPECT_NEAR(queued.left(), expected.left(), 2);
    EXPECT_NEAR(queued.top(), expected.top(), 2);
    EXPECT_NEAR(queued.right(), expected.right(), 2);
    EXPECT_NEAR(queued.bottom(), expected.bottom(), 2);
}

}  // namespace
}  // namespace zelvora
