// The slip form's pages and their fields.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/slip_form.h"
#include "help/help_topics.h"
#include "postal/postal_code.h"
#include "slip/slip_fields.h"
#include "widgets/control_hints.h"
#include "widgets/field_widgets.h"
#include "widgets/theme_colours.h"

namespace zelvora {

namespace {

// The shared wordings stand here because several pages use them: kDigitHint serves the three
// account boxes, kSizeHint the sizes of the account number, the amount and the message, and
// kOcrbNote with its hint both OCRB notes.
const QString kDigitHint = QStringLiteral("半角数字で入力して下さい。");
const QString kSizeHint = QStringLiteral("10-12ポイントが適当です。");
const QString kOcrbNote = QStringLiteral("「OCRB」フォントを推奨します。");
const QString kOcrbNoteHint = QStringLiteral("クリックすると、OCRBフォントを探します。");
const QString kResetHint =
    QStringLiteral("クリックすると初期値になります。|クリックすると初期値になります。");

// Returns the widget with its own type, so a control can be created, named and stored in one
// expression. The object name is more than a label: it is the key into the slip field table, and
// ConnectKeyboard gives Enter its moving-on only in line edits that have a name. Renaming a
// control here therefore means renaming its entry there too.
template <typename Widget>
Widget* Named(Widget* widget, const char* name, const QString& hint = {}) {
    widget->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) {
        SetHint(widget, hint);
    }
    return widget;
}

// The typing limit of a slip field's control, as the field table gives it.
int TypingLimit(const char* name) {
    // A name that the table lacks stops a debug build at the assertion; otherwise the limit
    // becomes 0, which the account boxes' run-on treats as having no full length.
    const SlipField* field = FindSlipField(QString::fromLatin1(name));
    Q_ASSERT(field != nullptr);
    return field != nullptr ? field->typingLimit : 0;
}

// Takes the limit from the field table under the same name the control gets, so the name must be
// one of the slip's fields and the two cannot drift apart.
QLineEdit* Line(const char* name, bool inputMethodClosed, const QString& hint = {}) {
    auto* edit = Named(new QLineEdit, name, hint);
    LimitTyping(edit, TypingLimit(name), inputMethodClosed);
    return edit;
}

// Makes a field of fixed height for visibleLines lines. Wrapping is off, so one typed line takes
// one line on the screen and a long one scrolls sideways instead of folding.
QPlainTextEdit* Lines(const char* name, int visibleLines, const QString& hint = {}) {
    auto* edit = Named(new QPlainTextEdit, name, hint);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab leaves the field for the next one; by default a plain text edit would insert a tab
    // character.
    edit->setTabChangesFocus(true);
    // The frame and the document's margin both count twice, for the top and the bottom edge.
    const int frame =
        2 * edit->frameWidth() + 2 * static_cast<int>(edit->document()->documentMargin());
    // With a line spacing of 16, a frame of 1 and a margin of 4, three lines give 16 * 3 + 10 + 4
    // = 62 pixels. The font measured is the one the control has at this moment; a later change of
    // font does not alter the fixed height by itself.
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * visibleLines + frame + 4);
    return edit;
}

// The typing limit is looked up by name as in Line, so a size field also needs its entry in the
// field table.
SpinField* Size(const char* name, const QString& hint = {}) {
    return Named(new SpinField(1, 999, 1, TypingLimit(name)), name, hint);
}

FontList* Font(const char* name, const QString& hint = {}) {
    return Named(new FontList, name, hint);
}

QCheckBox* Check(const char* name, const QString& caption, const QString& hint = {}) {
    return Named(new QCheckBox(caption), name, hint);
}

ClickableLabel* Clickable(const char* name, const QString& text, const QString& hint = {}) {
    return Named(new ClickableLabel(text), name, hint);
}

// With a buddy, the label belongs to that field, and a mnemonic in its text would move the focus
// there. Without one it is plain text, like the dashes between the account boxes.
QLabel* Caption(const QString& text, QWidget* buddy = nullptr) {
    auto* label = new QLabel(text);
    if (buddy != nullptr) {
        label->setBuddy(buddy);
    }
    return label;
}

