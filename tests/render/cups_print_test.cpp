// Prints through the program's print path to a real CUPS queue (a private cupsd with a cups-pdf
// queue) and compares where the ink lands with the program's own PDF output.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "render/app_printer.h"
#include "render/print_job.h"
#include "render/slip_renderer.h"
#include "slip/print_positions.h"
#include "support/ink.h"

namespace zelvora {
namespace {

const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");

bool WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A cupsd of our own on a socket in a temporary folder, with one cups-pdf queue writing into
// that folder. cups-pdf reads its per-queue settings from the system's CUPS folder, so the test
// needs to be able to write there (root, as on CI) and removes that file again.
class PrivateCups {
  public:
    QString Start() {
        for (const QString& tool : {QStringLiteral("cupsd"), QStringLiteral("lpadmin")}) {
            if (QStandardPaths::findExecutable(tool, {"/usr/sbin", "/usr/bin"}).isEmpty()) {
                return tool + " is not installed";
            }
        }
        if (!QFile::exists(kPpd) || !QFile::exists("/usr/lib/cups/backend/cups-pdf")) {
            return "cups-pdf is not installed";
        }
        queue_ = QStringLiteral("zelvora-test-%1").arg(QCoreApplication::applicationPid());
        queueConfig_ = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue_);
        const QString root = dir_.path();
        QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                        QFileDevice::ExeGroup);
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "out"}) {
            QDir(root).mkdir(sub);
        }
        QFile::setPermissions(root + "/out", QFileDevice::Permissions(0x7777));
        QFile::setPermissions(root + "/tmp", QFileDevice::Permissions(0x7777));
        socket_ = root + "/cups.sock";
        const QByteArray r = root.toLocal8Bit();
        const bool written =
            WriteFile(root + "/cupsd.conf", "Listen " + socket_.toLocal8Bit() +
                                                "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                                "<Location />\nOrder allow,deny\nAllow all\n"
                                                "</Location>\n<Policy default>\n<Limit All>\n"
                                                "Order deny,allow\n</Limit>\n</Policy>\n") &&
            WriteFile(root + "/cups-files.conf",
                      "ServerRoot " + r + "\nRequestRoot " + r + "/spool\nCacheDir " + r +
                          "/cache\nStateDir " + r + "/state\nTempDir " + r + "/tmp\nErrorLog " + r +
                          "/log/error_log\nAccessLog " + r + "/log/access_log\nPageLog " + r +
                          "/log/page_log\nSystemGroup root\n") &&
            WriteFile(queueConfig_, "Out " + r + "/out\nAnonDirName " + r + "/out\nGSTmp " + r +
                                        "/tmp\nLog " + r + "/log\nGrp root\n");
        if (!written) {
            return "cannot write the CUPS configuration (needs root): " + queueConfig_;
        }
        cupsd_.setProgram(QStandardPaths::findExecutable("cupsd", {"/usr/sbin"}));
        cupsd_.setArguments({"-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.start();
        if (!cupsd_.waitForStarted(5000)) {
            return "cupsd cannot run here: " + cupsd_.errorString();
        }
        if (!WaitFor([this] { return QFile::exists(socket_); }, 10000)) {
            return "cupsd did not open its socket: " + QString::fromLocal8Bit(cupsd_.readAll());
        }
        qputenv("CUPS_SERVER", socket_.toLocal8Bit());
        QProcess lpadmin;
        lpadmin.start(QStandardPaths::findExecutable("lpadmin", {"/usr/sbin"}),
                      {"-h", socket_, "-p", queue_, "-E", "-v", "cups-pdf:/" + queue_, "-P", kPpd});
        if (!lpadmin.waitForFinished(20000) || lpadmin.exitCode() != 0) {
            return "lpadmin failed: " + QString::fromLocal8Bit(lpadmin.readAllStandardError());
        }
        return {};
    }

    ~PrivateCups() {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();  // by its process id, through QProcess
            if (!cupsd_.waitForFinished(5000)) {
                cupsd_.kill();
                cupsd_.waitForFinished(2000);
            }
        }
        if (!queueConfig_.isEmpty()) {
            QFile::remove(queueConfig_);
        }
    }

    const QString& queue() const { return queue_; }
    QString OutputFolder() const { return dir_.filePath("out"); }

    template <typename Condition>
    static bool WaitFor(Condition condition, int milliseconds) {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > milliseconds) {
                return false;
            }
            QThread::msleep(100);
        }
        return true;
    }

  private:
    QTemporaryDir dir_{QStringLiteral("/tmp/zelvora-cups-XXXXXX")};
    QProcess cupsd_;
    QString socket_;
    QString queue_;
    QString queueConfig_;
};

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
    if (const QString why = cups.Start(); !why.isEmpty()) {
        GTEST_SKIP() << "no private CUPS server: " << why.toStdString();
    }
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(cups.queue()))
        << QPrinterInfo::availablePrinterNames().join(", ").toStdString();

    const SlipRecord slip = FilledSlip();
    const PrintPositions positions = PrintPositions::Standard();
    AppPrinter printer;
    printer.Select(cups.queue());
    ASSERT_FALSE(printer.IsPdf());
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
    PrintSlipPages(pdf.printer(), 1, [&](Canvas& canvas) {
        DrawSlipData(slip, positions, PrintGeometry(pdf.Metrics(), 0, 0), canvas);
    });

    const QRect queued = InkBounds(RenderFirstPage(printed, own.filePath("queued")));
    const QRect expected = InkBounds(RenderFirstPage(own.filePath("own.pdf"), own.filePath("own")));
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
