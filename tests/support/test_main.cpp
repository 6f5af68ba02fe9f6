// Every test program starts here: the user's own settings are never touched (configuration and
// cache folders point into a temporary folder) and the locale is Japanese.
#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include "platform/fonts.h"

#ifdef ZELVORA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests must work without a display or fonts.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QTemporaryDir home;
    if (!home.isValid()) {
        return 1;
    }
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_RUNTIME_DIR", root);  // private to this user, as Qt expects
    qputenv("LANG", "ja_JP.UTF-8");
    // The print history is the new user's own file unless a test points it elsewhere.
    qunsetenv("ZELVORA_HISTORY_URL");
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));

    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("zelvora"));
    zelvora::fonts::RegisterSubstitutions();
    return RUN_ALL_TESTS();
}
