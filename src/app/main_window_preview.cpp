// The screen preview kept up to date with the slip: refreshed shortly after each edit, at once
// on request, and opened large on a double click.
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolButton>

#include "app/main_window.h"
#include "app/slip_form.h"
#include "platform/error.h"
#include "preview/preview_pane.h"
#include "render/app_printer.h"
#include "render/outline_labels.h"
#include "render/preview_file_writer.h"
#include "render/screen_preview.h"
#include "render/slip_check.h"
#include "settings/position_window.h"
#include "settings/state_file.h"
#include "widgets/dialog_seams.h"
#include "widgets/lazy_icon.h"

namespace zelvora {

void MainWindow::ConnectLivePreview() {
    connect(previewPane_, &PreviewPane::refreshDue, this, [this] { UpdatePreview(true); });
    RefreshPreviewOnEdits(*this);
    connect(slipForm_->StubSwitch(), &QToolButton::toggled, this, &MainWindow::SlipEdited);
}

void MainWindow::RefreshPreviewOnEdits(QWidget& root) {
    // Every control that goes into the slip or its positions; the text pane, which does not, is
    // not built yet.
    for (QLineEdit* edit : root.findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::textChanged, this, &MainWindow::SlipEdited);
    }
    for (QPlainTextEdit* edit : root.findChildren<QPlainTextEdit*>()) {
        connect(edit, &QPlainTextEdit::textChanged, this, &MainWindow::SlipEdited);
    }
    for (QCheckBox* box : root.findChildren<QCheckBox*>()) {
        connect(box, &QCheckBox::toggled, this, &MainWindow::SlipEdited);
    }
    for (QComboBox* list : root.findChildren<QComboBox*>()) {
        connect(list, &QComboBox::currentIndexChanged, this, &MainWindow::SlipEdited);
    }
}

PositionWindow& MainWindow::PrintPositionWindow() {
    if (positionWindow_ == nullptr) {
        positionWindow_ = new PositionWindow(this);
        positionWindow_->SetPositions(startupPositions_);
        RefreshPreviewOnEdits(*positionWindow_);
    }
    return *positionWindow_;
}

PrintPositions MainWindow::CurrentPositions() const {
    return positionWindow_ != nullptr ? positionWindow_->Positions() : startupPositions_;
}

void MainWindow::AfterFirstPaint() {
    // The installed icon when there is one. Looking it up in the icon theme takes a while, and
    // the window list shows it as soon as it is set.
    const QString installedIcon = QGuiApplication::desktopFileName();
    const QIcon fallback =
        LazyThemeIcon(QStringLiteral("document-print"), QStyle::SP_FileDialogDetailedView, this);
    setWindowIcon(installedIcon.isEmpty() ? fallback : QIcon::fromTheme(installedIcon, fallback));
    printerNameItem_->setText(Printer().SelectedName());
    TakeStartupCalibration();
    UpdatePreview(true);
}

void MainWindow::SlipEdited() {
    previewPane_->RefreshSoon();
    setWindowModified(IsSlipChanged());
}

void MainWindow::ShowSlipProblems() {
    const std::vector<SlipProblem> problems =
        CheckSlip(CurrentSlip(), CurrentPositions(), Geometry());
    slipForm_->MarkProblemFields(problems);
    // The first problem, and how many more: the status bar has room for one line; the tooltip
    // lists them all.
    QStringList texts;
    for (const SlipProblem& problem : problems) {
        texts << ProblemText(problem);
    }
    QString shown = texts.value(0);
    if (texts.size() > 1) {
        shown += QStringLiteral(" ほか %1 件").arg(texts.size() - 1);
    }
    problemWarning_->setText(shown);
    problemWarning_->setToolTip(texts.join(QLatin1Char('\n')));
}

void MainWindow::UpdatePreview(bool quiet) {
    previewPane_->CancelRefresh();
    const auto refresh = [this, quiet] {
        const PrintGeometry geometry = Geometry();
        const ScreenPreview preview =
            RecordScreenPreview(CurrentSlip(), CurrentPositions(), geometry);
        if (preview.fittedSize) {
            slipForm_->ShowFittedNameSize(*preview.fittedSize);
        }
        const QString file = stateFile_->PreviewPicturePath();
        if (!previewWriter_) {
            previewWriter_ = std::make_unique<PreviewFileWriter>();
        }
        if (quiet) {
            // While the user types, the file is written meanwhile and never waited for; one that
            // could not be written is told here, and must not stop the picture.
            previewPane_->Show(preview);
            previewWriter_->Post(preview, geometry.metrics().dpiX, file);
            if (const QString failure = previewWriter_->TakeFailure(); !failure.isEmpty()) {
                throw Error(failure);
            }
        } else {
            previewWriter_->WriteNow(preview, geometry.metrics().dpiX, file);
            previewPane_->Show(preview);
        }
    };
    if (!quiet) {
        dialogs::Guarded(this, refresh);
    } else {
        try {
            refresh();
        } catch (const Error& error) {
            hintPanel_->setText(error.message());
        }
    }
    previewPane_->CancelRefresh();  // the refresh's own changes need no second one
    ShowSlipProblems();
}

void MainWindow::ShowLargePreview() {
    UpdatePreview(false);
    previewPane_->ShowLarge(Geometry(), OutlineLabels(CurrentPositions()));
}

}  // namespace zelvora
