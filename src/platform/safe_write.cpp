#include "platform/safe_write.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>
#include <filesystem>
#include <system_error>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "platform/error.h"

namespace zelvora {

namespace {

constexpr qsizetype kBufferBytes = 64 * 1024;

// Collects what a writer hands over and passes it on to the temporary file in large pieces,
// checking that every byte arrived. Writers such as QPdfWriter and QImage::save ignore the
// results of their writes, so the first failure is kept here and decides the outcome.
class CheckedOutput : public QIODevice {
  public:
    explicit CheckedOutput(QFileDevice& file) : file_(file) {
        buffer_.reserve(kBufferBytes);
        QIODevice::open(QIODevice::WriteOnly);
    }

    const QString& failure() const { return failure_; }

    // Passes on what is still buffered; false once anything failed.
    bool Drain() {
        if (failure_.isEmpty() && !buffer_.isEmpty()) {
            Pass(buffer_.constData(), buffer_.size());
            buffer_.clear();
        }
        return failure_.isEmpty();
    }

  protected:
    qint64 readData(char* /*data*/, qint64 /*maxSize*/) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override {
        if (!failure_.isEmpty()) {
            return -1;
        }
        if (buffer_.size() + size > kBufferBytes && !Drain()) {
            return -1;
        }
        if (size >= kBufferBytes) {
            Pass(data, size);
        } else {
            buffer_.append(data, static_cast<qsizetype>(size));
        }
        return failure_.isEmpty() ? size : -1;
    }

  private:
    // A short write leaves the reason unsaid; writing the rest again makes the system say it.
    void Pass(const char* data, qint64 size) {
        while (size > 0) {
            const qint64 written = file_.write(data, size);
            if (written <= 0) {
                failure_ = file_.errorString();
                if (failure_.isEmpty()) {
                    failure_ = QStringLiteral("書き込みが途中で止まりました");
                }
                // A writer that checks its writes (QImage's PNG writer) can then tell why.
                setErrorString(failure_);
                return;
            }
            data += written;
            size -= written;
        }
    }

    QFileDevice& file_;
    QByteArray buffer_;
    QString failure_;
};

#ifdef Q_OS_WIN
// Windows refuses to replace a file that another program has open, if only to read it (another
// Zelvora reading the state file, a virus scanner): the refusal lasts as long as that read.
constexpr int kReplaceRetryMilliseconds = 3000;

// QTemporaryFile gives no handle to flush through; a second handle flushes the same file.
QString SyncToDisk(const QString& file) {
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(file.utf16()), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return qt_error_string();
    }
    const bool flushed = FlushFileBuffers(handle);
    const QString reason = flushed ? QString() : qt_error_string();
    CloseHandle(handle);
    return reason;
}
#endif

void Replace(const QString& path, const QString& temporary, const QString& target) {
    const std::filesystem::path from(temporary.toStdU16String());
    const std::filesystem::path to(target.toStdU16String());
    std::error_code failed;
    std::filesystem::rename(from, to, failed);
#ifdef Q_OS_WIN
    const QDeadlineTimer deadline(kReplaceRetryMilliseconds);
    while (failed && !deadline.hasExpired()) {
        QThread::msleep(20);
        failed.clear();
        std::filesystem::rename(from, to, failed);
    }
#endif
    if (failed) {
        QFile::remove(temporary);
        throw WriteError(path, QString::fromLocal8Bit(failed.message()));
    }
}

// As QSaveFile does, a temporary file beside path renamed over it once complete, but with the
// replace tried again while Windows refuses it, and (Unsynced) without waiting for the disk.
bool WriteThroughTemporary(const QString& path, const std::function<bool(QIODevice&)>& produce,
                           FileSync sync) {
    // A link to a file writes the file, and stays a link; the file keeps its permissions.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
    QString temporary;
    {
        QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
        if (!file.open()) {
            throw WriteError(path, file.errorString());
        }
        file.setPermissions(info.exists() ? QFile::permissions(target)
                                          : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther);
        CheckedOutput output(file);
        if (!produce(output)) {
            return false;  // the temporary file goes with file
        }
        if (!output.Drain() || !file.flush()) {
            throw WriteError(path,
                             output.failure().isEmpty() ? file.errorString() : output.failure());
        }
        // QTemporaryFile's close() keeps its handle for a later open, and Windows renames no
        // file that is still open: only its end lets go of the handle.
        temporary = file.fileName();
        file.setAutoRemove(false);
    }
#ifdef Q_OS_WIN
    if (sync == FileSync::Synced) {
        if (const QString reason = SyncToDisk(temporary); !reason.isEmpty()) {
            QFile::remove(temporary);
            throw WriteError(path, reason);
        }
    }
#else
    Q_UNUSED(sync);  // only Unsynced writes come here
#endif
    Replace(path, temporary, target);
    return true;
}

}  // namespace

void RequireWritableFilePath(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists()) {
        throw WriteError(
            path, QStringLiteral("リンク先 %1 がありません").arg(ShownPath(info.symLinkTarget())));
    }
    if (info.exists() && !info.isFile()) {
        throw WriteError(path, QStringLiteral("通常のファイルではありません"));
    }
}

bool WriteFileSafely(const QString& path, const std::function<bool(QIODevice&)>& produce) {
    return WriteFileSafely(path, produce, FileSync::Synced);
}

bool WriteFileSafely(const QString& path, const std::function<bool(QIODevice&)>& produce,
                     FileSync sync) {
    RequireWritableFilePath(path);
    PrepareFolderFor(path);
#ifdef Q_OS_WIN
    // QSaveFile gives the content up when Windows refuses the replace.
    return WriteThroughTemporary(path, produce, sync);
#else
    if (sync == FileSync::Unsynced) {
        return WriteThroughTemporary(path, produce, sync);
    }
    QSaveFile file(path);
    // Unbuffered, so that every failing write reaches CheckedOutput at once, with its reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw WriteError(path, file.errorString());
    }
    CheckedOutput output(file);
    if (!produce(output)) {
        file.cancelWriting();
        return false;
    }
    if (!output.Drain()) {
        file.cancelWriting();
        throw WriteError(path, output.failure());
    }
    if (!file.commit()) {
        throw WriteError(path, file.errorString());
    }
    return true;
#endif
}

void WriteFileSafely(const QString& path, const QByteArray& bytes) {
    WriteFileSafely(path, [&bytes](QIODevice& device) {
        device.write(bytes);
        return true;
    });
}

}  // namespace zelvora
