// The main window's wiring: the slip form's requests, the pop-up menu of its fields, and what
// waits until the window is first painted.
#include <QEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>

#include "app/main_window.h"
#include "app/slip_form.h"
#include "render/screen_preview.h"
#include "settings/position_window.h"
#include "text/text_pane.h"
#include "widgets/dialog_seams.h"
#include "widgets/preview_image.h"

namespace zelvora {

void MainWindow::ConnectBehaviours() {
    connect(slipForm_, &SlipForm::centreLeftRightRequested, this, &MainWindow::CentreLeftRight);
    connect(slipForm_, &SlipForm::centreTopBottomRequested, this, &MainWindow::CentreTopBottom);
    connect(slipForm_, &SlipForm::positionSettingsRequested, this,
            &MainWindow::OpenPrintPositionSettings);
    connect(slipForm_, &SlipForm::calibrationRequested, this, &MainWindow::CalibratePrinter);
    connect(slipForm_, &SlipForm::payersRequested, this, &MainWindow::OpenRegisteredPayers);
    connect(slipForm_, &SlipForm::subscribersRequested, this,
            &MainWindow::OpenRegisteredSubscribers);
    connect(Image1, &PreviewImage::doubleClicked, this, &MainWindow::ShowLargePreview);
    // The preview keeps its proportions as the pane is resized.
    PanelImage->installEventFilter(this);
    connect(Splitter1, &QSplitter::splitterMoved, this, &MainWindow::ShowScreenPreview);

    QList<QWidget*> withPopup = slipForm_->TextFields();
    withPopup << textPane_->Text();
    for (QWidget* field : withPopup) {
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QWidget::customContextMenuRequested, this,
                [this](const QPoint&) { PopupMenu1->popup(QCursor::pos()); });
    }
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        QTimer::singleShot(0, this, &MainWindow::AfterFirstPaint);
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PanelImage && event->type() == QEvent::Resize && Image1->HasPicture()) {
        // A new width needs a new height to keep the picture's proportions.
        PanelImage->setMaximumHeight(
            PreviewPanelHeight(Image1->pictureSize(), PanelImage->width()));
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::OpenPrintPositionSettings() {
    dialogs::ExecModal(PrintPositionWindow());
}

}  // namespace zelvora
