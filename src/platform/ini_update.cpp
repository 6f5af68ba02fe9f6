#include "platform/ini_update.h"

#include <QDir>
#include <QLockFile>

#include "platform/error.h"
#include "platform/safe_write.h"

namespace zelvora {

namespace {

// A lock older than this whose owner cannot be asked (another machine sharing the folder) is
// taken over: no change of ours holds it nearly as long.
constexpr int kStaleLockMilliseconds = 30000;

}  // namespace

IniFile UpdateIniFile(const QString& path, const std::function<void(IniFile&)>& change) {
    RequireWritableFilePath(path);
    PrepareFolderFor(path);
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMilliseconds);
    if (!lock.tryLock(kIniLockWaitMilliseconds)) {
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
