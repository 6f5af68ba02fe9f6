/*
 * Declares the dialog that edits a payer as postal code, address and name, by overriding the hooks
 * through which BookDialog reads, fills and names an entry.
 */
#pragma once

#include "registered/book_dialog.h"

class QLineEdit;
class QPlainTextEdit;

namespace zelvora {

// "登録払込人": registered payers, which fill the slip's recipient block.
class PayersDialog : public BookDialog {
    Q_OBJECT
  public:
    PayersDialog(BookOpener open, SlipLink link, QWidget* parent = nullptr);

  public Q_SLOTS:
    void ClearFields();  // Button6

  protected:
    BookEntry Fields() const override;
    void SetFields(const BookEntry& entry) override;
    QString ProposedName() const override;
    bool OverwritesSameName() const override { return true; }

  private:
    // Set once in the constructor, before Open() runs.
    QLineEdit* Ezip = nullptr;
    QPlainTextEdit* Maddres = nullptr;
    QLineEdit* Ename = nullptr;
};

}  // namespace zelvora
