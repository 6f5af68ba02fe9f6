/*
 * Runs one throwaway PostgreSQL server for the whole test program and hands out a fresh database
 * on it for each request. Start must come first: it makes the cluster and starts it through
 * RunAsServerUser, and the folder, port and outcome stay in the single Instance that the static
 * methods share. NewDatabaseUrl then connects over the socket as superuser and throws while no
 * server runs. A googletest environment registered here calls Stop after the last test, which
 * shuts the server down and deletes its folder.
 */
#include "support/private_postgres.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

namespace zelvora {

namespace {

constexpr char kSuperuser[] = "zelvora";

#ifndef _WIN32
// Debian keeps each major version's programs in /usr/lib/postgresql/<version>/bin; the newest
// one is taken.
QString ServerPrograms() {
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Versions are compared as numbers, since as text "9" would rank above "15". A folder name
    // that is not a number counts as 0 and goes last.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : versions) {
        const QString bin = root.filePath(version + QStringLiteral("/bin"));
        // Both programs are required, so a version folder holding only client tools is passed over
        // for the next older one.
        if (QFile::exists(bin + QStringLiteral("/initdb")) &&
            QFile::exists(bin + QStringLiteral("/pg_ctl"))) {
            return bin;
        }
    }
    return {};
}
#endif

// Stops the server once every test of the program has run, while Qt is still there.
class StopPrivatePostgres : public testing::Environment {
  public:
    void TearDown() override { PrivatePostgres::Stop(); }
};

// The variable exists for its initializer, which registers the environment before main runs.
// googletest takes ownership of the object, so it must not be deleted here.
[[maybe_unused]] testing::Environment* const kStopPrivatePostgres =
    testing::AddGlobalTestEnvironment(new StopPrivatePostgres);

}  // namespace

PrivatePostgres& PrivatePostgres::Instance() {
    static PrivatePostgres server;
    return server;
}

QString PrivatePostgres::Start() {
    PrivatePostgres& server = Instance();
    if (!server.tried_) {
        // Set whatever the outcome, so a failed start is not repeated: later calls return the same
        // reason at once instead of waiting for initdb again.
        server.tried_ = true;
        server.failure_ = server.StartServer();
        server.started_ = server.failure_.isEmpty();
    }
    return server.failure_;
}

// Runs a program to its end and returns an empty string on success, otherwise a message with its
// output. dir_ must exist already, as it is the working directory.
QString PrivatePostgres::RunAsServerUser(const QString& program, const QStringList& arguments,
                                         int timeoutMs) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps the programs' messages untranslated, whatever language the test has set.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.remove(QStringLiteral("PGDATA"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(dir_->path());
#ifdef _WIN32
    process.start(program, arguments);
#else
    // Root can switch to nobody without a password. The "--" ends runuser's own options, so that
    // "-D" and the like reach the program.
    if (geteuid() == 0) {
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                  QStringLiteral("--"), program} +
                          arguments);
    } else {
        process.start(program, arguments);
    }
#endif
    // Also false when the program could not be started at all, so that case is reported here too.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        return QFileInfo(program).fileName() + QStringLiteral(" did not finish: ") +
               process.errorString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return QFileInfo(program).fileName() + QStringLiteral(" failed: ") +
               QString::fromLocal8Bit(process.readAll());
    }
    return {};
}

