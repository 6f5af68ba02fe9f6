// Makes the pictures the package ships that come from the program itself: the main window as
// AppStream shows it (offscreen, as a new user sees it with one slip filled in) and the 48 x 48
// icon that the icon theme asks for besides the scalable one. scripts/screenshots.sh runs it;
// its pictures are committed.
//   zelvora_screenshot ICON.svg ICON.png SCREENSHOT.png
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cstdio>

#include "app/japanese_translations.h"
#include "app/main_window.h"
#include "platform/fonts.h"
#include "support/new_user_home.h"

namespace {

bool WriteIcon(const QString& svg, const QString& png) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        return false;
    }
    QImage icon(48, 48, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    renderer.render(&painter);
    painter.end();
    return icon.save(png);
}

// A slip typed over a new user's: the fonts and sizes stay the defaults the window offers.
zelvora::SlipRecord SampleSlip(zelvora::SlipRecord slip) {
    slip.CheckBox1 = true;
    slip.Ekouza1 = QStringLiteral("00120");
    slip.Ekouza2 = QStringLiteral("3");
    slip.Ekouza3 = QStringLiteral("456789");
    slip.Ekanyu = {QStringLiteral("株式会社ゼルボラ商会")};
    slip.CheckBox2 = true;
    slip.SEkingaku = QStringLiteral("12345");
    slip.Ezip = QStringLiteral("100-0001");
    slip.Maddres = {QStringLiteral("東京都千代田区千代田1-1")};
    slip.Ename = QStringLiteral("山田 太郎");
    return slip;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zelvora_screenshot ICON.svg ICON.png SCREENSHOT.png\n");
        return 2;
    }
    // A new user's empty home, never the caller's settings.
    QTemporaryDir home;
    if (!home.isValid()) {
        return 1;
    }
    zelvora::test_support::UseNewUserHome(home.path().toLocal8Bit());

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zelvora"));
    zelvora::fonts::RegisterSubstitutions();
    zelvora::fonts::UseWindowFontThroughout();
    zelvora::InstallJapaneseTranslations();
    const QStringList arguments = QApplication::arguments();
    if (!WriteIcon(arguments.at(1), arguments.at(2))) {
        std::fprintf(stderr, "zelvora_screenshot: cannot make the icon\n");
        return 1;
    }

    zelvora::MainWindowOptions options;
    options.statePath = home.filePath(QStringLiteral("zelvora.ini"));
    options.screenSize = QSize(1366, 768);
    options.printerName = [] { return QStringLiteral("PDF"); };
    zelvora::MainWindow window(options);
    window.ApplySlip(SampleSlip(window.CurrentSlip()));
    window.resize(1100, 700);
    window.show();
    // The preview is drawn a moment after the slip changes.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 1000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!window.grab().save(arguments.at(3))) {
        std::fprintf(stderr, "zelvora_screenshot: cannot write the screenshot\n");
        return 1;
    }
    return 0;
}
