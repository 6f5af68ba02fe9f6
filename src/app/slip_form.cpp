// The slip form's values and its fields' reactions to one another. The reactions are connected
// to the controls' change signals, so they run for changes made by the program (loading, New) as
// well as for typing.
#include "app/slip_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "help/help_topics.h"
#include "platform/fonts.h"
#include "postal/postal_popup.h"
#include "render/slip_check.h"
#include "slip/slip_fields.h"
#include "widgets/accessible_names.h"
#include "widgets/control_hints.h"
#include "widgets/dialog_seams.h"
#include "widgets/field_widgets.h"
#include "widgets/slip_field_controls.h"
#include "widgets/theme_colours.h"

namespace zelvora {

namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kOcrb = QStringLiteral("OCRB");

QString LineCountText(const QPlainTextEdit* edit) {
    return QString::number(LinesOf(edit->toPlainText()).size()) + QStringLiteral(" 行");
}

int Hundredths(const QDoubleSpinBox* box) {
    return static_cast<int>(std::lround(box->value() * 100.0));
}

}  // namespace

SlipForm::SlipForm(std::function<QWidget*()> buildTextPage, QWidget* parent)
    : QTabWidget(parent), buildTextPage_(std::move(buildTextPage)) {
    setObjectName(QStringLiteral("PageControl1"));
    setUsesScrollButtons(false);

    stubSwitch_ = new QToolButton(this);
    stubSwitch_->setObjectName(QStringLiteral("SBhikae"));
    stubSwitch_->setCheckable(true);
    stubSwitch_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    stubSwitch_->setText(QStringLiteral("控え未印刷"));
    stubSwitch_->setMinimumWidth(79);

    const struct {
        QWidget* page;
        const char* name;
        QString caption;
        int help;
    } pages[] = {
        {BuildTransferPage(), "TabSheet1", QStringLiteral("振替先指定"), help_topic::kTransferPage},
        {BuildRecipientPage(), "TabSheet3", QStringLiteral("受取人指定"),
         help_topic::kRecipientPage},
        {BuildAmountPage(), "TabSheet4", QStringLiteral("　金　額　"), help_topic::kAmountPage},
        {BuildMessagePage(), "TabSheet2", QStringLiteral("通信欄・他"), help_topic::kMessagePage},
        {nullptr, "TabSheet5", QStringLiteral("テキスト読込"), 0},
        {BuildPrintSettingsPage(), "TabSheet99", QStringLiteral("印刷設定"),
         help_topic::kPrintSettingsPage},
    };
    // The pages that are not shown at first wait out of sight, their controls holding their
    // values as always, and are laid out in their tab when it is first chosen: a tab widget
    // measures every page it holds, and measuring the hidden ones costs the first window a good
    // part of its start.
    unshownPages_ = new QWidget(this);
    unshownPages_->setObjectName(QStringLiteral("UnshownPages"));
    unshownPages_->hide();
    for (const auto& page : pages) {
        if (page.page != nullptr) {
            page.page->setObjectName(QString::fromLatin1(page.name));
        }
        if (page.help != 0) {
            SetHelpContext(page.page, page.help);
        }
        if (count() == 0) {
            addTab(page.page, page.caption);
            continue;
        }
        auto* place = new QWidget;
        auto* placeLayout = new QVBoxLayout(place);
        placeLayout->setContentsMargins(0, 0, 0, 0);
        if (page.help != 0) {
            SetHelpContext(place, page.help);
        }
        if (page.page != nullptr) {
            page.page->setParent(unshownPages_);
        }
        unshownPageAt_.emplace(addTab(place, page.caption), page.page);
    }
    connect(this, &QTabWidget::currentChanged, this, &SlipForm::PlacePage);
    ConnectBehaviours();
    ConnectKeyboard();
    postalPopup_ = AttachPostalPopup(
        recipientZip_, recipientAddress_,
        [this](const QString& question) { return dialogs::AskYesNo(window(), question); });
}

void SlipForm::PlacePage(int index) {
    const auto unshown = unshownPageAt_.find(index);
    if (unshown == unshownPageAt_.end()) {
        return;
    }
    QWidget* page = unshown->second;
    unshownPageAt_.erase(unshown);
    if (page == nullptr) {
        page = buildTextPage_();
        page->setObjectName(QStringLiteral("TabSheet5"));
    }
    widget(index)->layout()->addWidget(page);
    ShowDisplayFacesIn(*page);
    page->show();
}