QLabel* Note(const QString& text, const QColor& color) {
    auto* label = new QLabel(text);
    SetTextColour(label, color);
    // A long note folds within the page instead of forcing the page to its full width.
    label->setWordWrap(true);
    return label;
}

// A row of widgets, left-aligned.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) {
        row->addWidget(widget);
    }
    // The stretch takes the spare width, so the widgets stay together at the left at their own
    // sizes.
    row->addStretch();
    return row;
}

QPushButton* Button(const char* name, const QString& caption, int help) {
    auto* button = Named(new QPushButton(caption), name);
    SetHelpContext(button, help);
    return button;
}

// PrintScale counts in hundredths of a percent while the box shows percent: 9950 / 100.0 is shown
// as 99.50 %. Code that moves a scale in or out of these boxes has to convert by the same factor
// of 100.
QDoubleSpinBox* PercentBox(const char* name) {
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(2);
    box->setSingleStep(0.01);
    // The range has to come before the value: a new box ends at 99.99, and a larger value set
    // first would be cut down to that.
    box->setRange(PrintScale::Min / 100.0, PrintScale::Max / 100.0);
    box->setValue(PrintScale::Unity / 100.0);
    box->setSuffix(QStringLiteral(" %"));
    box->setAlignment(Qt::AlignRight);
    // Holding an arrow down speeds the stepping up, which matters with steps of 0.01.
    box->setAccelerated(true);
    return box;
}

}  // namespace

// Fixes the width at one digit more than asked for, plus 14 pixels for the frame and margins. With
// digits 7 pixels wide, 8 characters give 7 * 9 + 14 = 77 pixels.
void SlipForm::SetWidthInDigits(QWidget* widget, int characters) {
    // Every field sized so is in the window's font: one measure serves them all.
    if (digitWidth_ == 0) {
        // Zero stands for "not measured yet". The first field sized supplies the measure, so a
        // field with a different font must not be sized through this method.
        digitWidth_ = widget->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    }
    widget->setFixedWidth(digitWidth_ * (characters + 1) + 14);
}

