#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>

namespace zelvora::fuzz {

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A file of this process's own in the temporary folder, holding bytes.
inline QString WriteInput(const QByteArray& bytes, const char* name) {
    const QString path = QDir::temp().filePath(
        QStringLiteral("zelvora-fuzz-%1-%2").arg(QCoreApplication::applicationPid()).arg(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::abort();
    }
    return path;
}

// A property that must hold; a failure is a crash the fuzzer reports.
inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace zelvora::fuzz
