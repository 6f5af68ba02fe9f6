// The document in use: the title that names it, the unsaved-changes mark, and the question
// before a changed slip is replaced.
#include <QFileInfo>
#include <QLineEdit>

#include "app/main_window.h"
#include "platform/error.h"
#include "settings/position_window.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

namespace {

// With automatic sizing on, the subscriber-name size is the program's, not the user's.
SlipRecord AsTheUserMadeIt(SlipRecord slip) {
    if (slip.CheckBoxfont5) {
        slip.SEfont5 = 0;
    }
    return slip;
}

}  // namespace

bool MainWindow::IsSlipChanged() const {
    return AsTheUserMadeIt(CurrentSlip()) != AsTheUserMadeIt(cleanSlip_);
}

void MainWindow::MarkClean(const QString& documentPath) {
    documentPath_ = documentPath;
    cleanSlip_ = CurrentSlip();
    ShowTitle();
}

void MainWindow::ShowTitle() {
    // The platform adds the program's name after the document's.
    const QString name = documentPath_.isEmpty() ? QStringLiteral("無題")
                                                 : QFileInfo(documentPath_).completeBaseName();
    setWindowTitle(name + QStringLiteral("[*]"));
    setWindowModified(IsSlipChanged());
}

bool MainWindow::MaySetSlipAside() {
    if (!IsSlipChanged()) {
        return true;
    }
    const QString question = documentPath_.isEmpty()
                                 ? QStringLiteral("変更を保存しますか？")
                                 : QStringLiteral("「%1」への変更を保存しますか？")
                                       .arg(QFileInfo(documentPath_).fileName());
    switch (dialogs::AskChoice(
        this, question,
        {QStringLiteral("保存"), QStringLiteral("保存しない"), QStringLiteral("キャンセル")})) {
        case 0:
            return SaveDocument();
        case 1:
            return true;
        default:
            return false;
    }
}

bool MainWindow::SaveDocument() {
    if (documentPath_.isEmpty()) {
        SaveDocumentAs();
    } else {
        dialogs::Guarded(this, [this] {
            SaveSettings(documentPath_, CurrentState(), CurrentPositions());
            MarkClean(documentPath_);
        });
    }
    return !IsSlipChanged();
}

void MainWindow::SaveToDocument() {
    SaveDocument();
}

}  // namespace zelvora