// Builds the page without a parent; whoever calls it has to place it. The layouts hand their
// widgets to the page, so the controls are deleted with it. Controls that other methods react to
// are kept in members, while the others stay local and carry their object names.
QWidget* SlipForm::BuildTransferPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    printSubscriber_ = Check("CheckBox1", QStringLiteral("振替先口座番号・加入者名を印刷する"),
                             QStringLiteral("口座番号・加入者を印刷します。"));
    layout->addWidget(printSubscriber_);
    layout->addWidget(Caption(QStringLiteral("振替先指定は受取人指定と排他印刷です。")));

    auto* account = new QGroupBox(QStringLiteral("振替先口座番号"));
    auto* accountGrid = new QGridLayout(account);
    // The three boxes are the ones ConnectKeyboard chains together. Their object names decide when
    // a box counts as full, because the run-on looks the typing limit up by name.
    accountSymbol_ = Line("Ekouza1", true, kDigitHint);
    accountCheckDigit_ = Line("Ekouza2", true, kDigitHint);
    accountNumber_ = Line("Ekouza3", true, kDigitHint);
    SetWidthInDigits(accountSymbol_, 5);
    SetWidthInDigits(accountCheckDigit_, 1);
    SetWidthInDigits(accountNumber_, 8);
    accountFont_ = Font("CBfont1", QStringLiteral("OCRBフォントを推奨します。"));
    auto* accountSize = Size("SpinEditFont1", kSizeHint);
    auto* accountFontLabel = Clickable("Label15", QStringLiteral("フォント名"));
    auto* accountOcrbNote = Clickable("Label18", kOcrbNote, kOcrbNoteHint);
    // The caption and the note below the list do the same thing: a click on either one picks the
    // font for the account number.
    connect(accountFontLabel, &ClickableLabel::clicked, this,
            &SlipForm::SelectOcrbForAccountNumber);
    connect(accountOcrbNote, &ClickableLabel::clicked, this, &SlipForm::SelectOcrbForAccountNumber);
    accountGrid->addWidget(Caption(QStringLiteral("口座番号"), accountSymbol_), 0, 0);
    // The boxes and dashes share one cell spanning three columns, so their widths do not dictate
    // those of the font and size columns below.
    accountGrid->addLayout(Row({accountSymbol_, Caption(QStringLiteral("－")), accountCheckDigit_,
                                Caption(QStringLiteral("－")), accountNumber_}),
                           0, 1, 1, 3);
    accountGrid->addWidget(accountFontLabel, 1, 0);
    accountGrid->addWidget(accountFont_, 1, 1);
    accountGrid->addWidget(Caption(QStringLiteral("サイズ"), accountSize), 1, 2);
    accountGrid->addWidget(accountSize, 1, 3);
    accountGrid->addWidget(accountOcrbNote, 2, 1, 1, 3);
    layout->addWidget(account);

    auto* name = new QGroupBox(QStringLiteral("振替先加入者名"));
    auto* nameGrid = new QGridLayout(name);
    subscriberName_ = Lines("Ekanyu", 3, QStringLiteral("加入者名を入力して下さい。"));
    subscriberFont_ = Font("CBfont5");
    subscriberSize_ = Size("SEfont5", QStringLiteral("１行だと18ポイントが適当です。"));
    auto* autoNameSize = Check("CheckBoxfont5", QStringLiteral("フォントの大きさを自動設定にする"),
                               QStringLiteral("フォントの大きさを自動設定にします。"));
    auto* nameFontLabel = Clickable("Label25", QStringLiteral("フォント名"));
    connect(nameFontLabel, &ClickableLabel::clicked, this, &SlipForm::SelectGothicForAccountNumber);
    // Aligned to the top, the caption stands beside the first of the three lines instead of the
    // middle of the field.
    nameGrid->addWidget(Caption(QStringLiteral("加入者名"), subscriberName_), 0, 0, Qt::AlignTop);
    nameGrid->addWidget(subscriberName_, 0, 1, 1, 3);
    nameGrid->addWidget(nameFontLabel, 1, 0);
    nameGrid->addWidget(subscriberFont_, 1, 1);
    nameGrid->addWidget(Caption(QStringLiteral("サイズ"), subscriberSize_), 1, 2);
    nameGrid->addWidget(subscriberSize_, 1, 3);
    nameGrid->addWidget(autoNameSize, 2, 1, 1, 3);
    layout->addWidget(name);

    auto* subscribers =
        Button("Button3", QStringLiteral("登録加入者(&K)"), help_topic::kRegisteredSubscribers);
    // The click is passed on as a signal; the form opens no dialog itself, and the registered
    // entries come back through SubscriberLink.
    connect(subscribers, &QPushButton::clicked, this, &SlipForm::subscribersRequested);
    layout->addLayout(Row({subscribers}));
    layout->addStretch();
    return page;
}

