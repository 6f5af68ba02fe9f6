#pragma once

// Files as tests set them up and read them back, byte for byte.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <QStorageInfo>
#else
#include <sys/statvfs.h>
#endif

#include <QByteArray>
#include <QFile>
#include <QString>

namespace zelvora {

// The file's bytes; empty when it cannot be read.
inline QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Leaves about `free` bytes free on the file system that holds folder (a FullDisk), with a file
// named "filler".
inline void FillLeaving(const QString& folder, qint64 free) {
#ifdef _WIN32
    const qint64 available = QStorageInfo(folder).bytesAvailable();
    ASSERT_GE(available, 0);
#else
    struct statvfs disk {};
    ASSERT_EQ(::statvfs(folder.toLocal8Bit().constData(), &disk), 0);
    const qint64 available = static_cast<qint64>(disk.f_bavail) * disk.f_frsize;
#endif
    if (available > free) {
        Put(folder + QStringLiteral("/filler"), QByteArray(available - free, 'f'));
    }
}

}  // namespace zelvora
