// The screen preview kept up to date: refreshed shortly after each edit, shown in proportion
// in the space the pane gives it, and opened large on a double click.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/large_preview.h"
#include "app/main_window.h"
#include "app/slip_form.h"
#include "platform/error.h"
#include "render/app_printer.h"
#include "render/outline_labels.h"
#include "render/screen_preview.h"
#include "settings/position_window.h"
#include "text/text_pane.h"
#include "widgets/dialog_seams.h"
#include "widgets/field_widgets.h"
#include "widgets/lazy_icon.h"
#include "widgets/preview_image.h"

namespace zelvora {

namespace {

// Long enough to let a burst of typing end, short enough to feel immediate.
constexpr int kRefreshDelayMs = 120;

}  // namespace

void MainWindow::ConnectLivePreview() {
    previewTimer_ = new QTimer(this);
    previewTimer_->setObjectName(QStringLiteral("PreviewTimer"));
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(kRefreshDelayMs);
    connect(previewTimer_, &QTimer::timeout, this, [this] { UpdatePreview(true); });

    RefreshPreviewOnEdits(*this);
    connect(slipForm_->StubSwitch(), &QToolButton::toggled, this, &MainWindow::SlipEdited);

    // The pane shows the picture in proportion and gives it the height that needs, no more.
    PanelImage->setMinimumHeight(0);
    PanelImage->setMaximumHeight(QWIDGETSIZE_MAX);
    PanelImage->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    if (auto* layout = qobject_cast<QVBoxLayout*>(Panel1->layout())) {
        layout->setStretchFactor(PanelImage, 1);
        layout->setSpacing(0);
    }
    ShowDigitFieldState();
}

void MainWindow::RefreshPreviewOnEdits(QWidget& root) {
    // Every control that goes into the slip or its positions; the text pane does not.
    const QWidget* textPane = textPane_->Text();
    for (QLineEdit* edit : root.findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::textChanged, this, &MainWindow::SlipEdited);
    }
    for (QPlainTextEdit* edit : root.findChildren<QPlainTextEdit*>()) {
        if (edit != textPane) {
            connect(edit, &QPlainTextEdit::textChanged, this, &MainWindow::SlipEdited);
        }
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
    Mprintername->setText(printer_->SelectedName());
    TakeStartupCalibration();
    UpdatePreview(true);
}

void MainWindow::SlipEdited() {
    if (previewTimer_ != nullptr) {
        previewTimer_->start();
    }
    setWindowModified(IsSlipChanged());
    ShowDigitFieldState();
}

void MainWindow::UpdatePreview(bool quiet) {
    if (previewTimer_ != nullptr) {
        previewTimer_->stop();
    }
    const auto refresh = [this, quiet] {
        const PrintGeometry geometry = Geometry();
        const ScreenPreview preview =
            RecordScreenPreview(CurrentSlip(), CurrentPositions(), geometry);
        if (preview.fittedSize) {
            slipForm_->ShowFittedNameSize(*preview.fittedSize);
        }
        const QString file = ScreenPreviewPath(statePath_);
        if (quiet) {
            // While the user types, a file that cannot be written must not stop the picture.
            Image1->SetPicture(preview.picture, preview.size);
            FitPreviewPanel();
            WriteScreenPreview(preview, geometry.metrics().dpiX, file);
        } else {
            WriteScreenPreview(preview, geometry.metrics().dpiX, file);
            Image1->SetPicture(preview.picture, preview.size);
            FitPreviewPanel();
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
    if (previewTimer_ != nullptr) {
        previewTimer_->stop();  // the refresh's own changes need no second one
    }
}

void MainWindow::FitPreviewPanel() {
    if (!Image1->HasPicture()) {
        return;
    }
    Panel1->layout()->activate();
    PanelImage->setMaximumHeight(PreviewPanelHeight(Image1->pictureSize(), PanelImage->width()));
    Panel1->layout()->activate();
}

void MainWindow::ShowLargePreview() {
    UpdatePreview(false);
    if (!Image1->HasPicture()) {
        return;
    }
    LargePreview view(Image1->picture(), Image1->pictureSize(), Geometry(),
                      OutlineLabels(CurrentPositions()), this);
    dialogs::ExecModal(view);
}

}  // namespace zelvora
