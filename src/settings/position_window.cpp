/*
 * Builds a dialog of three tabs from one static table, which ties each field on screen to a string
 * member of PrintPositions. The constructor makes a SpinField per table row and files it in
 * fields_ under its name; Positions and SetPositions walk the same table to copy values out and
 * in. Showing the window takes a snapshot of the fields into opened_, and reject puts that
 * snapshot back, so edits stay only after OK.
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

// One editable value. The name serves both as the widget's object name and as its key in fields_,
// so it must be unique across all groups: with a duplicate, the later field would replace the
// earlier one in the hash, and the earlier would no longer be read or set.
struct FieldRow {
    const char* name;
    QString PrintPositions::*member;
    const char16_t* label;
};

struct GroupRow {
    // Index into kPages, counted from 0, so 2 is the third tab. The constructor uses it unchecked.
    int page;
    const char16_t* caption;
    std::vector<FieldRow> fields;
};

const char16_t* const kPages[] = {u"振替先指定", u"受取人指定", u"通信欄・他"};

// A row added here is enough to have its field created, filled and read back, since the
// constructor, Positions and SetPositions all loop over this table. It is built at the first call
// and shared from then on.
const std::vector<GroupRow>& Groups() {
    using P = PrintPositions;
    static const std::vector<GroupRow> groups = {
        {0,
         u"払出加入者名印刷位置　×0.1mm　（1mm=10）",
         {{"SEkanyuLleft", &P::SEkanyuLleft, u"左端"},
          {"SEkanyuLright", &P::SEkanyuLright, u"右端"},
          {"SEkanyuLtop", &P::SEkanyuLtop, u"上端"},
          {"SEkanyuLbottom", &P::SEkanyuLbottom, u"下端"}}},
        {0, u"口座番号印刷位置　×0.1mm　（1mm=10）", {{"SEkouza1", &P::SEkouza1, u"上から"}}},
        {1,
         u"住所印刷位置　×0.1mm　（1mm=10）",
         {{"SEharaiLleft", &P::SEharaiLleft, u"左端"},
          {"SEharaiLright", &P::SEharaiLright, u"右端"},
          {"SEharaiLtop", &P::SEharaiLtop, u"上端"},
          {"SEharaiLbottom", &P::SEharaiLbottom, u"下端"}}},
        {1,
         u"郵便番号印刷位置　×0.1mm　（1mm=10）",
         {{"SEzipleft", &P::SEzipleft, u"左から"}, {"SEziptop", &P::SEziptop, u"上から"}}},
        {1,
         u"名前印刷位置　×0.1mm　（1mm=10）",
         {{"SEharainameLeft", &P::SEharainameLeft, u"左端"},
          {"SEharainameRight", &P::SEharainameRight, u"右端"},
          {"SEharainameTop", &P::SEharainameTop, u"上端"},
          {"SEharainameBottom", &P::SEharainameBottom, u"下端"}}},
        {2,
         u"通信欄印刷位置　×0.1mm　（1mm=10）",
         {{"SEkingakLeft", &P::SEkingakLeft, u"左端"},
          {"SEkingakRight", &P::SEkingakRight, u"右端"},
          {"SEkingakTop", &P::SEkingakTop, u"上端"},
          {"SEkingakBottom", &P::SEkingakBottom, u"下端"}}},
        {2, u"特殊取扱指定印刷位置　×0.1mm (1mm=10)", {{"SEtokushu", &P::SEtokushu, u"上から"}}},
    };
    return groups;
}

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
    // reject is virtual, so this connection still runs PositionWindow::reject and its restoring of
    // the fields.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The reset changes the fields but not opened_, so Cancel after a reset still brings back the
    // values from before it.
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
        // The name is taken before the layout is pushed, so the first page has size 0 and becomes
        // TabSheet1.
        page->setObjectName(QStringLiteral("TabSheet%1").arg(pageLayouts.size() + 1));
        pageLayouts.push_back(new QVBoxLayout(page));
        PageControl1->addTab(page, QString::fromUtf16(caption));
    }
    for (const GroupRow& group : Groups()) {
        auto* box = new QGroupBox(QString::fromUtf16(group.caption));
        SetHelpContext(box, kGroupHelpContext);
        auto* grid = new QGridLayout(box);
        for (size_t i = 0; i < group.fields.size(); ++i) {
            const FieldRow& row = group.fields[i];
            auto* field = new SpinField(0, 10000, 10, 5);
            field->setObjectName(QString::fromLatin1(row.name));
            SetHelpContext(field, kHelpContext);
            auto* label = new QLabel(QString::fromUtf16(row.label));
            label->setBuddy(field);
            // Two fields share a grid row, each using one column for its label and one for itself.
            // The fourth field (i = 3) gets row 1, with its label in column 2 and the field in
            // column 3.
            const int gridRow = static_cast<int>(i / 2);
            const int column = static_cast<int>(i % 2) * 2;
            grid->addWidget(label, gridRow, column, Qt::AlignRight);
            grid->addWidget(field, gridRow, column + 1, Qt::AlignLeft);
            fields_.insert(field->objectName(), field);
        }
        // Column 4 lies past both pairs and takes up the spare width, which keeps the fields
        // together on the left.
        grid->setColumnStretch(4, 1);
        pageLayouts[static_cast<size_t>(group.page)]->addWidget(box);
    }
    // The stretch has to follow the last group of each page; it then holds the boxes at the top.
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
    // Keeps the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Must follow the loop that fills fields_: SetPositions uses each looked-up pointer without a
    // check, and a name not yet in the hash gives null.
    SetPositions(PrintPositions::Standard());
}

PrintPositions PositionWindow::Positions() const {
    PrintPositions positions;
    for (const GroupRow& group : Groups()) {
        for (const FieldRow& row : group.fields) {
            // The text is passed on as the field gives it, with no conversion or range check here.
            // Members that have no row in the table keep the value of a default PrintPositions.
            positions.*row.member = fields_.value(QString::fromLatin1(row.name))->text();
        }
    }
    return positions;
}

void PositionWindow::SetPositions(const PrintPositions& positions) {
    for (const GroupRow& group : Groups()) {
        for (const FieldRow& row : group.fields) {
            fields_.value(QString::fromLatin1(row.name))->setText(positions.*row.member);
        }
    }
}

void PositionWindow::RestoreStandardPositions() {
    if (dialogs::AskYesNo(this, QStringLiteral("すべての印刷位置を標準の値に戻しますか？"))) {
        SetPositions(PrintPositions::Standard());
    }
}

void PositionWindow::reject() {
    // Cancel, Escape and the close box leave the positions as they were when the window opened.
    SetPositions(opened_);
    // The fields are restored before this call, so code that reacts to the dialog's rejected
    // signal already sees the old positions.
    QDialog::reject();
}

void PositionWindow::showEvent(QShowEvent* event) {
    // Taken at showing and not in the constructor, because the window is reused: an earlier OK or
    // a call to SetPositions may have changed the fields since.
    opened_ = Positions();
    PageControl1->setCurrentIndex(0);
    QDialog::showEvent(event);
}

}  // namespace zelvora
