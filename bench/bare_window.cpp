// The yardsticks for the start-up benchmark: an empty Qt main window, nothing else; with
// --with-text, the same window with one Japanese menu and one Japanese label, which is what any
// window with text pays for starting the font system.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "app/first_paint_probe.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(745, 557);
    // --size WxH: the yardstick at the size of the window it is compared with.
    const QStringList arguments = QApplication::arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--size")); at >= 0) {
        const QStringList size = arguments.value(at + 1).split(QLatin1Char('x'));
        if (size.size() == 2) {
            window.resize(size[0].toInt(), size[1].toInt());
        }
    }
    if (arguments.contains(QStringLiteral("--with-text"))) {
        window.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
        window.setCentralWidget(new QLabel(QStringLiteral("振替先指定")));
    }
    zelvora::FirstPaintProbe::InstallIfAsked(window);
    window.show();
    return app.exec();
}
