#include "postal/postal_popup.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "platform/error.h"
#include "postal/postal_code.h"

namespace zelvora {

namespace {

// Enough rows for most codes; the list scrolls for the few with more towns.
constexpr int kVisibleRows = 8;

}  // namespace

PostalPopup::PostalPopup(QLineEdit* zip, QPlainTextEdit* address, Confirm confirm,
                         const PostalDirectory& directory)
    : QObject(zip),
      zip_(zip),
      address_(address),
      confirm_(std::move(confirm)),
      directory_(directory) {
    setObjectName(QStringLiteral("PostalPopup"));
    connect(zip_, &QLineEdit::textEdited, this, &PostalPopup::ZipEdited);
}

QCompleter& PostalPopup::Completer() const {
    // Made when first wanted: its list costs the window's start, and most slips never offer.
    if (completer_ == nullptr) {
        auto* self = const_cast<PostalPopup*>(this);
        model_ = new QStandardItemModel(self);
        completer_ = new QCompleter(self);
        // Not the field's own completer: a choice must never be written into the postal code
        // field.
        completer_->setModel(model_);
        completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        completer_->setMaxVisibleItems(kVisibleRows);
        completer_->setWidget(zip_);
        completer_->popup()->setObjectName(QStringLiteral("PostalList"));
        connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), self,
                &PostalPopup::Chosen);
    }
    return *completer_;
}

QAbstractItemView* PostalPopup::List() const {
    return Completer().popup();
}

std::vector<PostalAddress> PostalPopup::Matches() const {
    return directory_.Lookup(zip_->text());
}

void PostalPopup::ZipEdited() {
    std::vector<PostalAddress> matches;
    // Text that is not yet a code leaves matches empty, so Offer hides a list left from the
    // previous code.
    if (NormalizePostalCode(zip_->text())) {
        try {
            matches = Matches();
        } catch (const Error&) {
            // Typing goes on undisturbed; the menu command reports what is wrong with the data.
        }
    }
    Offer(matches);
}

void PostalPopup::Offer(const std::vector<PostalAddress>& matches) {
    if (completer_ == nullptr && matches.empty()) {
        return;  // nothing shown, nothing to hide
    }
    QCompleter& completer = Completer();
    model_->clear();
    for (const PostalAddress& match : matches) {
        model_->appendRow(new QStandardItem(match.Address()));
    }
    QAbstractItemView* list = List();
    if (matches.empty()) {
        list->hide();
        return;
    }
    // As wide as the longest address, at least as wide as the field.
    const int width = std::max(zip_->width(), list->sizeHintForColumn(0) +
                                                  list->verticalScrollBar()->sizeHint().width() +
                                                  2 * list->frameWidth());
    completer.setCompletionPrefix(QString());
    completer.complete(QRect(0, 0, width, zip_->height()));
    list->setCurrentIndex(completer.completionModel()->index(0, 0));
}

void PostalPopup::Chosen(const QModelIndex& index) {
    Fill(index.data().toString());
}

// A blank first line is filled without a question. A line that already equals address is left
// alone and gives false, yet the cursor and focus still move there.
bool PostalPopup::Fill(const QString& address) {
    const QTextBlock first = address_->document()->firstBlock();
    const QString current = first.text();
    bool changed = false;
    if (current != address) {
        if (!current.trimmed().isEmpty() &&
            !confirm_(QStringLiteral("住所の 1 行目「%1」を「%2」に置き換えますか？")
                          .arg(current, address))) {
            return false;
        }
        // The selection stops before the line break, so insertText() replaces the first line and
        // keeps the lines below it.
        QTextCursor cursor(first);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(address);
        changed = true;
    }
    // The street and number follow the town.
    QTextCursor end(address_->document()->firstBlock());
    end.movePosition(QTextCursor::EndOfBlock);
    address_->setTextCursor(end);
    address_->setFocus(Qt::OtherFocusReason);
    return changed;
}

PostalPopup* AttachPostalPopup(QLineEdit* zip, QPlainTextEdit* address,
                               PostalPopup::Confirm confirm) {
    return new PostalPopup(zip, address, std::move(confirm));
}

}  // namespace zelvora
