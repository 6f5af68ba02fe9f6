#pragma once

// A new user's home for a test program or tool: the configuration, cache and data folders and the
// runtime folder point into root, the print history is the new user's own file, and the locale is
// Japanese. The user's own settings and history are never touched.
#include <QByteArray>
#include <QLocale>

namespace zelvora::test_support {

inline void UseNewUserHome(const QByteArray& root) {
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_RUNTIME_DIR", root);  // private to this user, as Qt expects
    qputenv("LANG", "ja_JP.UTF-8");
    qunsetenv("ZELVORA_HISTORY_URL");
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

}  // namespace zelvora::test_support
