/*
 * Declares the dialog for a three-part account number and a subscriber name, plugged into
 * BookDialog through overrides that read and fill the fields and propose a name.
 */
#pragma once

#include "registered/book_dialog.h"

class QLineEdit;
class QPlainTextEdit;

namespace zelvora {

// "登録加入者": registered subscribers, which fill the slip's payout account block.
class SubscribersDialog : public BookDialog {
    Q_OBJECT
  public:
    SubscribersDialog(BookOpener open, SlipLink link, QWidget* parent = nullptr);

  protected:
    BookEntry Fields() const override;
    void SetFields(const BookEntry& entry) override;
    QString ProposedName() const override;
    bool OverwritesSameName() const override { return false; }

  private:
    // The parts of the account number, left to right.
    QLineEdit* Ekouza1 = nullptr;
    QLineEdit* Ekouza2 = nullptr;
    QLineEdit* Ekouza3 = nullptr;
    QPlainTextEdit* Ekanyu = nullptr;
};

}  // namespace zelvora
