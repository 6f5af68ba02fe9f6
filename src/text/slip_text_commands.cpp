/*
 * Takes the slip's text imports and its export from the file dialog through to the result. An
 * import asks for a path, has the file parsed into a small struct and copies those fields into its
 * own copy of the slip, so the record the caller holds changes only if the caller stores the
 * result. An empty path from the dialog ends each command without a result or a file. Errors
 * thrown while reading or parsing pass straight through to the caller.
 */
#include "text/slip_text_commands.h"

#include <QDate>

#include "text/text_import.h"
#include "text/text_pane.h"
#include "widgets/dialog_seams.h"

namespace zelvora::slip_text {

namespace {

QString AskImportFile(QWidget* parent, const QString& folder, const QString& title) {
    return dialogs::OpenFileName(
        parent, {title, TextFileFilter(), QStringLiteral("txt"), folder, QString()});
}

}  // namespace

std::optional<SlipRecord> ImportSubscriber(QWidget* parent, const QString& folder,
                                           SlipRecord slip) {
    const QString path = AskImportFile(parent, folder, QStringLiteral("加入者テキスト読み込み"));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const SubscriberFields fields = ImportSubscriberFile(path);
    slip.Ekouza1 = fields.Ekouza1;
    slip.Ekouza2 = fields.Ekouza2;
    slip.Ekouza3 = fields.Ekouza3;
    slip.Ekanyu = fields.Ekanyu;
    return slip;
}

std::optional<SlipRecord> ImportPayer(QWidget* parent, const QString& folder, SlipRecord slip) {
    const QString path = AskImportFile(parent, folder, QStringLiteral("払込人テキスト読み込み"));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const PayerFields fields = ImportPayerFile(path);
    slip.Ezip = fields.Ezip;
    slip.Maddres = fields.Maddres;
    return slip;
}

void Export(QWidget* parent, const QString& folder, const SlipRecord& slip, ExportFormat format) {
    const bool csv = format == ExportFormat::Csv;
    // A bare extension would name a hidden file.
    const QString name = slip.Ekanyu.value(0);
    // value(0) gives an empty string for a name without lines, so this one test covers both an
    // empty list and an empty first line.
    const QString stem = name.isEmpty() ? QStringLiteral("無題") : name;
    const QString suffix = csv ? QStringLiteral("csv") : QStringLiteral("txt");
    const QString path = dialogs::SaveFileName(
        parent,
        {csv ? QStringLiteral("情報をCSV形式で保存") : QStringLiteral("情報をテキスト形式で保存"),
         csv ? QStringLiteral("カンマ区切り(CSV) (*.csv);;すべて (*)") : TextFileFilter(), suffix,
         folder, dialogs::ProposedFileName(stem, QLatin1Char('.') + suffix)});
    if (path.isEmpty()) {
        return;
    }
    // The date is taken once the dialog has closed, so a dialog left open past midnight still
    // gives the day of saving.
    WriteExportFile(path, ExportBytes(slip, format, SavedDateText(QDate::currentDate())));
}

}  // namespace zelvora::slip_text
