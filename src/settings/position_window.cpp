/*
 * Builds a dialog from the PositionFields() table, with one spin field per entry on the page and
 * in the group box the entry names. Positions and SetPositions walk the same table and find each
 * field in fields_ by its name, so a new entry needs no code of its own here. showEvent takes a
 * snapshot into opened_ and reject puts it back. OK leaves the edits in the fields, where
 * Positions reads them afterwards.
 */
#include "settings/position_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "help/help_topics.h"
#include "widgets/control_hints.h"
#include "widgets/dialog_seams.h"
#include "widgets/field_widgets.h"

namespace zelvora {

namespace {

// Indexed by PositionField::page: the order here must match the page numbers in the table, which
// may run from 0 to 2.
const char16_t* const kPages[] = {u"振替先指定", u"受取人指定", u"通信欄・他"};

constexpr int kHelpContext = help_topic::kPrintPositions;
constexpr int kGroupHelpContext = help_topic::kPrintSettingsPage;

}  // namespace

PositionWindow::PositionWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("印刷位置設定"));
    // Windows do not inherit their owner's font: take the program's.
    if (parent != nullptr) {
        setFont(parent->font());
    }
    SetHelpContext(this, kHelpContext);

    auto* BitBtn1 =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"));
    auto* BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                    QStringLiteral("キャンセル"));
    auto* BitBtn3 = new QPushButton(style()->standardIcon(QStyle::SP_DialogResetButton),
                                    QStringLiteral("標準に戻す"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &PositionWindow::RestoreStandardPositions);
    // As in every other dialog: the reset on the left, OK and Cancel at the bottom right.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    std::vector<QVBoxLayout*> pageLayouts;
    for (const char16_t* caption : kPages) {
        auto* page = new QWidget;
        // The size is read before this page's layout is added, so the pages are named TabSheet1 to
        // TabSheet3.
        page->setObjectName(QStringLiteral("TabSheet%1").arg(pageLayouts.size() + 1));
        pageLayouts.push_back(new QVBoxLayout(page));
        PageControl1->addTab(page, QString::fromUtf16(caption));
    }
    // The positions of one box follow each other in the table.
    QGridLayout* grid = nullptr;
    const char16_t* group = nullptr;
    int inGroup = 0;
    for (const PositionField& position : PositionFields()) {
        // This compares addresses, not text: entries of one box must be adjacent and share one
        // string. The null start value makes the first entry open a box.
        if (position.group != group) {
            group = position.group;
            inGroup = 0;
            auto* box = new QGroupBox(QString::fromUtf16(group));
            SetHelpContext(box, kGroupHelpContext);
            grid = new QGridLayout(box);
            // Column 4 holds no widget and takes the spare width, which keeps both label and field
            // pairs together on the left.
            grid->setColumnStretch(4, 1);
            pageLayouts[static_cast<size_t>(position.page)]->addWidget(box);
        }
        auto* field = new SpinField(0, 10000, 10, 5);
        field->setObjectName(QLatin1String(position.name));
        SetHelpContext(field, kHelpContext);
        auto* label = new QLabel(QString::fromUtf16(position.label));
        label->setBuddy(field);
        // Two entries fit in a row, each using a label column and a field column. The fourth
        // (inGroup 3) goes to row 1, columns 2 and 3; the fifth starts row 2 at column 0.
        const int gridRow = inGroup / 2;
        const int column = inGroup % 2 * 2;
        ++inGroup;
        grid->addWidget(label, gridRow, column, Qt::AlignRight);
        grid->addWidget(field, gridRow, column + 1, Qt::AlignLeft);
        // Names must be unique, since a second insert under the same name would replace the first
        // field.
        fields_.insert(field->objectName(), field);
    }
    for (QVBoxLayout* layout : pageLayouts) {
        layout->addStretch();
    }

    auto* StatusBar1 = new QStatusBar;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->addWidget(
        new QLabel(QStringLiteral("私製払込書の印刷の設定です。通常は使用しないでください。")));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Needs fields_ complete, because SetPositions looks up every entry and uses the pointer
    // without a check.
    SetPositions(PrintPositions::Standard());
}

PrintPositions PositionWindow::Positions() const {
    // A field left without a number prints at the standard place, as it always has.
    PrintPositions positions;
    for (const PositionField& position : PositionFields()) {
        positions.*position.member =
            fields_.value(QLatin1String(position.name))->Number().value_or(position.standard);
    }
    return positions;
}

void PositionWindow::SetPositions(const PrintPositions& positions) {
    for (const PositionField& position : PositionFields()) {
        fields_.value(QLatin1String(position.name))
            ->setText(QString::number(positions.*position.member));
    }
}

// Only the fields change, not opened_, so Cancel after a reset still brings back the values from
// before it.
void PositionWindow::RestoreStandardPositions() {
    if (dialogs::AskYesNo(this, QStringLiteral("すべての印刷位置を標準の値に戻しますか？"))) {
        SetPositions(PrintPositions::Standard());
    }
}

void PositionWindow::reject() {
    // Cancel, Escape and the close box leave the positions as they were when the window opened.
    SetPositions(opened_);
    // Comes last because it emits the dialog's closing signals: whoever handles them already reads
    // the restored positions.
    QDialog::reject();
}

void PositionWindow::showEvent(QShowEvent* event) {
    // Taken through Positions(), so a field without a number is remembered, and later restored, as
    // its standard value.
    opened_ = Positions();
    PageControl1->setCurrentIndex(0);
    QDialog::showEvent(event);
}

}  // namespace zelvora