void SlipForm::ShowDisplayFacesIn(const QWidget& page) {
    // Loading a face costs the start a good deal, and these are drawn only on their pages. A
    // font chosen for the control meanwhile (the message's, from its list) stays.
    for (auto field = displayFaceFields_.begin(); field != displayFaceFields_.end();) {
        QWidget* control = *field;
        if (!page.isAncestorOf(control)) {
            ++field;
            continue;
        }
        if (!control->testAttribute(Qt::WA_SetFont)) {
            QFont font = control->font();
            font.setFamily(fonts::DisplayFamily(kGothic));
            control->setFont(font);
        }
        field = displayFaceFields_.erase(field);
    }
}

void SlipForm::PlaceEveryPage() {
    while (!unshownPageAt_.empty()) {
        PlacePage(unshownPageAt_.begin()->first);
    }
}

void SlipForm::ConnectBehaviours() {
    connect(recipientAddress_, &QPlainTextEdit::textChanged, this, &SlipForm::ShowAddressLineCount);
    connect(message_, &QPlainTextEdit::textChanged, this, &SlipForm::ShowMessageLineCount);
    connect(printSubscriber_, &QCheckBox::toggled, this, &SlipForm::KeepTransferPrintingExclusive);
    connect(printRecipient_, &QCheckBox::toggled, this, &SlipForm::KeepRecipientPrintingExclusive);
    connect(stubSwitch_, &QToolButton::toggled, this, &SlipForm::ShowStubSwitchState);
    // Only the user's choice changes the message's display font.
    connect(messageFont_, &QComboBox::activated, this, &SlipForm::ShowMessageInItsFont);
    for (QLineEdit* offset : {leftRightOffset_, topBottomOffset_}) {
        connect(offset, &QLineEdit::textChanged, this, &SlipForm::calibrationEdited);
    }
    for (QDoubleSpinBox* box : {scaleX_, scaleY_}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &SlipForm::calibrationEdited);
    }
}

QList<QWidget*> SlipForm::TextFields() const {
    return {accountSymbol_,  accountCheckDigit_, accountNumber_, recipientZip_,
            subscriberName_, recipientAddress_,  message_};
}

QWidget* SlipForm::FieldControl(const SlipField& field) const {
    // The stub switch is shown in the window's tool bar, out of the pages.
    if (field.flag == &SlipRecord::SBhikae) {
        return stubSwitch_;
    }
    if (controlByName_.isEmpty()) {
        for (QWidget* control : findChildren<QWidget*>()) {
            if (!control->objectName().isEmpty()) {
                controlByName_.insert(control->objectName(), control);
            }
        }
    }
    return controlByName_.value(field.Name());
}

SlipRecord SlipForm::CurrentSlip() const {
    SlipRecord slip;
    for (const SlipField& field : SlipFields()) {
        ReadFieldFromControl(field, FieldControl(field), slip);
    }
    return slip;
}

void SlipForm::ApplySlip(const SlipRecord& slip) {
    // The order in which a settings file is read: the stub toggle before the summary switch,
    // the recipient's switch after the account's, so their reactions settle as when loading.
    for (const SlipField& field : SlipFields()) {
        ShowFieldInControl(field, slip, FieldControl(field));
        if (field.flag == &SlipRecord::SBhikae) {
            // Also when the toggle did not change and so sent no signal.
            ShowStubSwitchState();
        }
    }
}

void SlipForm::OfferInstalledFonts() {
    for (FontList* list :
         {accountFont_, amountFont_, messageFont_, recipientFont_, subscriberFont_}) {
        list->OfferInstalledFaces();
    }
    accountFont_->SelectName(accountFont_->Offers(kOcrb) ? kOcrb : kGothic);
    amountFont_->SelectName(kGothic);
    messageFont_->SelectName(QStringLiteral("ＭＳ 明朝"));
    recipientFont_->SelectName(kGothic);
    subscriberFont_->SelectName(kGothic);
}

int SlipForm::LeftRightOffset() const {
    return leftRightOffset_->Number().value_or(0);
}

int SlipForm::TopBottomOffset() const {
    return topBottomOffset_->Number().value_or(0);
}

