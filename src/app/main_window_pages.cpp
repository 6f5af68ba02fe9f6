// The six pages of the main window's tab control and their fields.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "slip/slip_fields.h"
#include "widgets/control_hints.h"
#include "widgets/field_widgets.h"

namespace zelvora {

namespace {

// Builds tab pages as trees of widgets and layouts. The small helpers create a control, give it
// its object name and hint and, for text and size fields, look up the typing limit under that same
// name. The Build methods keep the controls other code needs in members, connect labels and
// buttons to the window's slots, and return a page without a parent. Controls are created
// parentless as well and are adopted once their layout belongs to a page, so a control left out of
// the layouts would have no owner.
const QString kDigitHint = QStringLiteral("半角数字で入力して下さい。");
const QString kSizeHint = QStringLiteral("10-12ポイントが適当です。");
const QString kOcrbNote = QStringLiteral("「OCRB」フォントを推奨します。");
const QString kOcrbNoteHint = QStringLiteral("クリックすると、OCRBフォントを探します。");
const QString kResetHint =
    QStringLiteral("クリックすると初期値になります。|クリックすると初期値になります。");
const QString kDisplayFace = QStringLiteral("ＭＳ ゴシック");

// Returns the pointer with its own type, so that creating, naming and storing a control fit in one
// expression. With an empty hint SetHint is not called at all.
template <typename Widget>
Widget* Named(Widget* widget, const char* name, const QString& hint = {}) {
    widget->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) {
        SetHint(widget, hint);
    }
    return widget;
}

// Wide enough for `characters` digits.
void SetWidthInDigits(QWidget* widget, int characters) {
    // One digit more than asked for, plus 14 pixels for the frame and margins: with digits 8
    // pixels wide, 5 characters give 8 * 6 + 14 = 62. The font is measured now, so a font set
    // later does not change the width.
    const int digit = widget->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    widget->setFixedWidth(digit * (characters + 1) + 14);
}

// The typing limit of a slip field's control, as the field table gives it.
int TypingLimit(const char* name) {
    const SlipField* field = FindSlipField(QString::fromLatin1(name));
    // Stops a debug build on a name that is not in the field table. In a release build the
    // assertion is gone and the line below returns 0 instead of following a null pointer.
    Q_ASSERT(field != nullptr);
    return field != nullptr ? field->typingLimit : 0;
}

// The name serves twice, as object name and as key to the typing limit, so it must match an entry
// of the field table exactly.
QLineEdit* Line(const char* name, bool inputMethodClosed, const QString& hint = {}) {
    auto* edit = Named(new QLineEdit, name, hint);
    LimitTyping(edit, TypingLimit(name), inputMethodClosed);
    return edit;
}

QPlainTextEdit* Lines(const char* name, int visibleLines, const QString& hint = {}) {
    auto* edit = Named(new QPlainTextEdit, name, hint);
    // Without wrapping, one typed line takes exactly one line on screen, so the visible height
    // matches the number of lines entered; a long line brings up the horizontal scroll bar.
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // By default Tab would type a tab character here and keep the keyboard from leaving the field.
    edit->setTabChangesFocus(true);
    // The frame and the document margin each count twice, above and below the text. With a frame
    // of 1 and a margin of 4 that is 2 + 8 = 10; three lines of 16 pixels then make a height of 48
    // + 10 + 4 = 62.
    const int frame =
        2 * edit->frameWidth() + 2 * static_cast<int>(edit->document()->documentMargin());
    edit->setFixedHeight(edit->fontMetrics().lineSpacing() * visibleLines + frame + 4);
    return edit;
}

// As with Line, the typing limit is looked up by name, so a new size field needs its entry in the
// field table first.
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

QLabel* Caption(const QString& text, QWidget* buddy = nullptr) {
    auto* label = new QLabel(text);
    // The buddy has to exist before its caption is built, which is why the pages create their
    // fields first and lay them out afterwards.
    if (buddy != nullptr) {
        label->setBuddy(buddy);
    }
    return label;
}

QLabel* Note(const QString& text, const QColor& color) {
    auto* label = new QLabel(text);
    // The palette is a copy: changing it has no effect until it is set back on the label.
    // WindowText is the role a label draws its text with.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    // Lets a long note break into several lines instead of forcing the whole page to its width.
    label->setWordWrap(true);
    return label;
}

// A row of widgets, left-aligned.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) {
        row->addWidget(widget);
    }
    // The stretch takes up the spare width. That is why even a single field goes through Row: put
    // straight into a wide grid cell, it would be stretched, or centred if its width is fixed.
    row->addStretch();
    return row;
}

