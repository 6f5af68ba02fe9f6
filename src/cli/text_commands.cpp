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

void RejectOptions(const QCommandLineParser& parser, const QString& command,
                   const QStringList& names) {
    for (const QString& name : names) {
        if (parser.isSet(name)) {
            throw UsageError{QStringLiteral("--%1 は %2 では指定できません").arg(name, command)};
        }
    }
}

int PrintObject(const QJsonObject& object) {
    return PrintJson(QJsonDocument(object));
}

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
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->size() : QSize(1024, 768);
    SettingsState state;
    const QString statePath = stateOption.isEmpty() && QFileInfo::exists(StartupStateFilePath())
                                  ? StartupStateFilePath()
                                  : stateOption;
    for (const QString& path : {statePath, document}) {
        if (path.isEmpty()) {
            continue;  // a first start: no state file yet
        }
        RequireExisting(path);
        const QString error = LoadSettings(path, state, screenSize);
        if (!error.isEmpty()) {
            throw Error(error);
        }
    }
    return state.slip;
}

int Export(const QCommandLineParser& parser, const QString& document) {
    const QString suffix = QFileInfo(document).suffix().toLower();
    if (suffix != QLatin1String("tvd") && suffix != QLatin1String("dat") &&
        suffix != QLatin1String("ini")) {
        throw UsageError{
            QStringLiteral("文書ファイルの拡張子は .tvd、.dat、.ini のいずれかにしてください: %1")
                .arg(Shown(document))};
    }
    if (!parser.isSet(QStringLiteral("output"))) {
        throw UsageError{QStringLiteral("出力ファイル（-o）を指定してください")};
    }
    const QString output = parser.value(QStringLiteral("output"));
    const std::optional<ExportFormat> format = ExportFormatOf(output);
    if (!format) {
        throw UsageError{QStringLiteral("出力ファイルの拡張子は .txt か .csv にしてください: %1")
                             .arg(Shown(output))};
    }
    QDate date = QDate::currentDate();
    if (parser.isSet(QStringLiteral("date"))) {
        const QString text = parser.value(QStringLiteral("date"));
        date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid()) {
            throw UsageError{
                QStringLiteral("--date には YYYY-MM-DD の形の日付を指定してください: %1")
                    .arg(text)};
        }
    }
    const SlipRecord slip = OpenedSlip(document, parser.value(QStringLiteral("state")));
    WriteExportFile(output, ExportBytes(slip, *format, SavedDateText(date)));
    return kExitOk;
}

}  // namespace

int RunTextCommand(const QCommandLineParser& parser, const QStringList& positional) {
    const QString command = positional.first();
    const QStringList renderOnly = {QStringLiteral("dpi"), QStringLiteral("copies"),
                                    QStringLiteral("outline")};
    const int wanted = command == QLatin1String("import") ? 3 : 2;
    if (positional.size() < wanted) {
        throw UsageError{command == QLatin1String("import")
                             ? QStringLiteral("import には subscriber か payer とファイルを指定"
                                              "してください")
                             : QStringLiteral("文書ファイルを指定してください")};
    }
    if (positional.size() > wanted) {
        throw UsageError{QStringLiteral("余分な引数があります: %1").arg(positional.at(wanted))};
    }
    if (command == QLatin1String("import")) {
        RejectOptions(parser, command,
                      renderOnly + QStringList{QStringLiteral("output"), QStringLiteral("state"),
                                               QStringLiteral("date")});
        const QString kind = positional.at(1);
        if (kind != QLatin1String("subscriber") && kind != QLatin1String("payer")) {
            throw UsageError{
                QStringLiteral("import の種類は subscriber か payer にしてください: %1").arg(kind)};
        }
        return Import(kind, positional.at(2));
    }
    RejectOptions(parser, command, renderOnly);
    return Export(parser, positional.at(1));
}

}  // namespace zelvora::cli
