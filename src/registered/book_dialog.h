#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "registered/book_store.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QVBoxLayout;

namespace zelvora {

// How a book's dialog reaches the slip in the main window.
struct SlipLink {
    std::function<BookEntry()> take;             // the slip's values for this book (no name)
    std::function<void(const BookEntry&)> copy;  // into the slip, ticking the block's print switch
};

// What the payers' and the subscribers' dialogs share: the list of registration names, the
// store commands and the CSV buttons. A subclass builds the fields and moves values between
// them and a BookEntry. Every command that fails shows its message and leaves the dialog open.
class BookDialog : public QDialog {
    Q_OBJECT
  public:
    int EntryCount() const { return book_ ? book_->Count() : 0; }

    // A multi-line field's text for lines, a last empty line included.
    static QString TextForLines(const QStringList& lines);

  public Q_SLOTS:
    void LoadSelectedEntry();  // ComboBox1: the user picks a name
    void CopyToSlip();         // Button1
    void RegisterNew();        // Button2
    void UpdateSelected();     // Button3
    void DeleteSelected();     // Button4
    void TakeFromSlip();       // Button5
    void ImportCsv();          // ButtonImportCsv
    void ExportCsv();          // ButtonExportCsv

  protected:
    BookDialog(const BookLayout& layout, int helpContext, BookOpener open, SlipLink link,
               QWidget* parent);

    // The fields' values and lines (the name is left empty), and back.
    virtual BookEntry Fields() const = 0;
    virtual void SetFields(const BookEntry& entry) = 0;
    // The registration name the input box proposes.
    virtual QString ProposedName() const = 0;
    // Whether a name already in the list leads to the overwrite question (else a second entry).
    virtual bool OverwritesSameName() const = 0;

    // Building, in this order: the fields' group box, extra buttons, then Open().
    void SetFieldsBox(QGroupBox* box);
    QPushButton* AddButton(const char* name, const QString& caption);
    // Adds the CSV buttons and the close button, fixes the size and reads the book.
    void Open(QSize designedClientSize);

  private:
    void Guarded(const std::function<void()>& command);
    // Guarded, and the book shown anew when a refused command read it again (another PC changed
    // it meanwhile): its list, and the entry that was selected, if it is still there.
    void GuardedChange(const std::function<void()>& command);
    // The list refilled from the book, the first entry named selected (else entry 0) loaded and
    // selected; empty fields for no entry.
    void ShowBook(const QString& selected = {});
    // Selects item n without running the pick handler.
    void Select(int n);
    // After a command that worked: the list as the book holds it now (the command read the book
    // again, with what another program changed meanwhile), item n selected; the fields stay.
    void ListBook(int n);
    // Entry n takes the fields' values, and stays selected wherever the book now has it.
    void OverwriteShown(int n);

    const BookLayout* layout_;
    BookOpener open_;
    SlipLink link_;
    std::unique_ptr<BookStore> book_;
    QComboBox* ComboBox1 = nullptr;
    QVBoxLayout* fieldsColumn_ = nullptr;
    QVBoxLayout* buttonColumn_ = nullptr;
};

}  // namespace zelvora
