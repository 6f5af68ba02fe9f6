#include <QApplication>

#include "app/first_paint_probe.h"
#include "app/japanese_translations.h"
#include "app/main_window.h"
#include "platform/fonts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zelvora"));
    zelvora::fonts::RegisterSubstitutions();

    zelvora::InstallJapaneseTranslations();

    zelvora::MainWindow window;
    zelvora::FirstPaintProbe::InstallIfAsked(window);
    window.show();
    return app.exec();
}
