// The main window's wiring: the slip form's requests, the pop-up menu of its fields, and what
// waits until the window is first painted.
#include <QEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>

#include "app/main_window.h"
#include "app/slip_form.h"
#include "preview/preview_pane.h"
#include "render/printer_pages.h"
#include "settings/position_window.h"
#include "text/text_pane.h"
#include "widgets/accessible_names.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

// Connects the slip form, preview pane and splitter to the window's commands, gives the text
// fields one shared pop-up menu, and holds slow startup work back until the window has painted.
// The form, pane and splitter must exist before ConnectBehaviours runs. The text pane is built
// later, so BuildTextPane gives it the same menu itself.
void MainWindow::ConnectBehaviours() {
    connect(slipForm_, &SlipForm::centreLeftRightRequested, this,
            [this] { slipForm_->SetLeftRightOffset(CentredLeftRightOffset(Geometry())); });
    connect(slipForm_, &SlipForm::centreTopBottomRequested, this,
            [this] { slipForm_->SetTopBottomOffset(CentredTopBottomOffset(Geometry())); });
    connect(slipForm_, &SlipForm::positionSettingsRequested, this,
            &MainWindow::OpenPrintPositionSettings);
    connect(slipForm_, &SlipForm::calibrationRequested, this, &MainWindow::CalibratePrinter);
    connect(slipForm_, &SlipForm::payersRequested, this, &MainWindow::OpenRegisteredPayers);
    connect(slipForm_, &SlipForm::subscribersRequested, this,
            &MainWindow::OpenRegisteredSubscribers);
    connect(previewPane_, &PreviewPane::largeViewRequested, this, &MainWindow::ShowLargePreview);
    connect(splitter_, &QSplitter::splitterMoved, this, &MainWindow::ShowScreenPreview);

    for (QWidget* field : slipForm_->TextFields()) {
        OfferFieldMenu(field);
    }
}

void MainWindow::OfferFieldMenu(QWidget* field) {
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    // fieldMenu_ is read when the menu is asked for, so it need not exist yet when this connection
    // is made.
    connect(field, &QWidget::customContextMenuRequested, this,
            [this](const QPoint&) { fieldMenu_->popup(QCursor::pos()); });
}

QWidget* MainWindow::BuildTextPane() {
    auto* pane = new TextPane([this] { return openDialog_; }, this);
    connect(pane, &TextPane::selectionSent, slipForm_, &SlipForm::TakeText);
    OfferFieldMenu(pane->Text());
    // Built after the window was shown and named.
    NameControls(pane);
    return pane;
}

bool MainWindow::event(QEvent* event) {
    // painted_ is set before the work is queued, so a second paint arriving meanwhile cannot queue
    // it again.
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        // A zero timer fires only once control is back in the event loop, so this paint finishes
        // before the icon lookup, calibration and preview begin.
        QTimer::singleShot(0, this, &MainWindow::AfterFirstPaint);
    }
    return QMainWindow::event(event);
}

void MainWindow::OpenPrintPositionSettings() {
    // The same window is reused at each opening, and once it exists CurrentPositions reads the
    // positions from it.
    dialogs::ExecModal(PrintPositionWindow());
}

}  // namespace zelvora
