#include "platform/ini_update.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "platform/error.h"
#include "platform/safe_write.h"

namespace zelvora {

namespace {

// A lock older than this whose owner cannot be asked (another machine sharing the folder) is
// taken over: no change of ours holds it nearly as long.
constexpr int kStaleLockMilliseconds = 30000;
// A lock file still empty this long after it was made was left by a program ended between
// making it and writing its owner in: nobody will ever let it go.
constexpr qint64 kOwnerlessLockMilliseconds = 1000;

void RemoveOwnerlessLock(const QString& lockPath) {
    const QFileInfo info(lockPath);
    if (info.isFile() && info.size() == 0 &&
        info.lastModified().msecsTo(QDateTime::currentDateTime()) > kOwnerlessLockMilliseconds) {
        QFile::remove(lockPath);
    }
}

bool TakeLock(QLockFile& lock, const QString& lockPath) {
    const QDeadlineTimer deadline(kIniLockWaitMilliseconds);
    for (;;) {
        if (lock.tryLock(100)) {
            return true;
        }
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired()) {
            return false;
        }
        RemoveOwnerlessLock(lockPath);
    }
}

}  // namespace

IniFile UpdateIniFile(const QString& path, const std::function<void(IniFile&)>& change) {
    RequireWritableFilePath(path);
    PrepareFolderFor(path);
    const QString lockPath = path + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    lock.setStaleLockTime(kStaleLockMilliseconds);
    if (!TakeLock(lock, lockPath)) {
        if (lock.error() == QLockFile::LockFailedError) {
            throw Error(QStringLiteral("%1 は他の Zelvora が使用中です")
                            .arg(QDir::toNativeSeparators(path)));
        }
        throw WriteError(path, QStringLiteral("ロックファイル %1.lock を作成できません")
                                   .arg(QDir::toNativeSeparators(path)));
    }
    IniFile ini(path);
    if (!ini.loadError().isEmpty()) {
        throw Error(WriteError(path).message() + QStringLiteral("（") + ini.loadError() +
                    QStringLiteral("）"));
    }
    change(ini);
    ini.Save();
    return ini;
}

}  // namespace zelvora