// Builds the page in the same way as BuildTransferPage. The address and the name share one font
// list but have a size each.
QWidget* SlipForm::BuildRecipientPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Kept in a member, as the transfer page's switch is, because the two blocks exclude each
    // other and the form has to reach both switches.
    printRecipient_ = Check("CheckBox4", QStringLiteral("受取人を印刷する"),
                            QStringLiteral("払込人を印刷します。"));
    layout->addWidget(printRecipient_);
    layout->addWidget(Caption(QStringLiteral("受取人指定は振替先指定と排他印刷です。")));

    auto* recipient = new QGroupBox(QStringLiteral("受取人"));
    auto* grid = new QGridLayout(recipient);
    recipientZip_ = Line("Ezip", true, QStringLiteral("半角"));
    // The validator is looked for among the edit's children, so this has to follow Line, which
    // calls LimitTyping. If none is found, pasted text gets no conversion and the field works on
    // without it.
    if (auto* typing = recipientZip_->findChild<TypingValidator*>()) {
        typing->ConvertPasted(NormalizePostalCode);
    }
    SetWidthInDigits(recipientZip_, 8);
    recipientAddress_ = Lines("Maddres", 4);
    // The field is registered while the page is being built, because its display face is given
    // when the page is first placed; an entry added after that would come too late.
    displayFaceFields_.push_back(recipientAddress_);
    // The label starts with the unit alone; the count belongs to ShowAddressLineCount.
    addressLineCount_ = Named(new QLabel(QStringLiteral("行")), "Ladno");
    recipientName_ = Line("Ename", false);
    recipientFont_ = Font("CBfont4");
    auto* addressSize = Size("SEfont4");
    auto* nameSize = Size("SEfont441");
    auto* recipientFontLabel = Clickable("Label19", QStringLiteral("フォント名"));
    connect(recipientFontLabel, &ClickableLabel::clicked, this,
            &SlipForm::SelectGothicForAccountNumber);

    grid->addWidget(Caption(QStringLiteral("郵便番号"), recipientZip_), 0, 0);
    grid->addLayout(Row({recipientZip_, Note(QStringLiteral("例) 1234567"), Qt::blue)}), 0, 1);
    // The caption and the line count sit one above the other, and the stretch below keeps them at
    // the top beside the four-line field.
    auto* addressCaption = new QVBoxLayout;
    addressCaption->addWidget(Caption(QStringLiteral("住所"), recipientAddress_));
    addressCaption->addWidget(addressLineCount_);
    addressCaption->addStretch();
    grid->addLayout(addressCaption, 1, 0);
    grid->addWidget(recipientAddress_, 1, 1);
    grid->addWidget(Caption(QStringLiteral("名前"), recipientName_), 2, 0);
    grid->addWidget(recipientName_, 2, 1);
    grid->addWidget(recipientFontLabel, 3, 0);
    grid->addWidget(recipientFont_, 3, 1);
    grid->addLayout(Row({Caption(QStringLiteral("住所"), addressSize), addressSize,
                         Caption(QStringLiteral("名前"), nameSize), nameSize}),
                    4, 1);
    layout->addWidget(recipient);

    auto* payers = Button("Button2", QStringLiteral("登録受取人"), help_topic::kRegisteredPayers);
    connect(payers, &QPushButton::clicked, this, &SlipForm::payersRequested);
    layout->addLayout(Row({payers}));
    layout->addStretch();
    return page;
}

// The amount's print switch stays local: unlike those of the transfer and recipient blocks, it
// excludes no other switch.
QWidget* SlipForm::BuildAmountPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* printAmount =
        Check("CheckBox2", QStringLiteral("金額を印刷する"), QStringLiteral("金額を印刷します。"));
    layout->addWidget(printAmount);

    auto* amount = new QGroupBox(QStringLiteral("金額"));
    auto* grid = new QGridLayout(amount);
    amount_ = Line("SEkingaku", false);
    SetWidthInDigits(amount_, 10);
    amountFont_ = Font("CBfont2", QStringLiteral("OCRBフォントを推奨します。"));
    auto* amountSize = Size("SpinEditFont2", kSizeHint);
    auto* amountFontLabel = Clickable("Label16", QStringLiteral("フォント名"));
    auto* amountOcrbNote = Clickable("Label28", kOcrbNote, kOcrbNoteHint);
    connect(amountFontLabel, &ClickableLabel::clicked, this, &SlipForm::SelectOcrbForAmount);
    connect(amountOcrbNote, &ClickableLabel::clicked, this, &SlipForm::SelectOcrbForAmount);
    grid->addWidget(Caption(QStringLiteral("金額"), amount_), 0, 0);
    // The Row keeps the field at the left. Put straight into the three columns, a widget of fixed
    // width would be centred in them.
    grid->addLayout(Row({amount_}), 0, 1, 1, 3);
    grid->addWidget(amountFontLabel, 1, 0);
    grid->addWidget(amountFont_, 1, 1);
    grid->addWidget(Caption(QStringLiteral("サイズ"), amountSize), 1, 2);
    grid->addWidget(amountSize, 1, 3);
    grid->addWidget(amountOcrbNote, 2, 1, 1, 3);
    layout->addWidget(amount);
    layout->addStretch();
    return page;
}