PrintScale SlipForm::Scale() const {
    return PrintScale{Hundredths(scaleX_), Hundredths(scaleY_)};
}

PrinterCalibration SlipForm::Calibration() const {
    return {LeftRightOffset(), TopBottomOffset(), Scale()};
}

void SlipForm::ShowScale(const PrintScale& scale) {
    scaleX_->setValue(scale.x / 100.0);
    scaleY_->setValue(scale.y / 100.0);
}

void SlipForm::SetLeftRightOffset(int offset) {
    leftRightOffset_->setText(QString::number(offset));
}

void SlipForm::SetTopBottomOffset(int offset) {
    topBottomOffset_->setText(QString::number(offset));
}

void SlipForm::ShowFittedNameSize(int size) {
    const QString text = QString::number(size);
    if (subscriberSize_->text() != text) {
        subscriberSize_->setText(text);
    }
}

void SlipForm::MarkProblemFields(const std::vector<SlipProblem>& problems) {
    QStringList wrong;
    // The frame in words, for those who do not see it.
    QHash<QString, QString> words;
    for (const SlipProblem& problem : problems) {
        if (!problem.field.isEmpty() && !wrong.contains(problem.field)) {
            wrong << problem.field;
        }
        if (!problem.field.isEmpty()) {
            words[problem.field] += problem.problem + QStringLiteral("。");
        }
    }
    // Only the frames that change are touched: a style sheet costs a restyle of the control.
    const auto control = [this](const QString& name) -> QWidget* {
        const SlipField* field = FindSlipField(name);
        return field != nullptr ? FieldControl(*field) : nullptr;
    };
    for (const QString& name : std::as_const(framedFields_)) {
        if (!wrong.contains(name)) {
            if (QWidget* widget = control(name)) {
                widget->setStyleSheet(QString());
                SetProblemDescription(widget, QString());
            }
        }
    }
    QStringList framed;
    for (const QString& name : std::as_const(wrong)) {
        QWidget* widget = control(name);
        if (widget == nullptr) {
            continue;  // framed once its control exists and the slip is checked again
        }
        if (!framedFields_.contains(name)) {
            // By name: the frame must not reach the scroll bars of a text box.
            widget->setStyleSheet(QStringLiteral("#%1 { border: 2px solid red; }").arg(name));
        }
        SetProblemDescription(widget, words.value(name));
        framed << name;
    }
    framedFields_ = framed;
}

void SlipForm::ShowAddressLineCount() {
    addressLineCount_->setText(LineCountText(recipientAddress_));
}

void SlipForm::ShowMessageLineCount() {
    messageLineCount_->setText(LineCountText(message_));
}

void SlipForm::KeepTransferPrintingExclusive() {
    if (printSubscriber_->isChecked()) {
        printRecipient_->setChecked(false);
    }
}

void SlipForm::KeepRecipientPrintingExclusive() {
    if (printRecipient_->isChecked()) {
        printSubscriber_->setChecked(false);
    }
}

void SlipForm::ShowStubSwitchState() {
    const bool down = stubSwitch_->isChecked();
    stubSwitch_->setText(down ? QStringLiteral("控え印刷") : QStringLiteral("控え未印刷"));
    if (down) {
        SetTextColour(stubSwitch_, Qt::red);
    } else {
        stubSwitch_->setPalette(QPalette());
    }
    if (!down) {
        printSummary_->setChecked(false);
    }
    printSummary_->setEnabled(true);
}

void SlipForm::SelectOcrbForAccountNumber() {
    accountFont_->SelectName(accountFont_->Offers(kOcrb) ? kOcrb : kGothic);
}

void SlipForm::SelectOcrbForAmount() {
    amountFont_->SelectName(amountFont_->Offers(kOcrb) ? kOcrb : kGothic);
}

void SlipForm::SelectGothicForAccountNumber() {
    // Whichever of the three "フォント名" labels is clicked, the account-number list changes.
    accountFont_->SelectName(kGothic);
}

void SlipForm::ShowMessageInItsFont() {
    if (messageFont_->Name().isEmpty()) {
        return;
    }
    QFont font = message_->font();
    font.setFamily(messageFont_->Name());
    message_->setFont(font);
}

}  // namespace zelvora