QString PrivatePostgres::StartServer() {
#ifdef _WIN32
    return QStringLiteral("the private PostgreSQL server is started on Linux only");
#else
    bin_ = ServerPrograms();
    if (bin_.isEmpty()) {
        return QStringLiteral(
            "PostgreSQL's initdb and pg_ctl are not installed "
            "(/usr/lib/postgresql/*/bin; Debian package postgresql)");
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        return QStringLiteral("Qt's PostgreSQL driver is not installed (libqt6sql6-psql)");
    }
    // The path is kept short because the socket's full name must fit the limit of about 100 bytes
    // for Unix sockets.
    dir_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/zelvora-pg-XXXXXX"));
    if (!dir_->isValid()) {
        return QStringLiteral("cannot make a temporary folder for the server");
    }
    // A temporary folder is open to its owner only, so this has to precede initdb, which as nobody
    // could not enter it otherwise.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr || chown(QFile::encodeName(dir_->path()).constData(), nobody->pw_uid,
                                       nobody->pw_gid) != 0) {
            return QStringLiteral("cannot give the server's folder to the user nobody");
        }
    }
    dataDir_ = dir_->filePath(QStringLiteral("data"));
    socketDir_ = dir_->path();
    // No TCP: the socket's name holds the port, and the socket lives in our own folder.
    port_ = 40000 + static_cast<int>(QCoreApplication::applicationPid() % 20000);
    QString failure = RunAsServerUser(
        bin_ + QStringLiteral("/initdb"),
        {QStringLiteral("-D"), dataDir_, QStringLiteral("-U"), QLatin1String(kSuperuser),
         QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
         QStringLiteral("--no-locale"), QStringLiteral("--no-sync")},
        120000);
    if (!failure.isEmpty()) {
        return failure;
    }
    // pg_ctl waits up to 60 seconds for the server to accept connections. The outer limit of 90
    // seconds is longer, so pg_ctl can report its own timeout before it is killed.
    failure = RunAsServerUser(
        bin_ + QStringLiteral("/pg_ctl"),
        {QStringLiteral("-D"), dataDir_, QStringLiteral("-l"), dir_->filePath("server.log"),
         QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("-o"),
         QStringLiteral("-k %1 -p %2 -c listen_addresses='' -c fsync=off")
             .arg(socketDir_)
             .arg(port_),
         QStringLiteral("start")},
        90000);
    if (!failure.isEmpty()) {
        // The server's own reason for not starting goes to this log, not to pg_ctl's output.
        QFile log(dir_->filePath("server.log"));
        if (log.open(QIODevice::ReadOnly)) {
            failure += QStringLiteral("\n") + QString::fromLocal8Bit(log.readAll());
        }
        return failure;
    }
    return {};
#endif
}

void PrivatePostgres::Stop() {
    PrivatePostgres& server = Instance();
    if (!server.started_) {
        return;
    }
    // From here a second Stop does nothing and NewDatabaseUrl throws.
    server.started_ = false;
    // The fast mode ends open sessions instead of waiting for clients to leave, and "-w" returns
    // only after shutdown, so the folder is not deleted under a running server.
    server.RunAsServerUser(server.bin_ + QStringLiteral("/pg_ctl"),
                           {QStringLiteral("-D"), server.dataDir_, QStringLiteral("-m"),
                            QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")},
                           60000);
    server.dir_.reset();
}

QString PrivatePostgres::NewDatabaseUrl() {
    PrivatePostgres& server = Instance();
    if (!server.started_) {
        throw std::runtime_error("the private PostgreSQL server is not running");
    }
    // The number only grows, so names do not repeat on this server: zelvora_test_1, then
    // zelvora_test_2. A failed attempt uses up its number.
    const QString name = QStringLiteral("zelvora_test_%1").arg(++server.databases_);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"),
                                                    QStringLiteral("private-postgres-admin"));
        // A host that starts with a slash is taken as the socket's folder. The port completes the
        // file name: process id 123456 gives 40000 + 3456, so the socket is .s.PGSQL.43456.
        db.setHostName(server.socketDir_);
        db.setPort(server.port_);
        db.setUserName(QLatin1String(kSuperuser));
        db.setDatabaseName(QStringLiteral("postgres"));
        QString error;
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery query(db);
            // CREATE DATABASE takes no bound values, so the name is put into the text. It needs no
            // quoting, being lower-case letters, underscores and digits.
            if (!query.exec(QStringLiteral("CREATE DATABASE %1").arg(name))) {
                error = query.lastError().text();
            }
        }
        db.close();
        if (!error.isEmpty()) {
            // Drops this handle first, because Qt requires that no QSqlDatabase still refers to a
            // connection being removed. On success the end of the block does the same.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("private-postgres-admin"));
            throw std::runtime_error("cannot create a database: " + error.toStdString());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("private-postgres-admin"));
    // The folder goes into the host parameter, as its slashes cannot stand in the host's usual
    // place after the "@".
    return QStringLiteral("postgresql://%1@/%2?host=%3&port=%4")
        .arg(QLatin1String(kSuperuser), name, server.socketDir_)
        .arg(server.port_);
}

}  // namespace zelvora
