/*
 * Runs the commands that the address books' dialogs share and keeps three things in step: the name
 * list, the fields a subclass builds and the book in its store. The constructor lays out the list
 * and the first buttons; Open, called once the subclass has added its fields, opens the book and
 * shows it. Values pass between fields and book as a BookEntry, through Fields() and SetFields().
 * Commands that change the book run in GuardedChange, which also redraws the dialog when a refusal
 * found the book altered; the rest run in Guarded. When opening fails book_ stays null, and the
 * store commands then do nothing.
 */
#include "registered/book_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "registered/book_csv.h"
#include "widgets/control_hints.h"
#include "widgets/dialog_seams.h"
#include "widgets/field_widgets.h"
#include "widgets/theme_colours.h"

namespace zelvora {

namespace {

const QString kCsvFilter = QStringLiteral("CSV ファイル (*.csv);;すべて (*)");

}  // namespace

// The book is not opened here: showing it calls SetFields, which is pure virtual and has no
// override yet while the base class is being built. That is left to Open.
BookDialog::BookDialog(const BookLayout& layout, int helpContext, BookOpener open, SlipLink link,
                       QWidget* parent)
    : QDialog(parent), layout_(&layout), open_(std::move(open)), link_(std::move(link)) {
    setWindowTitle(layout.caption);
    SetHelpContext(this, helpContext);
    QFont dialogFont = font();
    dialogFont.setFamily(QStringLiteral("ＭＳ Ｐゴシック"));
    dialogFont.setPixelSize(12);
    setFont(dialogFont);

    auto* Label1 = new QLabel(QStringLiteral("登録名"));
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumContentsLength(20);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Label1->setBuddy(ComboBox1);
    auto* Label2 = new QLabel(QStringLiteral("50件まで登録できます。"));
    Label2->setObjectName(QStringLiteral("Label2"));
    SetTextColour(Label2, Qt::blue);
    QFont noteFont = Label2->font();
    noteFont.setPixelSize(11);
    Label2->setFont(noteFont);
    // activated comes from a pick by the user, not from setCurrentIndex, and also when the same
    // name is picked again. Picking the current name therefore loads the stored entry over
    // whatever was typed in the fields.
    connect(ComboBox1, &QComboBox::activated, this, &BookDialog::LoadSelectedEntry);

    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(ComboBox1);
    top->addWidget(Label2);
    top->addStretch();
    fieldsColumn_ = new QVBoxLayout;
    fieldsColumn_->addLayout(top);
    buttonColumn_ = new QVBoxLayout;
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(fieldsColumn_, 1);
    columns->addLayout(buttonColumn_);

    connect(AddButton("Button1", QStringLiteral("払込書にコピー(&L)")), &QPushButton::clicked, this,
            &BookDialog::CopyToSlip);
    connect(AddButton("Button2", QStringLiteral("新規登録(&A)")), &QPushButton::clicked, this,
            &BookDialog::RegisterNew);
    connect(AddButton("Button3", QStringLiteral("更新(&K)")), &QPushButton::clicked, this,
            &BookDialog::UpdateSelected);
    connect(AddButton("Button4", QStringLiteral("削除(&D)")), &QPushButton::clicked, this,
            &BookDialog::DeleteSelected);
    connect(AddButton("Button5", QStringLiteral("取得(&T)")), &QPushButton::clicked, this,
            &BookDialog::TakeFromSlip);
}

// The extra break keeps a last empty line apart from no line: {"a", "b"} gives "a\nb", {"a", ""}
// gives "a\n\n", {""} gives "\n" and an empty list gives "".
QString BookDialog::TextForLines(const QStringList& lines) {
    QString text = lines.join(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty()) {
        text += QLatin1Char('\n');
    }
    return text;
}

void BookDialog::SetFieldsBox(QGroupBox* box) {
    fieldsColumn_->addWidget(box, 1);
}

QPushButton* BookDialog::AddButton(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
    // then press one of them.
    button->setAutoDefault(false);
    buttonColumn_->addWidget(button);
    return button;
}

void BookDialog::Open(QSize designedClientSize) {
    buttonColumn_->addSpacing(8);
    connect(AddButton("ButtonImportCsv", QStringLiteral("CSV読込(&I)...")), &QPushButton::clicked,
            this, &BookDialog::ImportCsv);
    connect(AddButton("ButtonExportCsv", QStringLiteral("CSV保存(&E)...")), &QPushButton::clicked,
            this, &BookDialog::ExportCsv);
    buttonColumn_->addStretch();
    QPushButton* BitBtn1 = AddButton("BitBtn1", QStringLiteral("閉じる(&C)"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    // Taken after the last button is in, since the size hint counts what the layout holds. The
    // larger value wins in each direction: a hint of 500 x 300 and a design of 480 x 320 give 500
    // x 320.
    setFixedSize(sizeHint().expandedTo(designedClientSize));

    // An unreadable file or database leaves the book closed: no command may write over what it
    // holds, nor write it anywhere else.
    Guarded([this] {
        // When open_ throws, the assignment does not happen and book_ stays null, which the
        // commands test before they use it.
        book_ = open_(*layout_);
        ShowBook();
    });
}

void BookDialog::Guarded(const std::function<void()>& command) {
    dialogs::Guarded(this, command);
}

void BookDialog::GuardedChange(const std::function<void()>& command) {
    // What the dialog shows before the command, to tell whether a refusal read the book anew.
    const int current = ComboBox1->currentIndex();
    // Gives nothing without a book or for an index outside it, such as the -1 of an empty list, so
    // that the states before and after a command can be compared even when the entry has gone.
    const auto shownEntry = [this](int n) {
        return book_ && n >= 0 && n < book_->Count() ? std::optional(book_->Entry(n))
                                                     : std::nullopt;
    };
    // A copy, not a reference: the store replaces its own list when it reads the book again, and
    // the comparison below needs the old one.
    const QStringList names = book_ ? book_->Names() : QStringList();
    const std::optional<BookEntry> entry = shownEntry(current);
    Guarded([&] {
        try {
            command();
        } catch (...) {
            // A failure that left the book as it was, such as a CSV file that cannot be read,
            // changes neither names nor entry, so what the user has typed stays in the fields.
            if (book_ && (book_->Names() != names || shownEntry(current) != entry)) {
                ShowBook(names.value(current));
            }
            // Thrown on to the Guarded around it, which reports the failure; by then the dialog
            // already shows the book's present content.
            throw;
        }
    });
}

void BookDialog::ShowBook(const QString& selected) {
    ComboBox1->clear();
    ComboBox1->addItems(book_->Names());
    if (book_->Count() > 0) {
        // indexOf gives -1 for a name that is no longer there, which becomes entry 0. Of several
        // entries with the same name the first is taken.
        const int n = std::max(static_cast<int>(book_->Names().indexOf(selected)), 0);
        Select(n);
        SetFields(book_->Entry(n));
    } else {
        // Clears the fields, which would otherwise go on showing an entry that has been deleted.
        SetFields(BookEntry{});
    }
}

void BookDialog::Select(int n) {
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->setCurrentIndex(n);
}

void BookDialog::LoadSelectedEntry() {
    Guarded([this] {
        if (!book_ || ComboBox1->count() < 1 || book_->Count() < 1) {
            return;
        }
        const int n = std::max(ComboBox1->currentIndex(), 0);
        SetFields(book_->Entry(n));
    });
}

void BookDialog::CopyToSlip() {
    // Copies the fields as they stand, edits not yet stored included, and needs no open book.
    Guarded([this] { link_.copy(Fields()); });
}

void BookDialog::RegisterNew() {
    GuardedChange([this] {
        if (!book_) {
            return;
        }
        // Cancel registers nothing, whatever the box proposed.
        const std::optional<QString> answer =
            dialogs::AskText(this, windowTitle() + QStringLiteral("－新規登録"),
                             QStringLiteral("登録名を入力して下さい。"), ProposedName());
        if (!answer || answer->isEmpty()) {
            return;
        }
        if (OverwritesSameName()) {
            const QStringList& names = book_->Names();
            // Upper and lower case count as the same name: "abc" finds a stored "ABC". The
            // overwrite then keeps the stored spelling, since Overwrite never changes a
            // registration name.
            const auto same = std::find_if(names.begin(), names.end(), [&](const QString& name) {
                return name.compare(*answer, Qt::CaseInsensitive) == 0;
            });
            const int found = same == names.end() ? -1 : static_cast<int>(same - names.begin());
            if (found >= 0) {
                // Selected before the question, so that the user sees which entry is meant. The
                // fields are not reloaded, as they hold the values about to be written.
                Select(found);
                if (dialogs::AskInformation(this, QStringLiteral("情報"),
                                            QStringLiteral("上書きしますか？ "))) {
                    OverwriteShown(found);
                }
                // Leaves on either answer: declining the overwrite does not add a second entry
                // under that name.
                return;
            }
        }
        // Fields() leaves the name empty, so the user's answer has to be put in before the entry
        // is stored.
        BookEntry entry = Fields();
        entry.name = *answer;
        ListBook(book_->Append({entry}));
    });
}

void BookDialog::UpdateSelected() {
    GuardedChange([this] {
        if (!book_ || ComboBox1->currentIndex() < 0) {
            return;
        }
        OverwriteShown(ComboBox1->currentIndex());
    });
}

void BookDialog::OverwriteShown(int n) {
    // The name is noted first because Overwrite reads the book again and positions may shift. With
    // A, B, C and C updated at 2, another PC's deletion of A leaves B, C: position 2 no longer
    // holds C, and the search finds it at 1.
    const QString name = book_->Names().value(n);
    book_->Overwrite(n, Fields());
    // The book read again may hold entries another program added or deleted meanwhile.
    const int now = book_->Names().value(n) == name ? n : book_->Names().indexOf(name);
    ListBook(std::max(now, 0));
}

void BookDialog::ListBook(int n) {
    QStringList shown;
    for (int i = 0; i < ComboBox1->count(); ++i) {
        shown.append(ComboBox1->itemText(i));
    }
    // The list is refilled only when the names differ. Clearing it loses the selection, so Select
    // must come after this step.
    if (shown != book_->Names()) {
        ComboBox1->clear();
        ComboBox1->addItems(book_->Names());
    }
    Select(n);
}

void BookDialog::DeleteSelected() {
    GuardedChange([this] {
        const int n = ComboBox1->currentIndex();
        if (!book_ || n < 0) {
            return;
        }
        // A deleted entry cannot be brought back: the user says which one goes.
        if (!dialogs::AskYesNo(
                this, QStringLiteral("「%1」を削除しますか？").arg(book_->Names().value(n)))) {
            return;
        }
        book_->Delete(n);
        // With no name given, entry 0 is selected and loaded, or the fields are emptied when the
        // last entry has gone.
        ShowBook();
    });
}

void BookDialog::TakeFromSlip() {
    // Only the fields change; the book takes these values when the user registers or updates.
    Guarded([this] { SetFields(link_.take()); });
}

void BookDialog::ImportCsv() {
    GuardedChange([this] {
        if (!book_) {
            return;
        }
        const QString path = dialogs::OpenFileName(
            this,
            {QStringLiteral("CSVファイルの読み込み"), kCsvFilter, QStringLiteral("csv"), {}, {}});
        if (path.isEmpty()) {
            return;
        }
        // The present count lets reading stop at the first row with no room left. Append checks
        // the limit again, against the store as it is by then.
        const std::vector<BookEntry> read = ReadBookCsv(book_->layout(), path, book_->Count());
        std::vector<BookEntry> added = read;
        // Reading a file back into the book it came from would double every entry.
        const std::vector<BookEntry> fresh = EntriesNotIn(read, book_->Entries());
        // With 10 rows read and 7 of them new, same is 3. Choice 0 then adds the 7, choice 1 all
        // 10, and choice 2 leaves without writing.
        const auto same = static_cast<qsizetype>(read.size() - fresh.size());
        if (same > 0) {
            const int choice = dialogs::AskChoice(
                this,
                QStringLiteral("読み込んだ %1 件のうち %2 件は、登録済みの項目と同じ内容です。\n"
                               "同じ内容の %2 件を飛ばしますか？")
                    .arg(read.size())
                    .arg(same),
                {QStringLiteral("飛ばして追加(&S)"), QStringLiteral("すべて追加(&A)"),
                 QStringLiteral("キャンセル")});
            if (choice == 2) {
                return;
            }
            if (choice == 0) {
                added = fresh;
            }
        }
        // Empty when every row was skipped or the file has only its heading: the store is then not
        // touched, and the message reports 0 entries added.
        if (!added.empty()) {
            const int first = book_->Append(added);
            ComboBox1->clear();
            ComboBox1->addItems(book_->Names());
            Select(first);
            SetFields(book_->Entry(first));
        }
        QString done = QStringLiteral("%1 件を追加しました。").arg(added.size());
        if (added.size() < read.size()) {
            done += QStringLiteral("同じ内容の %1 件は飛ばしました。").arg(same);
        }
        dialogs::ShowInformation(this, done);
    });
}

void BookDialog::ExportCsv() {
    Guarded([this] {
        if (!book_) {
            return;
        }
        const QString path = dialogs::SaveFileName(this, {QStringLiteral("CSVファイルの保存"),
                                                          kCsvFilter,
                                                          QStringLiteral("csv"),
                                                          {},
                                                          windowTitle() + QStringLiteral(".csv")});
        if (path.isEmpty()) {
            return;
        }
        // Writes the entries as the store object last read them; edits still in the fields are not
        // part of the export.
        WriteBookCsv(book_->layout(), book_->Entries(), path);
    });
}

}  // namespace zelvora
