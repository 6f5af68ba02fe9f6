/*
 * Words the errors of failed writes and makes sure a file's folder exists before it is written.
 * PrepareFolderFor accepts a folder that is there, creates a missing one only under the user's
 * standard locations and otherwise throws what WriteError builds, with paths passed through
 * ShownPath.
 */
#include "platform/error.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zelvora {

namespace {

bool IsWithin(const QString& folder, const QString& root) {
    // Qt returns an empty path for a location it cannot determine; with "/" added it would match
    // every absolute Unix path.
    if (root.isEmpty()) {
        return false;
    }
    const QString cleanRoot = QDir::cleanPath(root);
    // The slash keeps the match to whole names: "/a/conf" holds "/a/conf/x" but not "/a/conf2".
    return folder == cleanRoot || folder.startsWith(cleanRoot + QLatin1Char('/'));
}

bool IsUsersOwnFolder(const QString& folder) {
    for (const auto location :
         {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericCacheLocation,
          QStandardPaths::GenericDataLocation, QStandardPaths::AppConfigLocation,
          QStandardPaths::CacheLocation}) {
        if (IsWithin(folder, QStandardPaths::writableLocation(location))) {
            return true;
        }
    }
    return false;
}

}  // namespace

Error WriteError(const QString& path, const QString& reason) {
    QString message = QStringLiteral("%1 に書き込めません").arg(ShownPath(path));
    if (!reason.isEmpty()) {
        message += QStringLiteral(": ") + reason;
    }
    return Error(message);
}

void PrepareFolderFor(const QString& path) {
    // Cleaned because IsWithin compares plain text, and ".." could otherwise lead out of the root.
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    const QFileInfo info(folder);
    if (info.isDir()) {
        return;
    }
    if (info.exists()) {
        throw WriteError(path,
                         QStringLiteral("%1 はフォルダではありません").arg(ShownPath(folder)));
    }
    if (IsUsersOwnFolder(folder)) {
        if (QDir().mkpath(folder)) {
            return;
        }
        throw WriteError(path,
                         QStringLiteral("フォルダ %1 を作成できません").arg(ShownPath(folder)));
    }
    throw WriteError(path, QStringLiteral("フォルダ %1 がありません").arg(ShownPath(folder)));
}

QString ShownPath(const QString& path) {
    QString shown;
    const QString native = QDir::toNativeSeparators(path);
    shown.reserve(native.size());
    for (const QChar c : native) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\t')) {
            // Two hex digits, zero-filled: a line feed becomes \x0a.
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace zelvora
