#pragma once

// A private CUPS server for print tests: its own cupsd on a socket in a temporary folder, with
// one cups-pdf queue writing into that folder.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace zelvora {

inline const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");

inline bool WriteCupsFile(const QString& path, const QByteArray& content) {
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
            WriteCupsFile(root + "/cupsd.conf",
                          "Listen " + socket_.toLocal8Bit() +
                              "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                              "<Location />\nOrder allow,deny\nAllow all\n"
                              "</Location>\n<Policy default>\n<Limit All>\n"
                              "Order deny,allow\n</Limit>\n</Policy>\n") &&
            WriteCupsFile(root + "/cups-files.conf",
                          "ServerRoot " + r + "\nRequestRoot " + r + "/spool\nCacheDir " + r +
                              "/cache\nStateDir " + r + "/state\nTempDir " + r + "/tmp\nErrorLog " +
                              r + "/log/error_log\nAccessLog " + r + "/log/access_log\nPageLog " +
                              r + "/log/page_log\nSystemGroup root\n") &&
            WriteCupsFile(queueConfig_, "Out " + r + "/out\nAnonDirName " + r + "/out\nGSTmp " + r +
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

}  // namespace zelvora
