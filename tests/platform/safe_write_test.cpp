// The one path every file write takes: a failure at any point keeps the old file byte for byte.
#include "platform/safe_write.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "platform/error.h"
#include "support/file_bytes.h"
#include "support/full_disk.h"

namespace zelvora {
namespace {

QString Reason(const std::function<void()>& write) {
    try {
        write();
    } catch (const Error& error) {
        return error.message();
    }
    return QString();
}

struct FullDiskCase {
    const char* name;
    qint64 free;
    qint64 size;
    qint64 piece;  // how much the writer hands over at a time (as a PDF writer does, in bits)
};

// The three sizes a full disk used to get wrong in different ways: smaller than the write
// buffer (failed only at the flush, which nobody checked), a little more than the space, and
// much more.
TEST(SafeWriteTest, FullDiskKeepsTheOldFileAndSaysWhy) {
    const FullDiskCase cases[] = {
        {"smaller than the write buffer", 4096, 12 * 1024, 12 * 1024},
        {"smaller than the write buffer, in bits", 4096, 12 * 1024, 100},
        {"a little more than is free", 32 * 1024, 36 * 1024, 36 * 1024},
        {"much more than is free", 32 * 1024, 1024 * 1024, 1000},
    };
    for (const FullDiskCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const FullDisk disk(dir.path(), 256 * 1024);
        if (!disk.Mounted()) {
            GTEST_SKIP() << "no tmpfs can be mounted here";
        }
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        const QByteArray old(3000, 'o');
        Put(path, old);
        FillLeaving(dir.path(), c.free);

        const QByteArray content(c.size, 'n');
        const QString message = Reason([&] {
            WriteFileSafely(path, [&](QIODevice& device) {
                for (qint64 at = 0; at < content.size(); at += c.piece) {
                    device.write(content.constData() + at, std::min(c.piece, c.size - at));
                }
                return true;
            });
        });
        const QString prefix =
            QDir::toNativeSeparators(path) + QStringLiteral(" に書き込めません: ");
        EXPECT_TRUE(message.startsWith(prefix)) << message.toStdString();
        EXPECT_GT(message.size(), prefix.size()) << "the system's reason is missing";
        EXPECT_EQ(Bytes(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"filler", "out.pdf"}));
    }
}

TEST(SafeWriteTest, ReplacesOnlyWhenKeptAndLeavesNothingBehind) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    Put(path, "old");
#ifndef _WIN32
    ::chmod(path.toLocal8Bit().constData(), 0640);
#endif

    EXPECT_FALSE(WriteFileSafely(path, [](QIODevice& device) {
        device.write("cancelled");
        return false;
    }));
    EXPECT_EQ(Bytes(path), "old");
    EXPECT_THROW(WriteFileSafely(path,
                                 [](QIODevice& device) -> bool {
                                     device.write("half");
                                     throw Error(QStringLiteral("描けません"));
                                 }),
                 Error);
    EXPECT_EQ(Bytes(path), "old");

    WriteFileSafely(path, QByteArray("new"));
    EXPECT_EQ(Bytes(path), "new");
#ifndef _WIN32  // Windows keeps access lists, not a group's and others' permissions
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::ReadGroup);
#endif
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
}

// A file written without waiting for the disk is replaced as safely as any other: whole or not at
// all, with its permissions, through a link, and nothing left beside it.
TEST(SafeWriteTest, AnUnsyncedWriteReplacesAsSafely) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.svg"));
    const QString link = dir.filePath(QStringLiteral("link.svg"));
    Put(path, "old");
#ifndef _WIN32
    ::chmod(path.toLocal8Bit().constData(), 0640);
    ASSERT_TRUE(QFile::link(path, link));
#endif
    const auto write = [](const QString& to, const QByteArray& bytes, bool keep) {
        return WriteFileSafely(
            to,
            [&](QIODevice& device) {
                device.write(bytes);
                return keep;
            },
            FileSync::Unsynced);
    };

    EXPECT_FALSE(write(path, "cancelled", false));
    EXPECT_EQ(Bytes(path), "old");
    EXPECT_THROW(WriteFileSafely(
                     path,
                     [](QIODevice& device) -> bool {
                         device.write("half");
                         throw Error(QStringLiteral("描けません"));
                     },
                     FileSync::Unsynced),
                 Error);
    EXPECT_EQ(Bytes(path), "old");
