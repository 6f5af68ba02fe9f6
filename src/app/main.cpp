#include <QApplication>
#include <QMainWindow>

#include "platform/fonts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zelvora"));
    zelvora::fonts::RegisterSubstitutions();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zelvora"));
    window.show();
    return app.exec();
}