// Holds two groups: the message with its font, and below it an untitled one with the category, the
// slip number, special handling, the claim date and the summary switch.
QWidget* SlipForm::BuildMessagePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* message = new QGroupBox(QStringLiteral("通信文"));
    auto* grid = new QGridLayout(message);
    auto* printMessage = Check("CheckBox3", QStringLiteral("通信欄を印刷する"),
                               QStringLiteral("通信欄を印刷します。"));
    message_ = Lines("MemoTsuushin", 6);
    // Registered for its display face during building, for the same reason as the address field.
    displayFaceFields_.push_back(message_);
    messageLineCount_ = Named(new QLabel(QStringLiteral("行")), "Llineno");
    messageFont_ = Font("CBfont3");
    auto* messageSize = Size("SEtsushin", kSizeHint);
    auto* messageFontLabel = Clickable("Label17", QStringLiteral("フォント名"));
    connect(messageFontLabel, &ClickableLabel::clicked, this,
            &SlipForm::SelectGothicForAccountNumber);
    grid->addWidget(printMessage, 0, 0, 1, 4);
    auto* messageCaption = new QVBoxLayout;
    messageCaption->addWidget(Caption(QStringLiteral("通信文"), message_));
    messageCaption->addWidget(messageLineCount_);
    messageCaption->addStretch();
    grid->addLayout(messageCaption, 1, 0);
    grid->addWidget(message_, 1, 1, 1, 3);
    grid->addWidget(messageFontLabel, 2, 0);
    grid->addWidget(messageFont_, 2, 1);
    grid->addWidget(Caption(QStringLiteral("サイズ"), messageSize), 2, 2);
    grid->addWidget(messageSize, 2, 3);
    layout->addWidget(message);

    auto* other = new QGroupBox;
    auto* otherGrid = new QGridLayout(other);
    auto* categoryChoice = Named(new QComboBox, "ComboBox11");
    // The choices come from the shared lists and not from literals here, so a change to them
    // belongs where the lists are defined.
    categoryChoice->addItems(kCategoryEntries);
    auto* slipNumber = Line("Eharaikouza2", false);
    SetWidthInDigits(slipNumber, 5);
    auto* handlingChoice = Named(new QComboBox, "ComboBox12");
    handlingChoice->addItems(kSpecialHandlingEntries);
    auto* claimDate = Line("Eseikyu", false);
    // Its caption ties it to stub printing, which is switched by a button outside the pages; the
    // member lets the form reach it from there.
    printSummary_ = Check("CheckBox5", QStringLiteral("摘要を印刷する（控え印刷時のみ）"));
    otherGrid->addWidget(Caption(QStringLiteral("区分"), categoryChoice), 0, 0);
    otherGrid->addLayout(Row({categoryChoice}), 0, 1);
    otherGrid->addWidget(Caption(QStringLiteral("払出書番号"), slipNumber), 1, 0);
    otherGrid->addLayout(Row({slipNumber}), 1, 1);
    otherGrid->addWidget(Caption(QStringLiteral("特殊取扱指定"), handlingChoice), 2, 0);
    otherGrid->addLayout(Row({handlingChoice}), 2, 1);
    otherGrid->addWidget(Caption(QStringLiteral("請求日付"), claimDate), 3, 0);
    otherGrid->addWidget(claimDate, 3, 1);
    otherGrid->addWidget(Caption(QStringLiteral("(控え印刷時用)")), 4, 1);
    otherGrid->addWidget(printSummary_, 5, 0, 1, 2);
    layout->addWidget(other);
    layout->addStretch();
    return page;
}

