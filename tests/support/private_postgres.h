#pragma once

// A PostgreSQL server of our own, from Debian's postgresql package: a cluster made by initdb in
// a temporary folder, listening only on a socket in that folder, started on first use and
// stopped by Stop(). PostgreSQL refuses to run as root, so as root the server runs as nobody,
// which owns the folder.
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace zelvora {

class PrivatePostgres {
  public:
    // The one server of this test program, started on the first call. Empty when it runs,
    // otherwise why it cannot (for GTEST_SKIP).
    static QString Start();
    // Stops the server, if it was started.
    static void Stop();

    // A new, empty database on the server, as a URL for ZELVORA_HISTORY_URL; throws
    // std::runtime_error when it cannot be made.
    static QString NewDatabaseUrl();

  private:
    static PrivatePostgres& Instance();
    QString StartServer();
    QString RunAsServerUser(const QString& program, const QStringList& arguments,
                            int timeoutMs) const;

    std::unique_ptr<QTemporaryDir> dir_;
    QString bin_;
    QString socketDir_;
    QString dataDir_;
    int port_ = 0;
    bool started_ = false;
    QString failure_;
    bool tried_ = false;
    int databases_ = 0;
};

}  // namespace zelvora