// A button of a command that is not available yet.
QPushButton* PendingButton(const char* name, const QString& caption, int help) {
    auto* button = Named(new QPushButton(caption), name);
    SetHelpContext(button, help);
    // Nothing is connected to the click here, so enabling the button alone would not make it do
    // anything.
    button->setEnabled(false);
    return button;
}

void UseDisplayFace(QWidget* widget) {
    QFont font = widget->font();
    // Replaces the family only; the size and weight the widget already had are kept.
    font.setFamily(kDisplayFace);
    widget->setFont(font);
}

}  // namespace

QWidget* MainWindow::BuildTransferPage() {
    auto* page = new QWidget;
    // Giving the page to the layout's constructor installs the layout on it, so widgets added from
    // here on become the page's children.
    auto* layout = new QVBoxLayout(page);
    CheckBox1 = Check("CheckBox1", QStringLiteral("振替先口座番号・加入者名を印刷する"),
                      QStringLiteral("口座番号・加入者を印刷します。"));
    layout->addWidget(CheckBox1);
    layout->addWidget(Caption(QStringLiteral("振替先指定は受取人指定と排他印刷です。")));

    auto* account = new QGroupBox(QStringLiteral("振替先口座番号"));
    auto* accountGrid = new QGridLayout(account);
    Ekouza1 = Line("Ekouza1", true, kDigitHint);
    Ekouza2 = Line("Ekouza2", true, kDigitHint);
    Ekouza3 = Line("Ekouza3", true, kDigitHint);
    // Room for 5, 1 and 8 digits. This is appearance only: how much can be typed was set in Line
    // from the field table.
    SetWidthInDigits(Ekouza1, 5);
    SetWidthInDigits(Ekouza2, 1);
    SetWidthInDigits(Ekouza3, 8);
    CBfont1 = Font("CBfont1", QStringLiteral("OCRBフォントを推奨します。"));
    SpinEditFont1 = Size("SpinEditFont1", kSizeHint);
    // These two labels stay local because they are needed just for wiring and placing; the page
    // owns them afterwards. Both lead to the same slot, so the font name and the note below it act
    // alike.
    auto* Label15 = Clickable("Label15", QStringLiteral("フォント名"));
    auto* Label18 = Clickable("Label18", kOcrbNote, kOcrbNoteHint);
    connect(Label15, &ClickableLabel::clicked, this, &MainWindow::SelectOcrbForAccountNumber);
    connect(Label18, &ClickableLabel::clicked, this, &MainWindow::SelectOcrbForAccountNumber);
    accountGrid->addWidget(Caption(QStringLiteral("口座番号"), Ekouza1), 0, 0);
    // The three parts and their dashes share one cell across columns 1 to 3; in cells of their own
    // they would be pulled apart by the font row below.
    accountGrid->addLayout(Row({Ekouza1, Caption(QStringLiteral("－")), Ekouza2,
                                Caption(QStringLiteral("－")), Ekouza3}),
                           0, 1, 1, 3);
    accountGrid->addWidget(Label15, 1, 0);
    accountGrid->addWidget(CBfont1, 1, 1);
    accountGrid->addWidget(Caption(QStringLiteral("サイズ"), SpinEditFont1), 1, 2);
    accountGrid->addWidget(SpinEditFont1, 1, 3);
    accountGrid->addWidget(Label18, 2, 1, 1, 3);
    layout->addWidget(account);

    auto* name = new QGroupBox(QStringLiteral("振替先加入者名"));
    auto* nameGrid = new QGridLayout(name);
    Ekanyu = Lines("Ekanyu", 3, QStringLiteral("加入者名を入力して下さい。"));
    CBfont5 = Font("CBfont5");
    SEfont5 = Size("SEfont5", QStringLiteral("１行だと18ポイントが適当です。"));
    CheckBoxfont5 = Check("CheckBoxfont5", QStringLiteral("フォントの大きさを自動設定にする"),
                          QStringLiteral("フォントの大きさを自動設定にします。"));
    auto* Label25 = Clickable("Label25", QStringLiteral("フォント名"));
    // Label19 and Label17 on the recipient and message pages use this slot too, so a change to it
    // reaches all three, whatever its name suggests.
    connect(Label25, &ClickableLabel::clicked, this, &MainWindow::SelectGothicForAccountNumber);
    // Keeps the caption level with the first line; by default it would be centred against the
    // three-line field.
    nameGrid->addWidget(Caption(QStringLiteral("加入者名"), Ekanyu), 0, 0, Qt::AlignTop);
    nameGrid->addWidget(Ekanyu, 0, 1, 1, 3);
    nameGrid->addWidget(Label25, 1, 0);
    nameGrid->addWidget(CBfont5, 1, 1);
    nameGrid->addWidget(Caption(QStringLiteral("サイズ"), SEfont5), 1, 2);
    nameGrid->addWidget(SEfont5, 1, 3);
    nameGrid->addWidget(CheckBoxfont5, 2, 1, 1, 3);
    layout->addWidget(name);

    layout->addLayout(Row({PendingButton("Button3", QStringLiteral("登録加入者(&K)"), 23002)}));
    layout->addStretch();
    return page;
}