// The shift on this page belongs to the document, while the scale group's title says that the
// scale is remembered per printer. Both are read out separately, through LeftRightOffset,
// TopBottomOffset and Scale.
QWidget* SlipForm::BuildPrintSettingsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* shift =
        new QGroupBox(QStringLiteral("全体印刷位置微調整　×0.1mm（1mm=10、逆は－で指定）"));
    auto* grid = new QGridLayout(shift);
    // Values are in tenths of a millimetre, so 25 moves the print 2.5 mm to the right and -25 the
    // same distance to the left. The field below does the same for down and up.
    leftRightOffset_ =
        Named(new SpinField(-10000, 10000, 10, TypingLimit("SEleftright")), "SEleftright");
    topBottomOffset_ =
        Named(new SpinField(-10000, 10000, 10, TypingLimit("SEtopbottom")), "SEtopbottom");
    // Both fields start with a written 0, so the page shows no shift until a document sets one.
    leftRightOffset_->setText(QStringLiteral("0"));
    topBottomOffset_->setText(QStringLiteral("0"));
    // These labels name the direction in which a positive value moves the print, and a click on
    // one sets its field back to 0.
    auto* resetLeftRight = Clickable("Label12", QStringLiteral("右へ"), kResetHint);
    auto* resetTopBottom = Clickable("Label13", QStringLiteral("下へ"), kResetHint);
    connect(resetLeftRight, &ClickableLabel::clicked, this,
            [this] { leftRightOffset_->setText(QStringLiteral("0")); });
    connect(resetTopBottom, &ClickableLabel::clicked, this,
            [this] { topBottomOffset_->setText(QStringLiteral("0")); });
    auto* centreLeftRight = Named(new QToolButton, "SBleftcenter");
    auto* centreTopBottom = Named(new QToolButton, "SBtopcenter");
    centreLeftRight->setText(QStringLiteral("左右中央"));
    centreTopBottom->setText(QStringLiteral("上下中央"));
    // Centring goes out as a request because the form holds no printer or paper size to work it
    // out from; the result can come back through SetLeftRightOffset and SetTopBottomOffset.
    connect(centreLeftRight, &QToolButton::clicked, this, &SlipForm::centreLeftRightRequested);
    connect(centreTopBottom, &QToolButton::clicked, this, &SlipForm::centreTopBottomRequested);
    grid->addWidget(resetLeftRight, 0, 0);
    grid->addWidget(leftRightOffset_, 0, 1);
    grid->addWidget(centreLeftRight, 0, 2);
    grid->addWidget(resetTopBottom, 1, 0);
    grid->addWidget(topBottomOffset_, 1, 1);
    grid->addWidget(centreTopBottom, 1, 2);
    // Column 3 holds no control of its own and takes the spare width, which keeps the fields and
    // buttons together at the left. The note below spans it and can use the full width.
    grid->setColumnStretch(3, 1);
    grid->addWidget(Note(QStringLiteral("レーザープリンタは左右中央で印刷テストしてからご使用"
                                        "下さい。"),
                         Qt::blue),
                    2, 0, 1, 4);
    layout->addWidget(shift);
    layout->addWidget(BuildScaleGroup());

    auto* positionSettings =
        Button("Button1", QStringLiteral("詳細印刷設定(&S)..."), help_topic::kPrintPositions);
    connect(positionSettings, &QPushButton::clicked, this, &SlipForm::positionSettingsRequested);
    layout->addLayout(Row({positionSettings}));
    layout->addStretch();
    return page;
}

// The two boxes are made by PercentBox and skip the typing limit lookup, so their names need no
// entry in the field table.
QWidget* SlipForm::BuildScaleGroup() {
    auto* group = new QGroupBox(QStringLiteral("倍率補正（プリンタごとに記憶）"));
    auto* grid = new QGridLayout(group);
    scaleX_ = PercentBox("SEscaleX");
    scaleY_ = PercentBox("SEscaleY");
    auto* calibrate = Named(new QPushButton(QStringLiteral("位置合わせ(&C)...")), "BtnCalibrate");
    connect(calibrate, &QPushButton::clicked, this, &SlipForm::calibrationRequested);
    grid->addWidget(Caption(QStringLiteral("横"), scaleX_), 0, 0);
    grid->addWidget(scaleX_, 0, 1);
    grid->addWidget(calibrate, 0, 2);
    grid->addWidget(Caption(QStringLiteral("縦"), scaleY_), 1, 0);
    grid->addWidget(scaleY_, 1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

}  // namespace zelvora
