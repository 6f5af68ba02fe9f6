#pragma once

// A new user's home for a test program or tool: the configuration, cache and data folders and the
// runtime folder point into root, the print history is the new user's own file, and the locale is
// Japanese. The user's own settings and history are never touched.
#include <QByteArray>
#include <QLocale>

#ifdef Q_OS_WIN
#include <QDir>
#include <QStandardPaths>
#endif

namespace zelvora::test_support {

#ifdef Q_OS_WIN

// Windows takes the user's folders from the system, not from the environment: Qt's test mode
// moves them all into a "qttest" folder of their own, emptied here, and the variable below turns
// test mode on in the programs a test starts. The tests of a Windows build run one at a time
// (tests/CMakeLists.txt) since they share that folder.
inline void UseNewUserHome(const QByteArray& root) {
    qputenv("ZELVORA_STANDARD_PATHS_TEST_MODE", "1");
    QStandardPaths::setTestModeEnabled(true);
    for (const auto location :
         {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericCacheLocation,
          QStandardPaths::GenericDataLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (folder.contains(QLatin1String("qttest"))) {
            QDir(folder).removeRecursively();
        }
    }
    qputenv("TMP", root);
    qputenv("TEMP", root);
    qputenv("LANG", "ja_JP.UTF-8");  // Wine takes the programs' Windows locale from it
    qunsetenv("ZELVORA_HISTORY_URL");
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

#else

inline void UseNewUserHome(const QByteArray& root) {
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_RUNTIME_DIR", root);  // private to this user, as Qt expects
    qputenv("LANG", "ja_JP.UTF-8");
    qunsetenv("ZELVORA_HISTORY_URL");
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

#endif

}  // namespace zelvora::test_support
