/*
 * Settles, before and just after Qt starts, which platform plugin, fonts and user folders it works
 * with. On Windows this goes through environment variables, which Qt reads when the application
 * object is made, and then through fonts loaded into the running program. Elsewhere two of the
 * three functions are empty, so callers need no platform checks.
 */
#include "platform/system_fonts.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QStandardPaths>
#endif

namespace zelvora::fonts {

#ifdef Q_OS_WIN

namespace {

struct ShippedFont {
    const char* family;
    const char* file;
};

// The faces the slip and its windows are drawn in on Linux, from the same Debian packages.
constexpr ShippedFont kShippedFonts[] = {
    {"IPAGothic", "ipag.ttf"},   {"IPAPGothic", "ipagp.ttf"}, {"IPAMincho", "ipam.ttf"},
    {"IPAPMincho", "ipamp.ttf"}, {"OCR B", "OCRB.otf"},
};

QByteArray SystemFontFolder() {
    wchar_t windows[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    // The call returns 0 on failure and the size it needs when the buffer is too small. Either way
    // the result is empty, and PrepareHeadlessPlatform leaves the font variable alone.
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    return QFile::encodeName(QString::fromWCharArray(windows, static_cast<int>(length)) +
                             QStringLiteral("\\Fonts"));
}

// Compares whole names, apart from case and outer spaces, so IPAPGothic does not pass for
// IPAGothic.
bool HasFamily(const QString& family) {
    const QStringList families = QFontDatabase::families();
    for (const QString& listed : families) {
        if (listed.trimmed().compare(family, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

void PrepareHeadlessPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        if (const QByteArray folder = SystemFontFolder(); !folder.isEmpty()) {
            qputenv("QT_QPA_FONTDIR", folder);
        }
    }
}

void AddShippedFonts() {
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const ShippedFont& font : kShippedFonts) {
        // A face the system already has is not loaded a second time.
        if (!HasFamily(QString::fromLatin1(font.family))) {
            QFontDatabase::addApplicationFont(folder.filePath(QString::fromLatin1(font.file)));
        }
    }
}

void UseTestFoldersIfAsked() {
    // Only the exact value 1 counts; "true" leaves the real folders in use.
    if (qEnvironmentVariable("ZELVORA_STANDARD_PATHS_TEST_MODE") == QLatin1String("1")) {
        QStandardPaths::setTestModeEnabled(true);
    }
}

#else

void PrepareHeadlessPlatform() {
    // Scripts and servers have no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

void AddShippedFonts() {}

void UseTestFoldersIfAsked() {}

#endif

}  // namespace zelvora::fonts
