/*
 * Builds the form for one registered subscriber: an account number in three parts and a name that
 * may take several lines. The constructor takes each part's typing limit from the slip's own
 * field, puts the widgets into one group box and calls Open last. Fields() and SetFields() then
 * map the parts, left to right, to values 0 to 2 and the name to the entry's lines, so the two
 * have to change together.
 */
#include "registered/subscribers_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "help/help_topics.h"
#include "slip/slip_fields.h"
#include "slip/slip_record.h"
#include "widgets/control_hints.h"
#include "widgets/field_widgets.h"

namespace zelvora {

namespace {

const QString kDigitsHint = QStringLiteral("半角数字で入力して下さい。");

QLabel* NamedLabel(const char* name, const QString& text, const QString& hint = {}) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) {
        SetHint(label, hint);
    }
    return label;
}

// An account number part takes the typing limit of the slip's field of the same name.
QLineEdit* AccountPart(const char* name) {
    // Requires a name the slip has a field for. The limit also sets the width below: a limit of 5
    // gives room for seven zeros plus 12 pixels.
    const int limit = FindSlipField(QString::fromLatin1(name))->typingLimit;
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    LimitTyping(edit, limit, true);
    SetHint(edit, kDigitsHint);
    // Wide enough for its digits and a little more.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (limit + 2) +
                          12);
    return edit;
}

}  // namespace

SubscribersDialog::SubscribersDialog(BookOpener open, SlipLink link, QWidget* parent)
    : BookDialog(SubscribersBook(), help_topic::kRegisteredSubscribers, std::move(open),
                 std::move(link), parent) {
    setObjectName(QStringLiteral("TForm4"));

    auto* GroupBox6 = new QGroupBox(QStringLiteral("払出加入者"));
    GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
    Ekouza1 = AccountPart("Ekouza1");
    Ekouza2 = AccountPart("Ekouza2");
    Ekouza3 = AccountPart("Ekouza3");
    Ekanyu = new QPlainTextEdit;
    Ekanyu->setObjectName(QStringLiteral("Ekanyu"));
    Ekanyu->setLineWrapMode(QPlainTextEdit::NoWrap);
    Ekanyu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Ekanyu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the memo instead of typing a tab character into the name.
    Ekanyu->setTabChangesFocus(true);
    SetHint(Ekanyu, QStringLiteral("加入者名を入力して下さい。"));

    auto* grid = new QGridLayout(GroupBox6);
    QLabel* Label3 = NamedLabel("Label3", QStringLiteral("口座番号"), QStringLiteral("半角数字"));
    Label3->setBuddy(Ekouza1);
    grid->addWidget(Label3, 0, 0);
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(Ekouza1);
    accountRow->addWidget(NamedLabel("Label4", QStringLiteral("－"), QStringLiteral("半角数字")));
    accountRow->addWidget(Ekouza2);
    accountRow->addWidget(NamedLabel("Label5", QStringLiteral("－"), QStringLiteral("半角数字")));
    accountRow->addWidget(Ekouza3);
    accountRow->addStretch();
    grid->addLayout(accountRow, 0, 1);
    QLabel* Label7 = NamedLabel("Label7", QStringLiteral("加入者名"));
    Label7->setBuddy(Ekanyu);
    grid->addWidget(Label7, 1, 0, Qt::AlignTop);
    grid->addWidget(Ekanyu, 1, 1);
    SetFieldsBox(GroupBox6);

    // The overrides read widgets made above, so opening has to wait until all of them exist.
    Open(QSize(474, 247));
}

// The parts stay separate texts, so leading zeros survive: 00120, 3 and 45 become those three
// values, unpadded.
BookEntry SubscribersDialog::Fields() const {
    return {
        {}, {Ekouza1->text(), Ekouza2->text(), Ekouza3->text()}, LinesOf(Ekanyu->toPlainText())};
}

// An entry with one value fills Ekouza1 and blanks the other two, as value() gives an empty text
// past the end.
void SubscribersDialog::SetFields(const BookEntry& entry) {
    Ekouza1->setText(entry.values.value(0));
    Ekouza2->setText(entry.values.value(1));
    Ekouza3->setText(entry.values.value(2));
    Ekanyu->setPlainText(TextForLines(entry.lines));
}

// Takes the first line only, so a name of the lines A and B proposes A; with no text the proposal
// is empty.
QString SubscribersDialog::ProposedName() const {
    return LinesOf(Ekanyu->toPlainText()).value(0);
}

}  // namespace zelvora
