#pragma once

#include <QString>
#include <functional>

#include "platform/ini_file.h"

namespace zelvora {

// How long a change waits for another program's change of the same file to end.
constexpr int kIniLockWaitMilliseconds = 5000;

// The one way a file that several programs share (the start-up state file, a settings document,
// the address books) is changed: under a lock beside the file finally written ("<file>.lock", a
// link resolved, so that every name of one file takes one lock), the file is read as it
// is now, change alters only its own keys, and the file is saved before the lock is let go. So
// two programs changing the same file at once never lose each other's changes.
//
// Throws Error when the lock is not had in time ("<path> は他の Zelvora が使用中です"), when the
// file exists but cannot be read (saving would replace all it holds), or when it cannot be
// written; the file is then unchanged. Returns the file as saved.
IniFile UpdateIniFile(const QString& path, const std::function<void(IniFile&)>& change);

}  // namespace zelvora
