// The print history in the user's own SQLite file: what only a file can go through.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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
