// The paper preview and `zelvora-cli printers` against a private CUPS server with an A4 queue and
// a Letter queue: each names the paper its queue is set to.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>

#include "preview/paper_preview_window.h"
#include "render/app_printer.h"
#include "support/private_cups.h"
#include "support/qt_print.h"

namespace zelvora {
namespace {

// Returns the text of the named label. A missing label gives a text with its name in it, so the
// comparison fails and says which one was not found, instead of reading through a null pointer.
QString Panel(const QWidget& window, const char* name) {
    const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr ? label->text() : QStringLiteral("(no %1)").arg(name);
}

TEST(PaperPreviewOnCups, StatusBarAndPrinterListNameThePaperOfEachQueue) {
    PrivateCups cups;
    const QString a4 = PrivateCups::QueueName(QStringLiteral("a4"));
    const QString letter = PrivateCups::QueueName(QStringLiteral("letter"));
    // An empty text means success. Each step runs only while why is empty, so the first failure is
    // kept and becomes the reason for skipping the test.
    QString why = cups.StartServer();
    if (why.isEmpty()) {
        why = cups.AddQueue(a4, kCupsPdfPpd, {QStringLiteral("PageSize=A4")});
    }
    if (why.isEmpty()) {
        why = cups.AddQueue(letter, kCupsPdfPpd, {QStringLiteral("PageSize=Letter")});
    }
    if (!why.isEmpty()) {
        GTEST_SKIP() << "no private CUPS server: " << why.toStdString();
    }
    // Qt must see the private server's queue before anything is selected; otherwise the later
    // checks would fail without showing the cause.
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(letter))
        << QPrinterInfo::availablePrinterNames().join(", ").toStdString();

    // The host's callbacks hold references to printer, letter and errors, so these are declared
    // before the window and outlive it.
    AppPrinter printer;
    printer.Select(a4);
    PaperPreviewHost host;
    // The printer is asked at each call, so selecting another queue changes what the window is
    // told without a new host.
    host.printer = [&printer]() -> std::optional<PrinterMetrics> { return printer.Metrics(); };
    host.printerName = [&printer] { return printer.SelectedName(); };
    host.geometry = [](const PrinterMetrics& metrics) { return PrintGeometry(metrics, 0, 0); };
    // Draws nothing, since only the paper matters here. The recording still counts as one page, as
    // the check of PageCount below shows.
    host.drawSlip = [](const PrintGeometry&, Canvas&) {};
    // The user picks the Letter queue in the printer setup.
    host.setupPrinter = [&printer, &letter] { printer.Select(letter); };
    QStringList errors;
    host.showError = [&errors](const QString& text) { errors.append(text); };

    PaperPreviewWindow window(host);
    window.ShowPrinterName();
    EXPECT_EQ(Panel(window, "StatusBar1Panel0"), QStringLiteral("A4 210x297"));
    EXPECT_EQ(Panel(window, "StatusBar1Panel1"), QString()) << "the name says the size";
    // The click runs the setup callback and updates the window before it returns, so the new name
    // and paper can be checked at once.
    window.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("Button2"))->text(), letter);
    EXPECT_EQ(Panel(window, "StatusBar1Panel0"), QStringLiteral("ﾚﾀｰ 216x279"));
    // Still empty, because the Letter sheet is upright and measures what its name says, 216x279.
    EXPECT_EQ(Panel(window, "StatusBar1Panel1"), QString());
    EXPECT_EQ(window.Preview().PageCount(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();

    // The command line, on the same server (the environment names it).
    QProcess cli;
    cli.start(QStringLiteral(ZELVORA_CLI_PATH), {QStringLiteral("printers")});
    // Waits up to two minutes for the program to end; its exit code and output are complete only
    // after that.
    ASSERT_TRUE(cli.waitForFinished(120000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QJsonArray printers = QJsonDocument::fromJson(cli.readAllStandardOutput()).array();
    // Looked up by name, because the order of the queues is not part of the check. Only the PDF
    // printer has a fixed place, the last.
    QMap<QString, QJsonObject> byName;
    for (const QJsonValue& entry : printers) {
        byName.insert(entry[QStringLiteral("name")].toString(), entry.toObject());
    }
    ASSERT_TRUE(byName.contains(a4) && byName.contains(letter))
        << QJsonDocument(printers).toJson().toStdString();
    EXPECT_EQ(byName[a4][QStringLiteral("paper")].toString(), QStringLiteral("A4 210x297"));
    EXPECT_EQ(byName[letter][QStringLiteral("paper")].toString(), QStringLiteral("ﾚﾀｰ 216x279"));
    EXPECT_EQ(byName[letter][QStringLiteral("size")].toString(), QStringLiteral("216x279"));
    EXPECT_EQ(printers.last()[QStringLiteral("name")].toString(), AppPrinter::PdfPrinterName());
    // This paper has no name, so the field holds the bare size.
    EXPECT_EQ(printers.last()[QStringLiteral("paper")].toString(), QStringLiteral("241x139"));
    // Exactly one entry of the whole list, the PDF printer included, may be marked as the default.
    int defaults = 0;
    for (const QJsonValue& entry : printers) {
        defaults += entry[QStringLiteral("default")].toBool() ? 1 : 0;
    }
    EXPECT_EQ(defaults, 1);
}

}  // namespace
}  // namespace zelvora
