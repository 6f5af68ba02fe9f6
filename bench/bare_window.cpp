// The yardstick for the start-up benchmark: an empty Qt main window, nothing else.
#include <QApplication>
#include <QMainWindow>

#include "app/first_paint_probe.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(745, 557);
    zelvora::FirstPaintProbe::InstallIfAsked(window);
    window.show();
    return app.exec();
}
