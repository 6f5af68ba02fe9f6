#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/main_window.h"
#include "app/start_options.h"
#include "platform/fonts.h"

int main(int argc, char* argv[]) {
    // Help and version need no display: answer them before Qt looks for one.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i) {
        rawArguments << QString::fromLocal8Bit(argv[i]);
    }
    const zelvora::StartOptions early = zelvora::ParseStartOptions(rawArguments);
    if (early.action == zelvora::StartOptions::Action::Help ||
        early.action == zelvora::StartOptions::Action::Version) {
        return zelvora::AnswerStartOptions(early);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zelvora"));
    QApplication::setDesktopFileName(QStringLiteral(ZELVORA_APP_ID));
    zelvora::fonts::RegisterSubstitutions();

    // Qt has taken its own options out of the arguments by now.
    const zelvora::StartOptions options = zelvora::ParseStartOptions(QApplication::arguments());
    if (options.action != zelvora::StartOptions::Action::Run) {
        return zelvora::AnswerStartOptions(options);
    }

    // Qt's own dialogs (file dialogs) in Japanese when the translations are installed.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslator);
    }

    zelvora::MainWindow window;
    // The installed icon when there is one.
    window.setWindowIcon(QIcon::fromTheme(QStringLiteral(ZELVORA_APP_ID), window.windowIcon()));
    window.show();
    if (!options.document.isEmpty()) {
        window.OpenDocumentFile(options.document);
    }
    return app.exec();
}
