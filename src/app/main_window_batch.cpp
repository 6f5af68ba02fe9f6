// The main window's batch command: many slips from one rows file.
#include <QFileInfo>

#include "app/main_window.h"
#include "app/print_request.h"
#include "preview/preview_pane.h"
#include "render/screen_preview.h"
#include "slip/slip_rows.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

void MainWindow::PrintFromRowsFile() {
    dialogs::Guarded(this, [this] {
        const QString path = dialogs::OpenFileName(
            this, {QStringLiteral("CSVから一括印刷"),
                   QStringLiteral("CSV・TSVファイル (*.csv *.tsv *.txt);;すべて (*)"),
                   QStringLiteral("csv"), rowsFolder_, QString()});
        if (path.isEmpty()) {
            return;
        }
        rowsFolder_ = QFileInfo(path).absolutePath();
        // A fault of the file stops the command before the dialog opens; a faulty row is shown
        // there with its fault. A row's slip is shown in the screen preview without touching
        // the fields.
        printRequest_->PrintRows(ReadSlipRows(path), path, [this](const SlipRecord& slip) {
            previewPane_->Show(RecordScreenPreview(slip, CurrentPositions(), Geometry()));
        });
        ShowScreenPreview();  // back to the slip in the fields
    });
}

}  // namespace zelvora
