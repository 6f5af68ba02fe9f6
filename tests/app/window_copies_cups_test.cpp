// The window's copies on a printer that makes copies (a queue of a private CUPS server): the slip
// is sent once with the number of copies asked of the printer, and the history says so.
#include <QAction>
#include <QDir>
#include <QProcess>

#include "app/main_window_fixture.h"
#include "app/queue_window.h"
#include "history/print_history.h"
#include "render/app_printer.h"
#include "render/printer_pages.h"
#include "support/private_cups.h"

namespace zelvora {
namespace {

// The pages of a PDF as pdfinfo tells them; -1 when it cannot.
int PagesOf(const QString& pdf) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    pdfinfo.waitForFinished(30000);
    for (const QString& line :
         QString::fromLocal8Bit(pdfinfo.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Pages:"))) {
            return line.mid(6).trimmed().toInt();
        }
    }
    return -1;
}

TEST_F(MainWindowTest, TheWindowsCopiesAreAskedOfThePrinterAndTheHistorySaysSo) {
    // Before anything asks for printers: the CUPS client reads the server's address once.
    PrivateCups cups;
    const QString queue = PrivateCups::QueueName(QStringLiteral("copies"));
    if (const QString why = cups.StartWithPdfQueue(queue); !why.isEmpty()) {
        GTEST_SKIP() << "no private CUPS server: " << why.toStdString();
    }
    auto window = Start();
    ASSERT_TRUE(PrintOnQueue(*window, queue));
    SlipRecord slip = window->CurrentSlip();
    slip.CheckBox1 = true;
    slip.Ekouza1 = QStringLiteral("00120");
    slip.Ekouza2 = QStringLiteral("5");
    slip.Ekouza3 = QStringLiteral("7654321");
    slip.CheckBox2 = true;
    slip.SEkingaku = QStringLiteral("3000");
    window->ApplySlip(slip);
    Shown();

    dialogs::testing::PushText(QStringLiteral("3"));
    Find<QAction>(*window, "Printall")->trigger();
    Shown();
    dialogs::testing::Install();  // drop answers left unused

    QString printed;
    ASSERT_TRUE(PrivateCups::WaitFor(
        [&] {
            const QStringList pdfs = QDir(cups.OutputFolder()).entryList({"*.pdf"});
            printed = pdfs.isEmpty() ? QString() : QDir(cups.OutputFolder()).filePath(pdfs[0]);
            return !printed.isEmpty() && PagesOf(printed) > 0;
        },
        60000))
        << "no job reached the queue";
    EXPECT_EQ(PagesOf(printed), 1);  // the slip once
    EXPECT_TRUE(PrivateCups::WaitFor(
        [&] { return cups.PageLog().contains(QStringLiteral(" total 3 ")); }, 10000))
        << cups.PageLog().toStdString();

    const std::vector<HistoryEntry> entries = PrintHistory(ResolveHistoryLocation()).Search({});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].status, QStringLiteral("printed"));
    EXPECT_EQ(entries[0].copies, 3);
    EXPECT_EQ(entries[0].output, PrinterCopiesOutput(queue));
}

}  // namespace
}  // namespace zelvora
