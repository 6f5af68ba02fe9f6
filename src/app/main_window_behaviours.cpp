// The main window's small reactions to changes of its fields. They are connected to the
// controls' change signals, so they run for changes made by the program (loading, New) as well
// as for typing.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

#include "app/main_window.h"
#include "render/screen_preview.h"
#include "settings/position_window.h"
#include "widgets/dialog_seams.h"
#include "widgets/field_widgets.h"
#include "widgets/preview_image.h"

namespace zelvora {

namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kOcrb = QStringLiteral("OCRB");

QString LineCountText(const QPlainTextEdit* edit) {
    return QString::number(LinesOf(edit->toPlainText()).size()) + QStringLiteral(" 行");
}

}  // namespace

void MainWindow::ConnectBehaviours() {
    connect(Maddres, &QPlainTextEdit::textChanged, this, &MainWindow::ShowAddressLineCount);
    connect(MemoTsuushin, &QPlainTextEdit::textChanged, this, &MainWindow::ShowMessageLineCount);
    connect(CheckBox1, &QCheckBox::toggled, this, &MainWindow::KeepTransferPrintingExclusive);
    connect(CheckBox4, &QCheckBox::toggled, this, &MainWindow::KeepRecipientPrintingExclusive);
    connect(SBhikae, &QToolButton::toggled, this, &MainWindow::ToggleStubPrinting);
    connect(SEleftright, &QLineEdit::textChanged, this, &MainWindow::TakeLeftRightOffset);
    connect(SEtopbottom, &QLineEdit::textChanged, this, &MainWindow::TakeTopBottomOffset);
    // Only the user's choice changes the message's display font.
    connect(CBfont3, &QComboBox::activated, this, &MainWindow::ShowMessageInItsFont);
    connect(Image1, &PreviewImage::doubleClicked, this, &MainWindow::ShowLargePreview);
    // The preview keeps its proportions as the pane is resized.
    PanelImage->installEventFilter(this);
    connect(Splitter1, &QSplitter::splitterMoved, this, &MainWindow::ShowScreenPreview);

    const QList<QWidget*> withPopup = {
        Ekouza1, Ekouza2, Ekouza3,      Ezip,
        Ekanyu,  Maddres, MemoTsuushin, findChild<QWidget*>(QStringLiteral("RichEdit1"))};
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

void MainWindow::ShowAddressLineCount() {
    Ladno->setText(LineCountText(Maddres));
}

void MainWindow::ShowMessageLineCount() {
    Llineno->setText(LineCountText(MemoTsuushin));
}

void MainWindow::KeepTransferPrintingExclusive() {
    if (CheckBox1->isChecked()) {
        CheckBox4->setChecked(false);
    }
}

void MainWindow::KeepRecipientPrintingExclusive() {
    if (CheckBox4->isChecked()) {
        CheckBox1->setChecked(false);
    }
}

void MainWindow::ToggleStubPrinting() {
    const bool down = SBhikae->isChecked();
    SBhikae->setText(down ? QStringLiteral("控え印刷") : QStringLiteral("控え未印刷"));
    QPalette palette = SBhikae->palette();
    palette.setColor(QPalette::ButtonText,
                     down ? QColor(Qt::red) : QApplication::palette().color(QPalette::ButtonText));
    SBhikae->setPalette(palette);
    if (!down) {
        CheckBox5->setChecked(false);
    }
    CheckBox5->setEnabled(true);
}

void MainWindow::TakeLeftRightOffset() {
    leftRightOffset_ = IntegerOr(SEleftright->text(), 0);
}

void MainWindow::TakeTopBottomOffset() {
    topBottomOffset_ = IntegerOr(SEtopbottom->text(), 0);
}

void MainWindow::ResetLeftRightOffset() {
    SEleftright->setText(QStringLiteral("0"));
}

void MainWindow::ResetTopBottomOffset() {
    SEtopbottom->setText(QStringLiteral("0"));
}

void MainWindow::SelectOcrbForAccountNumber() {
    CBfont1->SelectName(CBfont1->Offers(kOcrb) ? kOcrb : kGothic);
}

void MainWindow::SelectOcrbForAmount() {
    CBfont2->SelectName(CBfont2->Offers(kOcrb) ? kOcrb : kGothic);
}

void MainWindow::SelectGothicForAccountNumber() {
    // Whichever of the three "フォント名" labels is clicked, the account-number list changes.
    CBfont1->SelectName(kGothic);
}

void MainWindow::ShowMessageInItsFont() {
    if (CBfont3->Name().isEmpty()) {
        return;
    }
    QFont font = MemoTsuushin->font();
    font.setFamily(CBfont3->Name());
    MemoTsuushin->setFont(font);
}

void MainWindow::OpenPrintPositionSettings() {
    dialogs::ExecModal(PrintPositionWindow());
}

}  // namespace zelvora
