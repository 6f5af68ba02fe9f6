// Every test program starts here: the user's own settings are never touched (configuration and
// cache folders point into a temporary folder) and the locale is Japanese.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/fonts.h"
#include "platform/system_fonts.h"
#include "support/new_user_home.h"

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
    zelvora::test_support::UseNewUserHome(home.path().toLocal8Bit());

#ifdef Q_OS_WIN
    // Wine does not hand QT_QPA_PLATFORM on from CTest: the tests draw offscreen all the same.
    zelvora::fonts::PrepareHeadlessPlatform();
#endif
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("zelvora"));
    zelvora::fonts::AddShippedFonts();
    zelvora::fonts::RegisterSubstitutions();
    zelvora::fonts::UseWindowFontThroughout();
    return RUN_ALL_TESTS();
}