#ifdef _WIN32
    // Links need a privilege there, and access lists stand for a group's and others' bits: the
    // old file is written over by its own name.
    EXPECT_TRUE(write(path, "new", true));
    EXPECT_EQ(Bytes(path), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.svg"}));
#else
    EXPECT_TRUE(write(link, "new", true));
    EXPECT_EQ(Bytes(path), "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::ReadGroup);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"a.svg", "link.svg"}));
#endif

    QTemporaryDir full;
    const FullDisk disk(full.path(), 256 * 1024);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    const QString onFull = full.filePath(QStringLiteral("b.svg"));
    Put(onFull, "old");
    FillLeaving(full.path(), 4096);
    const QString message = Reason([&] { write(onFull, QByteArray(64 * 1024, 'n'), true); });
    EXPECT_TRUE(message.startsWith(QDir::toNativeSeparators(onFull) +
                                   QStringLiteral(" に書き込めません: ")))
        << message.toStdString();
    EXPECT_EQ(Bytes(onFull), "old");
    EXPECT_EQ(QDir(full.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"b.svg", "filler"}));
}

// Another program reading the file (another Zelvora reading the state file, a virus scanner) makes
// no write fail: Windows refuses the replace only while the reader holds the file open.
TEST(SafeWriteTest, AFileBeingReadIsReplacedOnceTheReaderLetsGo) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvora.ini"));
    for (const FileSync sync : {FileSync::Synced, FileSync::Unsynced}) {
        SCOPED_TRACE(sync == FileSync::Synced ? "synced" : "unsynced");
        Put(path, "old");
        QFile reader(path);
        ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
        std::thread letGo([&reader] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            reader.close();
        });
        bool written = false;
        const QString message = Reason([&] {
            written = WriteFileSafely(
                path,
                [](QIODevice& device) {
                    device.write("new");
                    return true;
                },
                sync);
        });
        letGo.join();
        EXPECT_TRUE(written) << message.toStdString();
        EXPECT_EQ(Bytes(path), "new");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"zelvora.ini"});
    }
}

// A planted link must not turn a write onto a device or FIFO: only regular files and new paths
// are written. A link to a regular file writes that file and stays a link.
TEST(SafeWriteTest, WritesOnlyRegularFilesAndNewPaths) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs or device files, and links need a privilege";
#else
    QTemporaryDir dir;
    const auto at = [&dir](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    ASSERT_EQ(::mkfifo(at("fifo").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(at("folder")));
    Put(at("real"), "real");
    ASSERT_TRUE(QFile::link(at("fifo"), at("to-fifo")));
    ASSERT_TRUE(QFile::link(at("folder"), at("to-folder")));
    ASSERT_TRUE(QFile::link(at("real"), at("to-real")));
    ASSERT_TRUE(QFile::link(at("nowhere"), at("to-nowhere")));
    const bool device =
        ::geteuid() == 0 &&
        ::mknod(at("null").toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
        QFile::link(at("null"), at("to-null"));

    struct Refused {
        const char* name;
        const char* reason;
    };
    std::vector<Refused> refused = {{"fifo", "通常のファイルではありません"},
                                    {"to-fifo", "通常のファイルではありません"},
                                    {"folder", "通常のファイルではありません"},
                                    {"to-folder", "通常のファイルではありません"},
                                    {"to-nowhere", "リンク先"}};
    if (device) {
        refused.push_back({"to-null", "通常のファイルではありません"});
    }
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        const QString message = Reason([&] { WriteFileSafely(at(r.name), QByteArray("x")); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(r.reason))) << message.toStdString();
    }
    EXPECT_FALSE(QFileInfo(at("fifo")).isFile());
    EXPECT_TRUE(QFileInfo(at("to-fifo")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(at("nowhere")));
    if (device) {
        EXPECT_FALSE(QFileInfo(at("null")).isFile());
    }

    WriteFileSafely(at("to-real"), QByteArray("through the link"));
    EXPECT_TRUE(QFileInfo(at("to-real")).isSymLink());
    EXPECT_EQ(Bytes(at("real")), "through the link");
    WriteFileSafely(at("new"), QByteArray("new"));
    EXPECT_EQ(Bytes(at("new")), "new");
#endif
}

}  // namespace
}  // namespace zelvora