QWidget* MainWindow::BuildRecipientPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    CheckBox4 = Check("CheckBox4", QStringLiteral("受取人を印刷する"),
                      QStringLiteral("払込人を印刷します。"));
    layout->addWidget(CheckBox4);
    layout->addWidget(Caption(QStringLiteral("受取人指定は振替先指定と排他印刷です。")));

    auto* recipient = new QGroupBox(QStringLiteral("受取人"));
    auto* grid = new QGridLayout(recipient);
    Ezip = Line("Ezip", true, QStringLiteral("半角"));
    SetWidthInDigits(Ezip, 8);
    Maddres = Lines("Maddres", 4);
    UseDisplayFace(Maddres);
    Ladno = Named(new QLabel(QStringLiteral("行")), "Ladno");
    Ename = Line("Ename", false);
    CBfont4 = Font("CBfont4");
    SEfont4 = Size("SEfont4");
    SEfont441 = Size("SEfont441");
    auto* Label19 = Clickable("Label19", QStringLiteral("フォント名"));
    connect(Label19, &ClickableLabel::clicked, this, &MainWindow::SelectGothicForAccountNumber);

    grid->addWidget(Caption(QStringLiteral("郵便番号"), Ezip), 0, 0);
    grid->addLayout(Row({Ezip, Note(QStringLiteral("例) 1234567"), Qt::blue)}), 0, 1);
    // Stacks the caption and Ladno in one cell beside the tall address field. The stretch at the
    // end pushes both to the top, where they would otherwise spread over the height of four lines.
    auto* addressCaption = new QVBoxLayout;
    addressCaption->addWidget(Caption(QStringLiteral("住所"), Maddres));
    addressCaption->addWidget(Ladno);
    addressCaption->addStretch();
    grid->addLayout(addressCaption, 1, 0);
    grid->addWidget(Maddres, 1, 1);
    grid->addWidget(Caption(QStringLiteral("名前"), Ename), 2, 0);
    grid->addWidget(Ename, 2, 1);
    grid->addWidget(Label19, 3, 0);
    grid->addWidget(CBfont4, 3, 1);
    // Address and name share the font chosen in CBfont4 but have a size each, hence two size
    // fields in one row.
    grid->addLayout(Row({Caption(QStringLiteral("住所"), SEfont4), SEfont4,
                         Caption(QStringLiteral("名前"), SEfont441), SEfont441}),
                    4, 1);
    layout->addWidget(recipient);

    layout->addLayout(Row({PendingButton("Button2", QStringLiteral("登録受取人"), 23001)}));
    layout->addStretch();
    return page;
}

