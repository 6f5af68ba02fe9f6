#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "postal/postal_directory.h"

class QAbstractItemView;
class QCompleter;
class QLineEdit;
class QPlainTextEdit;
class QStandardItemModel;

namespace zelvora {

// Offers the addresses of the postal code in a field, in a small list under it, as soon as the
// user has typed or pasted a whole code; the address chosen (Enter or a click) goes into the
// first line of an address field. Text that the program puts into the field offers nothing, and
// no field changes without the user's choice.
class PostalPopup : public QObject {
    Q_OBJECT
  public:
    // Asks the user a yes-or-no question; true for yes.
    using Confirm = std::function<bool(const QString& question)>;

    // Belongs to zip; confirm is asked before a non-empty first address line is replaced.
    PostalPopup(QLineEdit* zip, QPlainTextEdit* address, Confirm confirm,
                const PostalDirectory& directory = PostalDirectory::Installed());

    // The towns for the code in the field (none when it holds no code); throws Error when the
    // data cannot be read.
    std::vector<PostalAddress> Matches() const;
    // Shows matches under the field, the first one current; hides the list when there are none.
    void Offer(const std::vector<PostalAddress>& matches);
    // Puts address into the first line of the address field, asking first when that line holds
    // other text, and leaves the cursor after it. True when the field changed.
    bool Fill(const QString& address);

    // The list shown under the field.
    QAbstractItemView* List() const;

  private:
    void ZipEdited();
    void Chosen(const QModelIndex& index);
    QCompleter& Completer() const;

    QLineEdit* zip_;
    QPlainTextEdit* address_;
    Confirm confirm_;
    const PostalDirectory& directory_;
    mutable QStandardItemModel* model_ = nullptr;
    mutable QCompleter* completer_ = nullptr;
};

// Gives zip the address pop-up for address; one call per pair of fields.
PostalPopup* AttachPostalPopup(QLineEdit* zip, QPlainTextEdit* address,
                               PostalPopup::Confirm confirm);

}  // namespace zelvora
