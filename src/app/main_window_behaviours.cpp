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
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

#include "app/dialog_seams.h"
#include "app/field_widgets.h"
#include "app/main_window.h"
#include "app/preview_image.h"
#include "render/screen_preview.h"
#include "settings/position_window.h"

namespace zelvora {

namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kOcrb = QStringLiteral("OCRB");

QString LineCountText(const QPlainTextEdit* edit) {
    return QString::number(LinesOf(edit->toPlainText()).size()) + QStringLiteral(" 行");
}

}  // namespace

void MainWindow::ConnectBehaviours() {
    connect(Maddres, &QPlainTextEdit::textChanged, this, &MainWindow::MaddresChange);
    connect(MemoTsuushin, &QPlainTextEdit::textChanged, this, &MainWindow::MemoTsuushinChange);
    connect(CheckBox1, &QCheckBox::toggled, this, &MainWindow::CheckBox1Click);
    connect(CheckBox4, &QCheckBox::toggled, this, &MainWindow::CheckBox4Click);
    connect(SBhikae, &QToolButton::toggled, this, &MainWindow::SBhikaeClick);
    connect(SEleftright, &QLineEdit::textChanged, this, &MainWindow::SEleftrightChange);
    connect(SEtopbottom, &QLineEdit::textChanged, this, &MainWindow::SEtopbottomChange);
    // Only the user's choice changes the message's display font.
    connect(CBfont3, &QComboBox::activated, this, &MainWindow::CBfont3Change);
    connect(Image1, &PreviewImage::doubleClicked, this, &MainWindow::ShowLargePreview);
    connect(Splitter1, &QSplitter::splitterMoved, this, &MainWindow::MpreviewClick);

    const QList<QWidget*> withPopup = {
        Ekouza1, Ekouza2, Ekouza3,      Ezip,
        Ekanyu,  Maddres, MemoTsuushin, findChild<QWidget*>(QStringLiteral("RichEdit1"))};
    for (QWidget* field : withPopup) {
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QWidget::customContextMenuRequested, this,
                [this](const QPoint&) { PopupMenu1->popup(QCursor::pos()); });
    }

    // Controls without a hint of their own show their parent's in the status bar.
    qApp->installEventFilter(this);
}

void MainWindow::DisplayHint(const QString& hint) {
    hintPanel_->setText(hint);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        QTimer::singleShot(0, this, &MainWindow::AfterFirstPaint);
    }
    if (event->type() == QEvent::StatusTip) {
        DisplayHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PanelImage && event->type() == QEvent::Resize && Image1->HasPicture()) {
        // A new width needs a new height to keep the picture's proportions.
        PanelImage->setMaximumHeight(
            PreviewPanelHeight(Image1->pictureSize(), PanelImage->width()));
    }
    if (event->type() == QEvent::Enter && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() == this && widget->statusTip().isEmpty()) {
            for (const QWidget* parent = widget->parentWidget();
                 parent != nullptr && parent != this; parent = parent->parentWidget()) {
                if (!parent->statusTip().isEmpty()) {
                    DisplayHint(parent->statusTip());
                    break;
                }
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::MaddresChange() {
    Ladno->setText(LineCountText(Maddres));
}

void MainWindow::MemoTsuushinChange() {
    Llineno->setText(LineCountText(MemoTsuushin));
}

void MainWindow::CheckBox1Click() {
    if (CheckBox1->isChecked()) {
        CheckBox4->setChecked(false);
    }
}

void MainWindow::CheckBox4Click() {
    if (CheckBox4->isChecked()) {
        CheckBox1->setChecked(false);
    }
}

void MainWindow::SBhikaeClick() {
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

void MainWindow::SEleftrightChange() {
    leftRightOffset_ = IntegerOr(SEleftright->text(), 0);
}

void MainWindow::SEtopbottomChange() {
    topBottomOffset_ = IntegerOr(SEtopbottom->text(), 0);
}

void MainWindow::Label12Click() {
    SEleftright->setText(QStringLiteral("0"));
}

void MainWindow::Label13Click() {
    SEtopbottom->setText(QStringLiteral("0"));
}

void MainWindow::Label18Click() {
    CBfont1->SelectName(CBfont1->Offers(kOcrb) ? kOcrb : kGothic);
}

void MainWindow::Label28Click() {
    CBfont2->SelectName(CBfont2->Offers(kOcrb) ? kOcrb : kGothic);
}

void MainWindow::Label25Click() {
    // Whichever of the three "フォント名" labels is clicked, the account-number list changes.
    CBfont1->SelectName(kGothic);
}

void MainWindow::CBfont3Change() {
    if (CBfont3->Name().isEmpty()) {
        return;
    }
    QFont font = MemoTsuushin->font();
    font.setFamily(CBfont3->Name());
    MemoTsuushin->setFont(font);
}

void MainWindow::Button1Click() {
    dialogs::ExecModal(*positionWindow_);
}

}  // namespace zelvora