QWidget* MainWindow::BuildAmountPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    CheckBox2 =
        Check("CheckBox2", QStringLiteral("金額を印刷する"), QStringLiteral("金額を印刷します。"));
    layout->addWidget(CheckBox2);

    auto* amount = new QGroupBox(QStringLiteral("金額"));
    auto* grid = new QGridLayout(amount);
    SEkingaku = Line("SEkingaku", false);
    SetWidthInDigits(SEkingaku, 10);
    CBfont2 = Font("CBfont2", QStringLiteral("OCRBフォントを推奨します。"));
    SpinEditFont2 = Size("SpinEditFont2", kSizeHint);
    auto* Label16 = Clickable("Label16", QStringLiteral("フォント名"));
    auto* Label28 = Clickable("Label28", kOcrbNote, kOcrbNoteHint);
    connect(Label16, &ClickableLabel::clicked, this, &MainWindow::SelectOcrbForAmount);
    connect(Label28, &ClickableLabel::clicked, this, &MainWindow::SelectOcrbForAmount);
    grid->addWidget(Caption(QStringLiteral("金額"), SEkingaku), 0, 0);
    grid->addLayout(Row({SEkingaku}), 0, 1, 1, 3);
    grid->addWidget(Label16, 1, 0);
    grid->addWidget(CBfont2, 1, 1);
    grid->addWidget(Caption(QStringLiteral("サイズ"), SpinEditFont2), 1, 2);
    grid->addWidget(SpinEditFont2, 1, 3);
    grid->addWidget(Label28, 2, 1, 1, 3);
    layout->addWidget(amount);
    layout->addStretch();
    return page;
}

QWidget* MainWindow::BuildMessagePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* message = new QGroupBox(QStringLiteral("通信文"));
    auto* grid = new QGridLayout(message);
    CheckBox3 = Check("CheckBox3", QStringLiteral("通信欄を印刷する"),
                      QStringLiteral("通信欄を印刷します。"));
    MemoTsuushin = Lines("MemoTsuushin", 6);
    UseDisplayFace(MemoTsuushin);
    Llineno = Named(new QLabel(QStringLiteral("行")), "Llineno");
    CBfont3 = Font("CBfont3");
    SEtsushin = Size("SEtsushin", kSizeHint);
    auto* Label17 = Clickable("Label17", QStringLiteral("フォント名"));
    connect(Label17, &ClickableLabel::clicked, this, &MainWindow::SelectGothicForAccountNumber);
    grid->addWidget(CheckBox3, 0, 0, 1, 4);
    auto* messageCaption = new QVBoxLayout;
    messageCaption->addWidget(Caption(QStringLiteral("通信文"), MemoTsuushin));
    messageCaption->addWidget(Llineno);
    messageCaption->addStretch();
    grid->addLayout(messageCaption, 1, 0);
    grid->addWidget(MemoTsuushin, 1, 1, 1, 3);
    grid->addWidget(Label17, 2, 0);
    grid->addWidget(CBfont3, 2, 1);
    grid->addWidget(Caption(QStringLiteral("サイズ"), SEtsushin), 2, 2);
    grid->addWidget(SEtsushin, 2, 3);
    layout->addWidget(message);

    auto* other = new QGroupBox;
    auto* otherGrid = new QGridLayout(other);
    ComboBox11 = Named(new QComboBox, "ComboBox11");
    // Adding entries to an empty list selects the first one and emits currentIndexChanged. Nothing
    // is connected to the new control yet, so filling it here does not count as an edit.
    ComboBox11->addItems(kCategoryEntries);
    Eharaikouza2 = Line("Eharaikouza2", false);
    SetWidthInDigits(Eharaikouza2, 5);
    ComboBox12 = Named(new QComboBox, "ComboBox12");
    ComboBox12->addItems(kSpecialHandlingEntries);
    Eseikyu = Line("Eseikyu", false);
    CheckBox5 = Check("CheckBox5", QStringLiteral("摘要を印刷する（控え印刷時のみ）"));
    otherGrid->addWidget(Caption(QStringLiteral("区分"), ComboBox11), 0, 0);
    otherGrid->addLayout(Row({ComboBox11}), 0, 1);
    otherGrid->addWidget(Caption(QStringLiteral("払出書番号"), Eharaikouza2), 1, 0);
    otherGrid->addLayout(Row({Eharaikouza2}), 1, 1);
    otherGrid->addWidget(Caption(QStringLiteral("特殊取扱指定"), ComboBox12), 2, 0);
    otherGrid->addLayout(Row({ComboBox12}), 2, 1);
    otherGrid->addWidget(Caption(QStringLiteral("請求日付"), Eseikyu), 3, 0);
    otherGrid->addWidget(Eseikyu, 3, 1);
    otherGrid->addWidget(Caption(QStringLiteral("(控え印刷時用)")), 4, 1);
    otherGrid->addWidget(CheckBox5, 5, 0, 1, 2);
    layout->addWidget(other);
    layout->addStretch();
    return page;
}

