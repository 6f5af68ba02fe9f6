// How text from outside reaches the slip's fields: the registered payers and subscribers, the
// postal code look-up and the text page's send buttons.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/slip_form.h"
#include "platform/error.h"
#include "postal/postal_code.h"
#include "postal/postal_popup.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

// Finds the control by object name among the form's descendants and lets its class decide how the
// text goes in. A name that matches nothing gives a null pointer, both casts then fail and the
// text is dropped without an error.
void SlipForm::SetFieldText(const QString& field, const QString& text) {
    QWidget* control = findChild<QWidget*>(field);
    if (auto* lines = qobject_cast<QPlainTextEdit*>(control)) {
        lines->setPlainText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(text);
    }
}

// Ticks the switch even for empty text, but leaves the field's present content alone in that case.
// switchName must name an existing check box of the form.
void SlipForm::TakeText(const QString& switchName, const QString& field, const QString& text) {
    findChild<QCheckBox*>(switchName)->setChecked(true);
    if (!text.isEmpty()) {
        SetFieldText(field, text);
    }
}

// The two lambdas share one order: values holds the postal code at 0 and the name at 1. Change
// both together. They capture this, so the link must not be used after the form is gone.
SlipLink SlipForm::PayerLink() {
    return {
        [this] {
            return BookEntry{{},
                             {recipientZip_->text(), recipientName_->text()},
                             LinesOf(recipientAddress_->toPlainText())};
        },
        [this](const BookEntry& entry) {
            recipientZip_->setText(entry.values.value(0));
            recipientAddress_->setPlainText(BookDialog::TextForLines(entry.lines));
            recipientName_->setText(entry.values.value(1));
            printRecipient_->setChecked(true);
        },
    };
}

// Order of values here: symbol, check digit, number; the name travels in lines.
SlipLink SlipForm::SubscriberLink() {
    return {
        [this] {
            return BookEntry{
                {},
                {accountSymbol_->text(), accountCheckDigit_->text(), accountNumber_->text()},
                LinesOf(subscriberName_->toPlainText())};
        },
        [this](const BookEntry& entry) {
            subscriberName_->setPlainText(BookDialog::TextForLines(entry.lines));
            accountSymbol_->setText(entry.values.value(0));
            accountCheckDigit_->setText(entry.values.value(1));
            accountNumber_->setText(entry.values.value(2));
            printSubscriber_->setChecked(true);
        },
    };
}

void SlipForm::FillAddressFromPostalCode() {
    dialogs::Guarded(window(), [this] {
        const std::optional<QString> code = NormalizePostalCode(recipientZip_->text());
        if (!code) {
            throw Error(QStringLiteral("郵便番号を 7 桁の数字で入力してください。"));
        }
        const std::vector<PostalAddress> matches = postalPopup_->Matches();
        if (matches.empty()) {
            throw Error(QStringLiteral("郵便番号 %1 に当たる住所が見つかりません。")
                            .arg(DisplayPostalCode(*code)));
        }
        if (matches.size() == 1) {
            postalPopup_->Fill(matches.front().Address());
        } else {
            // Focus returns to the postal code before the list of several matches is offered; a
            // single match is filled in without asking.
            recipientZip_->setFocus(Qt::OtherFocusReason);
            postalPopup_->Offer(matches);
        }
    });
}

}  // namespace zelvora
