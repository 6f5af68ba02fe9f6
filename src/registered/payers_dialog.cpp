/*
 * Builds the form for one registered payer and translates between its widgets and a BookEntry. The
 * constructor makes the widgets, hands their group box to BookDialog and calls Open last. After
 * that Fields() and SetFields() carry the data, with the postal code as value 0, the name as value
 * 1 and the address as the lines; both must keep that order, or stored entries land in the wrong
 * fields.
 */
#include "registered/payers_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "help/help_topics.h"
#include "postal/postal_popup.h"
#include "slip/slip_record.h"
#include "widgets/control_hints.h"
#include "widgets/dialog_seams.h"
#include "widgets/field_widgets.h"
#include "widgets/theme_colours.h"

namespace zelvora {

namespace {

QLabel* NamedLabel(const char* name, const QString& text, QWidget* buddy = nullptr) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

}  // namespace

PayersDialog::PayersDialog(BookOpener open, SlipLink link, QWidget* parent)
    : BookDialog(PayersBook(), help_topic::kRegisteredPayers, std::move(open), std::move(link),
                 parent) {
    setObjectName(QStringLiteral("TForm3"));

    auto* GroupBox6 = new QGroupBox(QStringLiteral("払込人"));
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    Ezip = new QLineEdit;
    Ezip->setObjectName(QStringLiteral("Ezip"));
    // Eight characters hold a code with its hyphen, as in 123-4567.
    LimitTyping(Ezip, 8, true);
    SetHint(Ezip, QStringLiteral("半角"));
    auto* Label36 = NamedLabel("Label36", QStringLiteral("例) 123-4567"));
    SetTextColour(Label36, Qt::blue);
    Maddres = new QPlainTextEdit;
    Maddres->setObjectName(QStringLiteral("Maddres"));
    // With wrapping off, a row on screen is a line of the text, so the user sees the lines that
    // Fields() will take.
    Maddres->setLineWrapMode(QPlainTextEdit::NoWrap);
    Maddres->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Maddres->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Maddres->setTabChangesFocus(true);
    QFont memoFont = Maddres->font();
    memoFont.setFamily(QStringLiteral("ＭＳ ゴシック"));
    Maddres->setFont(memoFont);
    // A whole postal code offers its address here as in the main window.
    AttachPostalPopup(Ezip, Maddres, [this](const QString& question) {
        return dialogs::AskYesNo(this, question);
    });
    Ename = new QLineEdit;
    Ename->setObjectName(QStringLiteral("Ename"));

    // The widgets were made without a parent; adding them to this box's layout makes GroupBox6
    // their parent, which then deletes them.
    auto* grid = new QGridLayout(GroupBox6);
    grid->addWidget(NamedLabel("Label10", QStringLiteral("郵便番号"), Ezip), 0, 0);
    auto* zipRow = new QHBoxLayout;
    zipRow->addWidget(Ezip);
    zipRow->addWidget(Label36);
    zipRow->addStretch();
    grid->addLayout(zipRow, 0, 1);
    grid->addWidget(NamedLabel("Label11", QStringLiteral("住所"), Maddres), 1, 0, Qt::AlignTop);
    grid->addWidget(Maddres, 1, 1);
    grid->addWidget(NamedLabel("Label37", QStringLiteral("名前"), Ename), 2, 0);
    grid->addWidget(Ename, 2, 1);
    SetFieldsBox(GroupBox6);

    connect(AddButton("Button6", QStringLiteral("クリア(&S)")), &QPushButton::clicked, this,
            &PayersDialog::ClearFields);
    // Comes last, since the overrides of Fields() and SetFields() use widgets that exist only by
    // now.
    Open(QSize(468, 303));
}

BookEntry PayersDialog::Fields() const {
    return {{}, {Ezip->text(), Ename->text()}, LinesOf(Maddres->toPlainText())};
}

void PayersDialog::SetFields(const BookEntry& entry) {
    Ezip->setText(entry.values.value(0));
    Ename->setText(entry.values.value(1));
    Maddres->setPlainText(TextForLines(entry.lines));
}

QString PayersDialog::ProposedName() const {
    return Ename->text();
}

// An empty BookEntry holds no values, and value() gives an empty text for a missing index, so each
// field goes blank.
void PayersDialog::ClearFields() {
    SetFields(BookEntry{});
}

}  // namespace zelvora
