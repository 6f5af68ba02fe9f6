/*
 * Builds a page with a tool bar, a column of buttons and a plain text edit, and carries out their
 * commands on that edit. The clean-up commands take the whole text out as a string, pass it
 * through a conversion function and hand the result to ReplaceText, which makes one undoable
 * change or none. The send buttons come from a table; a press reads the current selection and
 * emits selectionSent, so the slip is left to whoever listens. The handlers look up text_ when
 * they run, not when the buttons are built.
 */
#include "text/text_pane.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "help/help_topics.h"
#include "platform/fonts.h"
#include "slip/slip_fields.h"
#include "text/text_cleanup.h"
#include "text/text_import.h"
#include "widgets/control_hints.h"
#include "widgets/dialog_seams.h"
#include "widgets/drawn_icons.h"
#include "widgets/edit_commands.h"
#include "widgets/lazy_icon.h"
#include "widgets/theme_colours.h"
#include "widgets/window_commands.h"

namespace zelvora {

namespace {

constexpr int kTextHelp = help_topic::kTextPage;

// Without a theme icon the button shows its caption. LazyThemeIcon leaves unread the fallback
// theme that Qt names where the desktop has no theme of its own.
QIcon ThemeIconOnly(const QString& name) {
    return LazyThemeIcon(name, [] { return QIcon(); });
}

// A send button: it checks the print switch of the target's block and sets the target's text.
struct SendButton {
    const char* name;
    const char* caption;
    // Goes out with the signal as an object name; the pane itself never touches the switch.
    const char* switchName;
    // Must be a name FindSlipField knows: BuildButtons uses the field it returns for the button's
    // spoken name and hint.
    const char* target;
    int width;
};

// The order counts: BuildButtons puts the first three entries side by side and gives each later
// one its own row. Their widths, 65 + 25 + 25 = 115, leave room for the gaps within the 129 of the
// other rows. The click handlers keep references to these entries, so the table has to live as
// long as the buttons.
const SendButton kSendButtons[] = {
    {"SpeedButton1", "口座番号１", "CheckBox1", "Ekouza1", 65},
    {"SpeedButton2", "２", "CheckBox1", "Ekouza2", 25},
    {"SpeedButton3", "３", "CheckBox1", "Ekouza3", 25},
    {"SpeedButton4", "振替加入者名", "CheckBox1", "Ekanyu", 129},
    {"SpeedButton5", "金額", "CheckBox2", "SEkingaku", 129},
    {"SpeedButton6", "通信欄", "CheckBox3", "MemoTsuushin", 129},
    {"SpeedButton7", "受取人郵便番号", "CheckBox4", "Ezip", 129},
    {"SpeedButton8", "受取人住所", "CheckBox4", "Maddres", 129},
    {"SpeedButton9", "受取人氏名", "CheckBox4", "Ename", 129},
};

QToolButton* SpeedButton(const char* name, const QString& caption, int width) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    // The designed width, wider where a caption needs it (a larger font, another face).
    button->setMinimumWidth(width);
    button->setMinimumHeight(22);
    return button;
}

// The hourglass while a clean-up runs over a long text.
class WaitCursor {
  public:
    // Qt keeps override cursors on a stack, so each push here needs exactly one pop. The
    // destructor does it even when a conversion throws, and copying is barred because a copy would
    // pop a second time.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

QString TextFileFilter() {
    return QStringLiteral("テキスト (*.txt);;すべて (*)");
}

TextPane::TextPane(std::function<FileDialogState()> openDialog, QWidget* parent)
    : QWidget(parent), openDialog_(std::move(openDialog)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("RichEdit1"));
    text_->setAccessibleName(QStringLiteral("読み込んだテキスト"));
    // Tab leaves the pane, as in every other field: a keyboard alone must get out again.
    text_->setTabChangesFocus(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont paneFont = text_->font();
    paneFont.setFamily(fonts::DisplayFamily(QStringLiteral("ＭＳ ゴシック")));
    // A size in pixels, not points, does not change with the screen's logical resolution.
    paneFont.setPixelSize(12);
    text_->setFont(paneFont);
    SetHelpContext(text_, kTextHelp);

    layout->addWidget(BuildToolBar());

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("Splitter2"));
    splitter->setHandleWidth(6);
    // Neither side can be dragged down to nothing, so the buttons and the text both stay
    // reachable.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(BuildButtons());
    splitter->addWidget(text_);
    // With stretch 0 against 1, width gained by enlarging the window goes to the text, while the
    // button column keeps its size.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({153, 200});
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel5"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(splitter);
    layout->addWidget(panel, 1);
}

QWidget* TextPane::BuildToolBar() {
    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("ToolBar2"));
    bar->setIconSize(QSize(20, 20));
    SetHelpContext(bar, kTextHelp);
    // The handler is a template parameter because each lambda passed in has a type of its own. The
    // hint has the "tool tip|status bar" form that SetHint describes.
    const auto addButton = [&](const char* name, const QIcon& icon, const QString& hint,
                               auto handler) {
        QToolButton* button = AddToolButton(bar, name, icon, hint);
        // Shown where there is no icon.
        button->setText(hint.section(QLatin1Char('|'), 0, 0));
        // With the pane as context object, the connection ends when the pane is destroyed.
        connect(button, &QToolButton::clicked, this, handler);
    };
    addButton("ToolButton4",
              LazyThemeIcon(QStringLiteral("document-new"),
                            [this] { return DrawnToolIcon(DrawnIcon::NewDocument, this); }),
              QStringLiteral("新規|テキストを全て削除します。"), [this] { Clear(); });
    addButton("ToolButton5",
              LazyThemeIcon(QStringLiteral("document-open"),
                            [this] { return DrawnToolIcon(DrawnIcon::OpenDocument, this); }),
              QStringLiteral("開く|ファイルを開きます。"), [this] { OpenTextFile(); });
    bar->addSeparator()->setObjectName(QStringLiteral("ToolButton15"));
    // Cut, copy and paste have no drawn fallback, so without a theme icon they show the first part
    // of their hint, such as "切り取り".
    addButton("ToolButton6", ThemeIconOnly(QStringLiteral("edit-cut")),
              QStringLiteral("切り取り|選択した範囲を切り取ります。"),
              [this] { RunEditCommand(EditCommand::Cut, text_); });
    addButton("ToolButton7", ThemeIconOnly(QStringLiteral("edit-copy")),
              QStringLiteral("コピー|選択した範囲をコピーします。"),
              [this] { RunEditCommand(EditCommand::Copy, text_); });
    addButton("ToolButton8", ThemeIconOnly(QStringLiteral("edit-paste")),
              QStringLiteral("貼り付け|クリップボードから貼り付けます。"),
              [this] { RunEditCommand(EditCommand::Paste, text_); });
    addButton("ToolButton9",
              LazyThemeIcon(QStringLiteral("edit-delete"), QStyle::SP_DialogDiscardButton, this),
              QStringLiteral("削除|選択した範囲を削除します。"), [this] { DeleteSelection(); });
    return bar;
}

