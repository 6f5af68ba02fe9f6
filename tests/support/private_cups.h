#pragma once

// A cupsd of our own on a socket in a temporary folder, for tests that print or list printers
// through the real CUPS client library. Set up before anything asks for printers: the client
// library reads the server's address once.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace zelvora {

// The generic PDF printer description that cups-pdf installs; it offers A4 and Letter among
// others.
inline const QString kCupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");

class PrivateCups {
  public:
    // Starts the server; an empty answer means it runs, otherwise why it cannot.
    QString StartServer() {
        for (const QString& tool : {QStringLiteral("cupsd"), QStringLiteral("lpadmin")}) {
            if (QStandardPaths::findExecutable(tool, {"/usr/sbin", "/usr/bin"}).isEmpty()) {
                return tool + " is not installed";
            }
        }
        if (!QFile::exists(kCupsPdfPpd) || !QFile::exists("/usr/lib/cups/backend/cups-pdf")) {
            return "cups-pdf is not installed";
        }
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
                          "/log/page_log\nSystemGroup root\n");
        if (!written) {
            return "cannot write the CUPS configuration into " + root;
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
        return {};
    }

    // Adds a queue that writes PDF files into OutputFolder() through cups-pdf. cups-pdf reads
    // its per-queue settings from the system's CUPS folder, so this needs to be able to write
    // there (root, as on CI); the file goes again with the server.
    QString AddPdfQueue(const QString& name) {
        const QString config = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(name);
        const QByteArray r = dir_.path().toLocal8Bit();
        if (!WriteFile(config, "Out " + r + "/out\nAnonDirName " + r + "/out\nGSTmp " + r +
                                   "/tmp\nLog " + r + "/log\nGrp root\n")) {
            return "cannot write the CUPS configuration (needs root): " + config;
        }
        queueConfigs_.append(config);
        return AddQueue(name, kCupsPdfPpd);
    }

    // Adds a queue described by ppd, with printer options such as "PageSize=Letter" as its
    // defaults; nothing printed on it is kept apart from cups-pdf's queues.
    QString AddQueue(const QString& name, const QString& ppd, const QStringList& options = {}) {
        QStringList arguments = {"-h", socket_, "-p", name, "-E", "-v", "cups-pdf:/" + name,
                                 "-P", ppd};
        for (const QString& option : options) {
            arguments << "-o" << option;
        }
        QProcess lpadmin;
        lpadmin.start(QStandardPaths::findExecutable("lpadmin", {"/usr/sbin"}), arguments);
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
        for (const QString& config : queueConfigs_) {
            QFile::remove(config);
        }
    }

    // Starts the server with one PDF queue called name; an empty answer means both are there,
    // otherwise why they cannot be.
    QString StartWithPdfQueue(const QString& name) {
        const QString why = StartServer();
        return why.isEmpty() ? AddPdfQueue(name) : why;
    }

    // A queue name of this test run, so that runs side by side do not meet.
    static QString QueueName(const QString& stem) {
        return QStringLiteral("zelvora-%1-%2").arg(stem).arg(QCoreApplication::applicationPid());
    }
    QString OutputFolder() const { return dir_.filePath("out"); }
    // What the server logged of the pages it printed, one line a page or a job.
    QString PageLog() const {
        QFile file(dir_.filePath("log/page_log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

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
    static bool WriteFile(const QString& path, const QByteArray& content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

    QTemporaryDir dir_{QStringLiteral("/tmp/zelvora-cups-XXXXXX")};
    QProcess cupsd_;
    QString socket_;
    QStringList queueConfigs_;
};

}  // namespace zelvora