QWidget* MainWindow::BuildPrintSettingsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* shift =
        new QGroupBox(QStringLiteral("全体印刷位置微調整　×0.1mm（1mm=10）逆は－で指定）"));
    auto* grid = new QGridLayout(shift);
    // Whole tenths of a millimetre, as the group's title says: 15 is 1.5 mm to the right and -10
    // is 1 mm to the left. SEtopbottom counts downwards in the same way.
    SEleftright =
        Named(new SpinField(-10000, 10000, 10, TypingLimit("SEleftright")), "SEleftright");
    SEtopbottom =
        Named(new SpinField(-10000, 10000, 10, TypingLimit("SEtopbottom")), "SEtopbottom");
    SEleftright->setText(QStringLiteral("0"));
    SEtopbottom->setText(QStringLiteral("0"));
    // These labels are caption and button in one: a click goes to the reset slot of the offset
    // beside them.
    auto* Label12 = Clickable("Label12", QStringLiteral("右へ"), kResetHint);
    auto* Label13 = Clickable("Label13", QStringLiteral("下へ"), kResetHint);
    connect(Label12, &ClickableLabel::clicked, this, &MainWindow::ResetLeftRightOffset);
    connect(Label13, &ClickableLabel::clicked, this, &MainWindow::ResetTopBottomOffset);
    // Centring needs the printing commands; shown now so that the page keeps its layout.
    auto* SBleftcenter = Named(new QToolButton, "SBleftcenter");
    auto* SBtopcenter = Named(new QToolButton, "SBtopcenter");
    SBleftcenter->setText(QStringLiteral("左右中央"));
    SBtopcenter->setText(QStringLiteral("上下中央"));
    // Both buttons are enabled and wired, so a click reaches its centring slot straight away.
    connect(SBleftcenter, &QToolButton::clicked, this, &MainWindow::CentreLeftRight);
    connect(SBtopcenter, &QToolButton::clicked, this, &MainWindow::CentreTopBottom);
    grid->addWidget(Label12, 0, 0);
    grid->addWidget(SEleftright, 0, 1);
    grid->addWidget(SBleftcenter, 0, 2);
    grid->addWidget(Label13, 1, 0);
    grid->addWidget(SEtopbottom, 1, 1);
    grid->addWidget(SBtopcenter, 1, 2);
    // The empty fourth column takes the spare width and keeps fields and buttons together on the
    // left; the note below spans all four columns to use it.
    grid->setColumnStretch(3, 1);
    grid->addWidget(Note(QStringLiteral("レーザープリンタは左右中央で印刷テストしてからご使用"
                                        "下さい。"),
                         Qt::blue),
                    2, 0, 1, 4);
    layout->addWidget(shift);
    layout->addWidget(BuildScaleGroup());

    auto* Button1 = Named(new QPushButton(QStringLiteral("詳細印刷設定(&S)...")), "Button1");
    SetHelpContext(Button1, 23003);
    connect(Button1, &QPushButton::clicked, this, &MainWindow::OpenPrintPositionSettings);
    layout->addLayout(Row({Button1}));
    layout->addStretch();
    return page;
}

}  // namespace zelvora