QWidget* TextPane::BuildButtons() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel5L"));
    auto* column = new QVBoxLayout(panel);
    auto* advice = new QLabel(QStringLiteral("範囲を選択してボタンを押してください。"));
    advice->setObjectName(QStringLiteral("Label29"));
    advice->setWordWrap(true);
    SetTextColour(advice, Qt::blue);
    column->addWidget(advice);
    // The three account-number buttons share the first row; the others have a row each.
    auto* accountRow = new QHBoxLayout;
    column->addLayout(accountRow);
    for (const SendButton& send : kSendButtons) {
        QToolButton* button = SpeedButton(send.name, QString::fromUtf8(send.caption), send.width);
        // A caption as short as "２" says too little to a screen reader: the field says it all.
        const QString field = FindSlipField(QString::fromLatin1(send.target))->Label();
        button->setAccessibleName(field);
        SetHint(button, QStringLiteral("選択した範囲を「%1」に入れます。").arg(field));
        // send is captured by reference: it refers to the table entry itself, not to a copy local
        // to this loop, so it is still valid when the button is clicked.
        connect(button, &QToolButton::clicked, this,
                [this, &send] { SendSelection(send.switchName, send.target); });
        // count() grows with each button added, so it is 0, 1 and 2 for the account buttons and
        // stays 3 for the rest.
        if (accountRow->count() < 3) {
            accountRow->addWidget(button);
        } else {
            column->addWidget(button);
        }
    }
    // Added after the loop because count() includes the stretch: put in earlier, it would take the
    // place of the third button.
    accountRow->addStretch();
    // Unlike kSendButtons this table is local and gone when the function returns. That is enough,
    // since connect copies the member pointer and the captions are copied into QStrings.
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
        void (TextPane::*handler)();
    } cleanUps[] = {
        {"SpeedButton12", "全角->半角", "全角数字を半角に変換します。",
         &TextPane::ConvertDigitsToHalfWidth},
        {"SpeedButton14", "TAB、行頭空白を削除", "TAB、行頭空白を削除",
         &TextPane::RemoveTabsAndOuterBlanks},
        {"SpeedButton15", "空行を削除", "空行を削除", &TextPane::RemoveEmptyLines},
        {"SpeedButton16", "カンマを削除", "カンマを削除", &TextPane::RemoveCommas},
    };
    column->addSpacing(8);
    for (const auto& cleanUp : cleanUps) {
        QToolButton* button = SpeedButton(cleanUp.name, QString::fromUtf8(cleanUp.caption), 129);
        SetTextColour(button, Qt::blue);
        SetHint(button, QString::fromUtf8(cleanUp.hint));
        connect(button, &QToolButton::clicked, this, cleanUp.handler);
        column->addWidget(button);
    }
    column->addStretch();
    return panel;
}

