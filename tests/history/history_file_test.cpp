// The print history in the user's own SQLite file: what only a file can go through.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "history/print_history.h"
#include "platform/error.h"

namespace zelvora {
namespace {

TEST(PrintHistoryFileTest, ADamagedOrUnreachableFileIsReportedNamingIt) {
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.sqlite3"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"damaged", damaged},
        {"in a folder that is not there", dir.filePath(QStringLiteral("missing/history.sqlite3"))},
        {"a folder", dir.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryLocation location;
        location.file = c.path;
        try {
            PrintHistory history(location);
            ADD_FAILURE() << "opened";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(c.path)))
                << error.message().toStdString();
        }
    }
    // Nothing was written over the damaged file.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(8192, 'x'));
}

// A damaged file is no lock to wait for: it is said at once, well within the wait for another
// program's lock (10 s), however it is damaged.
TEST(PrintHistoryFileTest, ADamagedFileIsSaidWithoutWaiting) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.sqlite3"));
    {
        HistoryLocation location;
        location.file = good;
        SlipRecord slip;
        slip.Ename = QStringLiteral("山田");
        PrintHistory(location).Record({{slip, PrintPositions{}, QStringLiteral("out.pdf"), 1}});
    }
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray whole = goodFile.readAll();
    QByteArray noise(64 * 1024, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    }
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"not a database", QByteArray(8192, 'x')},
        {"an SQLite header and then nothing", whole.left(100)},
        {"cut in its first page", whole.left(whole.size() / 2)},
        {"random bytes", noise},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("damaged.sqlite3"));
        QFile::remove(path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        HistoryLocation location;
        location.file = path;
        try {
            PrintHistory history(location);
            history.Search({});
            ADD_FAILURE() << "opened";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().startsWith(
                QStringLiteral("印刷履歴 %1 ").arg(QDir::toNativeSeparators(path))))
                << error.message().toStdString();
        }
    }
}

// Another program's SQLite file named as the history keeps what it is: no table of ours goes in
// and its journal stays as it was. An empty file is taken as a new history.
TEST(PrintHistoryFileTest, AnotherProgramsDatabaseIsRefusedAndAnEmptyFileTaken) {
    QTemporaryDir dir;
    const QString foreign = dir.filePath(QStringLiteral("accounts.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "foreign");
        db.setDatabaseName(foreign);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE accounts (name TEXT)")));
        ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO accounts VALUES ('a')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    HistoryLocation location;
    location.file = foreign;
    try {
        PrintHistory history(location);
        ADD_FAILURE() << "opened";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("印刷履歴 %1 を開けません: Zelvora の印刷履歴ではない、ほかの"
                                 "データベースです（テーブル accounts）。空のファイルか新しい"
                                 "ファイルを指定してください")
                      .arg(QDir::toNativeSeparators(foreign)));
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_FALSE(QFile::exists(foreign + QStringLiteral("-wal")));

    const QString empty = dir.filePath(QStringLiteral("empty.sqlite3"));
    QFile made(empty);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    location.file = empty;
    PrintHistory history(location);
    EXPECT_TRUE(history.Search({}).empty());
}

TEST(PrintHistoryFileTest, ANewUserGetsTheFileInTheDataFolderOnFirstUse) {
    qunsetenv(kHistoryUrlVariable);
    const HistoryLocation location = ResolveHistoryLocation();
    ASSERT_FALSE(QFile::exists(location.file));
    {
        PrintHistory history(location);
        EXPECT_TRUE(history.Search({}).empty());
    }
    EXPECT_TRUE(QFile::exists(location.file));
    QFile::remove(location.file);
}

}  // namespace
}  // namespace zelvora
