#include "cli/text_commands.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <cstdio>

#include "cli/command_io.h"
#include "cli/usage_error.h"
#include "platform/error.h"
#include "settings/settings_document.h"
#include "text/text_export.h"
#include "text/text_import.h"

namespace zelvora::cli {

namespace {

int PrintObject(const QJsonObject& object) {
    return PrintJson(QJsonDocument(object));
}

// RunImport has already limited kind to two words, so whatever is not "subscriber" is read as a
// payer file here.
int Import(const QString& kind, const QString& file) {
    if (kind == QLatin1String("subscriber")) {
        const SubscriberFields fields = ImportSubscriberFile(file);
        return PrintObject({{QStringLiteral("Ekouza1"), fields.Ekouza1},
                            {QStringLiteral("Ekouza2"), fields.Ekouza2},
                            {QStringLiteral("Ekouza3"), fields.Ekouza3},
                            {QStringLiteral("Ekanyu"), QJsonArray::fromStringList(fields.Ekanyu)}});
    }
    const PayerFields fields = ImportPayerFile(file);
    return PrintObject({{QStringLiteral("Ezip"), fields.Ezip},
                        {QStringLiteral("Maddres"), QJsonArray::fromStringList(fields.Maddres)}});
}

// The slip as the window holds it after opening document: the start-up state first, since keys
// missing from a document keep what the window held.
SlipRecord OpenedSlip(const QString& document, const QString& stateOption) {
    // Without a screen, LoadSettings still needs a size to work with, hence the 1024 x 768
    // fallback.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
    SettingsState state;
    // A state file named by the user is used even if it is missing, so that RequireExisting sees
    // it; the default one is used only when it exists. With neither, the path is empty and the
    // loop skips it.
    const QString statePath = stateOption.isEmpty() && QFileInfo::exists(StartupStateFilePath())
                                  ? StartupStateFilePath()
                                  : stateOption;
    for (const QString& path : {statePath, document}) {
        if (path.isEmpty()) {
            continue;  // a first start: no state file yet
        }
        RequireExisting(path);
        const QString error = LoadSettings(path, state, screenSize);
        // LoadSettings reports failure as text; throwing here keeps a half-loaded slip from being
        // exported.
        if (!error.isEmpty()) {
            throw Error(error);
        }
    }
    return state.slip;
}

}  // namespace

int RunImport(const QStringList& positional) {
    // Position 0 is the word "import" itself, so a right call has exactly three entries. With
    // "import payer a.txt b.txt" there are four, and at(3) names "b.txt" as the extra one.
    if (positional.size() < 3) {
        throw UsageError{
            QStringLiteral("import には subscriber か payer とファイルを指定してください")};
    }
    if (positional.size() > 3) {
        throw UsageError{QStringLiteral("余分な引数があります: %1").arg(positional.at(3))};
    }
    const QString kind = positional.at(1);
    if (kind != QLatin1String("subscriber") && kind != QLatin1String("payer")) {
        throw UsageError{
            QStringLiteral("import の種類は subscriber か payer にしてください: %1").arg(kind)};
    }
    return Import(kind, positional.at(2));
}

int RunExport(const QCommandLineParser& parser, const QString& document) {
    const QString output = parser.value(QStringLiteral("output"));
    const std::optional<ExportFormat> format = ExportFormatOf(output);
    if (!format) {
        throw UsageError{QStringLiteral("出力ファイルの拡張子は .txt か .csv にしてください: %1")
                             .arg(Shown(output))};
    }
    const QDate given = DateOption(parser, QStringLiteral("date"));
    const QDate date = given.isValid() ? given : QDate::currentDate();
    const SlipRecord slip = OpenedSlip(document, parser.value(QStringLiteral("state")));
    WriteExportFile(output, ExportBytes(slip, *format, SavedDateText(date)));
    return kExitOk;
}

}  // namespace zelvora::cli
