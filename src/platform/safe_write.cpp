#include "platform/safe_write.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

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

// As QSaveFile does, but without waiting for the disk: a temporary file beside path, renamed
// over it once complete.
bool WriteUnsynced(const QString& path, const std::function<bool(QIODevice&)>& produce) {
    // A link to a file writes the file, and stays a link; the file keeps its permissions.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : path;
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
        throw WriteError(path, output.failure().isEmpty() ? file.errorString() : output.failure());
    }
    file.close();
    std::error_code failed;
    std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), failed);
    if (failed) {
        throw WriteError(path, QString::fromLocal8Bit(failed.message()));
    }
    file.setAutoRemove(false);  // it is path now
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
    if (sync == FileSync::Unsynced) {
        return WriteUnsynced(path, produce);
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
}

void WriteFileSafely(const QString& path, const QByteArray& bytes) {
    WriteFileSafely(path, [&bytes](QIODevice& device) {
        device.write(bytes);
        return true;
    });
}

}  // namespace zelvora
