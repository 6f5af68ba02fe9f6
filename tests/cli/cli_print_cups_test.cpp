// zelvora-cli print against a private CUPS server: the document's slip or every row, on the
// named or the only printer.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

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

TEST(CliPrintCups, RowsReachTheQueueAsOneJobInRowOrder) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    }
    PrivateCups cups;
    const QString queue = PrivateCups::QueueName(QStringLiteral("cli"));
    QString why = cups.StartServer();
    if (why.isEmpty()) {
        why = cups.AddPdfQueue(queue);
    }
    if (!why.isEmpty()) {
        GTEST_SKIP() << "no private CUPS server: " << why.toStdString();
    }
    QTemporaryDir dir;
    const QString doc = Write(dir.filePath(QStringLiteral("doc.tvd")),
                              "[TabSheet1]\r\nCheckBox1=1\r\nEkouza1=1\r\n[TabSheet2]\r\n"
                              "CheckBox2=1\r\nSEkingaku=1\r\n");
    const QString rows = Write(dir.filePath(QStringLiteral("rows.csv")),
                               "加入者名,金額\r\nAlpha,1111111111\r\nBeta,2\r\n");

    const Result unknown =
        RunCli({QStringLiteral("print"), doc, QStringLiteral("--printer"), QStringLiteral("x")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(queue)) << unknown.err.toStdString();

    // No printer named: the server's only queue.
    const Result printed = RunCli({QStringLiteral("print"), doc, QStringLiteral("--rows"), rows,
                                   QStringLiteral("--copies"), QStringLiteral("2")});
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();

    // One job, titled after the first row's subscriber, of four pages: each row twice.
    QList<QImage> pages;
    ASSERT_TRUE(PrivateCups::WaitFor(
        [&] {
            const QStringList pdfs = QDir(cups.OutputFolder()).entryList({"*.pdf"});
            if (pdfs.size() != 1) {
                return false;
            }
            EXPECT_TRUE(pdfs.first().startsWith(QStringLiteral("Zelvora_Alpha")))
                << pdfs.first().toStdString();
            pages = PageImages(QDir(cups.OutputFolder()).filePath(pdfs.first()),
                               dir.filePath(QStringLiteral("page")));
            return pages.size() == 4;
        },
        60000))
        << "no job of four pages in " << cups.OutputFolder().toStdString() << ": "
        << QDir(cups.OutputFolder()).entryList(QDir::Files).join(", ").toStdString();
    EXPECT_EQ(pages[0], pages[1]);
    EXPECT_EQ(pages[2], pages[3]);
    EXPECT_NE(pages[0], pages[2]);
}

}  // namespace
}  // namespace zelvora
