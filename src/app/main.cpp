/*
 * Starts the desktop program. The arguments are parsed twice, first raw and then as Qt leaves
 * them, and whatever is not a plain run ends with the exit code of AnswerStartOptions. A plain run
 * checks the text converter, prepares fonts and translations, and shows the main window; the event
 * loop's result becomes the exit code.
 */
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "app/first_paint_probe.h"
#include "app/japanese_translations.h"
#include "app/main_window.h"
#include "app/start_options.h"
#include "platform/error.h"
#include "platform/fonts.h"
#include "platform/shift_jis.h"
#include "platform/system_fonts.h"

int main(int argc, char* argv[]) {
    // Help and version need no display: answer them before Qt looks for one.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i) {
        rawArguments << QString::fromLocal8Bit(argv[i]);
    }
    const zelvora::StartOptions early = zelvora::ParseStartOptions(rawArguments);
    // An Error from this first parse is passed over: the raw list may still hold Qt's own options,
    // such as -platform, so the second parse decides.
    if (early.action == zelvora::StartOptions::Action::Help ||
        early.action == zelvora::StartOptions::Action::Version) {
        return zelvora::AnswerStartOptions(early);
    }

    zelvora::fonts::UseTestFoldersIfAsked();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zelvora"));
    QApplication::setDesktopFileName(QStringLiteral(ZELVORA_APP_ID));
    zelvora::fonts::AddShippedFonts();
    zelvora::fonts::RegisterSubstitutions();

    // Qt has taken its own options out of the arguments by now.
    const zelvora::StartOptions options = zelvora::ParseStartOptions(QApplication::arguments());
    if (options.action != zelvora::StartOptions::Action::Run) {
        return zelvora::AnswerStartOptions(options);
    }

    try {
        zelvora::shift_jis::RequireConverter();
    } catch (const zelvora::Error& error) {
        std::fprintf(stderr, "zelvora: %s\n", error.message().toUtf8().constData());
        QMessageBox::critical(nullptr, QStringLiteral("Zelvora"), error.message());
        return 1;
    }

    // Only a window needs the fonts: the answers above are text.
    zelvora::fonts::UseWindowFontThroughout();
    zelvora::InstallJapaneseTranslations();

    zelvora::MainWindow window;
    // Installed before show(), so that the first paint cannot go by unseen.
    zelvora::FirstPaintProbe::InstallIfAsked(window);
    window.show();
    // The constructor has already loaded the state file's slip; a document that cannot be read is
    // reported and leaves that slip on screen.
    if (!options.document.isEmpty()) {
        window.OpenDocumentFile(options.document);
    }
    return app.exec();
}
