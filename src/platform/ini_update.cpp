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

// The file that is finally written, however it was named: a link and the file it points to, or
// two folders' names for one, must take the same lock. A file not made yet is named by its
// folder's real path.
QString WrittenFile(const QString& path) {
    const QFileInfo info(path);
    if (const QString real = info.canonicalFilePath(); !real.isEmpty()) {
        return real;
    }
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

// QLockFile keeps the system's reason to itself: writing a small file beside it again makes the
// system say it (a full disk, a folder made read-only).
QString WhyNoFileCanBeMade(const QString& lockPath) {
    QFile probe(lockPath + QStringLiteral(".probe"));
    QString reason;
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        reason = probe.errorString();
    } else {
        if (probe.write(QByteArray(64, ' ')) != 64 || !probe.flush()) {
            reason = probe.errorString();
        }
        probe.close();
        probe.remove();
    }
    return reason.isEmpty() ? QStringLiteral("理由は分かりません") : reason;
}

}  // namespace

IniFile UpdateIniFile(const QString& path, const std::function<void(IniFile&)>& change) {
    RequireWritableFilePath(path);
    PrepareFolderFor(path);
    const QString lockPath = WrittenFile(path) + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    lock.setStaleLockTime(kStaleLockMilliseconds);
    if (!TakeLock(lock, lockPath)) {
        if (lock.error() == QLockFile::LockFailedError) {
            throw Error(QStringLiteral("%1 は他の Zelvora が使用中です").arg(ShownPath(path)));
        }
        throw WriteError(path, QStringLiteral("ロックファイル %1 を作成できません: %2")
                                   .arg(ShownPath(lockPath), WhyNoFileCanBeMade(lockPath)));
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