// Emits even when nothing is selected. The text is then empty, which by the signal's contract
// still checks the block's switch but leaves the field alone.
void TextPane::SendSelection(const char* switchName, const char* field) {
    QString selection = text_->textCursor().selectedText();
    // The pane hands out its line breaks as paragraph and line separators.
    selection.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    selection.replace(QChar::LineSeparator, QLatin1Char('\n'));
    Q_EMIT selectionSent(QString::fromLatin1(switchName), QString::fromLatin1(field), selection);
}

// Every command that rewrites the whole text ends here. An unchanged text returns early, so that a
// clean-up with nothing to do adds no undo step and leaves the cursor and selection where they
// were.
void TextPane::ReplaceText(const QString& text) {
    if (text == text_->toPlainText()) {
        return;
    }
    // Through the cursor, so that "元に戻す" brings the earlier text back.
    QTextCursor cursor(text_->document());
    // The edit block joins the removal of the old text and the insertion of the new one into a
    // single undo step.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    // Inserting replaces what the cursor has selected, here the whole document; an empty string
    // therefore just empties it.
    cursor.insertText(text);
    cursor.endEditBlock();
}

// Can be undone, unlike QPlainTextEdit::clear(), which drops the undo history too.
void TextPane::Clear() {
    ReplaceText(QString());
}

void TextPane::OpenTextFile() {
    // Guarded shows an error thrown while reading as a message box, so that it does not escape
    // into Qt's event loop.
    dialogs::Guarded(this, [this] {
        // The settings documents' open dialog, borrowed: it proposes what it last opened, and
        // keeps it for them.
        const FileDialogState dialog = openDialog_();
        const QString path =
            dialogs::OpenFileName(this, {QStringLiteral("テキストを読み込み"), TextFileFilter(),
                                         QStringLiteral("txt"), dialog.folder, dialog.fileName});
        if (path.isEmpty()) {
            return;
        }
        // The file is read and converted before the pane is touched: if either step throws, the
        // earlier text stays.
        ReplaceText(TextWithLineFeeds(ReadImportFile(path)));
    });
}

void TextPane::DeleteSelection() {
    // textCursor() returns a copy, but its edits act on the shared document. Without a selection
    // nothing is removed.
    text_->textCursor().removeSelectedText();
}

void TextPane::ConvertDigitsToHalfWidth() {
    ReplaceText(FullWidthDigitsToHalfWidth(text_->toPlainText()));
}

void TextPane::RemoveTabsAndOuterBlanks() {
    const WaitCursor wait;
    // The qualified name is needed: inside the class the plain name finds this slot, which takes
    // no argument, and hides the free function. RemoveEmptyLines and RemoveCommas do the same.
    ReplaceText(zelvora::RemoveTabsAndOuterBlanks(text_->toPlainText()));
}

void TextPane::RemoveEmptyLines() {
    const WaitCursor wait;
    ReplaceText(zelvora::RemoveEmptyLines(text_->toPlainText()));
}

void TextPane::RemoveCommas() {
    ReplaceText(zelvora::RemoveCommas(text_->toPlainText()));
}

}  // namespace zelvora
