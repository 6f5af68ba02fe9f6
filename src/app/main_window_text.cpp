// The File menu's text import and export commands.
#include <QDate>

#include "app/main_window.h"
#include "text/text_export.h"
#include "text/text_import.h"
#include "text/text_pane.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

QString MainWindow::AskImportFile(const QString& title) {
    return dialogs::OpenFileName(
        this, {title, TextFileFilter(), QStringLiteral("txt"), openDialog_.folder, QString()});
}

void MainWindow::ImportSubscriberText() {
    dialogs::Guarded(this, [this] {
        const QString path = AskImportFile(QStringLiteral("加入者テキスト読み込み"));
        if (path.isEmpty()) {
            return;
        }
        // Read and checked whole before any field changes.
        const SubscriberFields fields = ImportSubscriberFile(path);
        SlipRecord slip = CurrentSlip();
        slip.Ekouza1 = fields.Ekouza1;
        slip.Ekouza2 = fields.Ekouza2;
        slip.Ekouza3 = fields.Ekouza3;
        slip.Ekanyu = fields.Ekanyu;
        ApplySlip(slip);
    });
}

void MainWindow::ImportPayerText() {
    dialogs::Guarded(this, [this] {
        const QString path = AskImportFile(QStringLiteral("払込人テキスト読み込み"));
        if (path.isEmpty()) {
            return;
        }
        const PayerFields fields = ImportPayerFile(path);
        SlipRecord slip = CurrentSlip();
        slip.Ezip = fields.Ezip;
        slip.Maddres = fields.Maddres;
        ApplySlip(slip);
    });
}

void MainWindow::ExportSlip(ExportFormat format) {
    dialogs::Guarded(this, [this, format] {
        const bool csv = format == ExportFormat::Csv;
        // A bare extension would name a hidden file.
        const QString name = CurrentSlip().Ekanyu.value(0);
        const QString stem = name.isEmpty() ? QStringLiteral("無題") : name;
        const QString suffix = csv ? QStringLiteral("csv") : QStringLiteral("txt");
        const QString path = dialogs::SaveFileName(
            this, {csv ? QStringLiteral("情報をCSV形式で保存")
                       : QStringLiteral("情報をテキスト形式で保存"),
                   csv ? QStringLiteral("カンマ区切り(CSV) (*.csv);;すべて (*)") : TextFileFilter(),
                   suffix, saveDialog_.folder,
                   dialogs::ProposedFileName(stem, QLatin1Char('.') + suffix)});
        if (path.isEmpty()) {
            return;
        }
        WriteExportFile(path,
                        ExportBytes(CurrentSlip(), format, SavedDateText(QDate::currentDate())));
    });
}

void MainWindow::ExportSlipAsText() {
    ExportSlip(ExportFormat::Text);
}

void MainWindow::ExportSlipAsCsv() {
    ExportSlip(ExportFormat::Csv);
}

}  // namespace zelvora
