// The text page ("テキスト読込") and the File menu's text import and export commands.
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "text/text_cleanup.h"
#include "text/text_export.h"
#include "text/text_import.h"
#include "widgets/control_hints.h"
#include "widgets/dialog_seams.h"
#include "widgets/field_widgets.h"
#include "widgets/lazy_icon.h"

namespace zelvora {

namespace {

constexpr int kTextHelp = 18001;
const QString kTextFilter = QStringLiteral("テキスト (*.txt);;すべて (*)");

// A send button: it checks the print switch of the target's block and sets the target's text.
struct SendButton {
    const char* name;
    const char* caption;
    const char* checkBox;
    const char* target;
    int width;
};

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
    button->setFixedWidth(width);
    button->setMinimumHeight(22);
    return button;
}

// The hourglass while a clean-up runs over a long text.
class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

QWidget* MainWindow::BuildTextPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    RichEdit1 = new QPlainTextEdit;
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont paneFont = RichEdit1->font();
    paneFont.setFamily(QStringLiteral("ＭＳ ゴシック"));
    paneFont.setPixelSize(12);
    RichEdit1->setFont(paneFont);
    SetHelpContext(RichEdit1, kTextHelp);

    auto* ToolBar2 = new QToolBar;
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setIconSize(QSize(20, 20));
    SetHelpContext(ToolBar2, kTextHelp);
    const auto addButton = [&](const char* name, const QIcon& icon, const QString& hint,
                               auto handler) {
        auto* button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(icon);
        // Shown where there is no icon.
        button->setText(hint.section(QLatin1Char('|'), 0, 0));
        button->setAutoRaise(true);
        button->setMinimumSize(27, 26);
        SetHint(button, hint);
        connect(button, &QToolButton::clicked, this, handler);
        ToolBar2->addWidget(button);
    };
    addButton("ToolButton4",
              LazyThemeIcon(QStringLiteral("document-new"), QStyle::SP_FileIcon, this),
              QStringLiteral("新規|テキストを全て削除します。"), [this] { ClearTextPane(); });
    addButton("ToolButton5",
              LazyThemeIcon(QStringLiteral("document-open"), QStyle::SP_DialogOpenButton, this),
              QStringLiteral("開く|ファイルを開きます。"), [this] { OpenTextFile(); });
    ToolBar2->addSeparator()->setObjectName(QStringLiteral("ToolButton15"));
    addButton("ToolButton6", QIcon::fromTheme(QStringLiteral("edit-cut")),
              QStringLiteral("切り取り|選択した範囲を切り取ります。"),
              [this] { RichEdit1->cut(); });
    addButton("ToolButton7", QIcon::fromTheme(QStringLiteral("edit-copy")),
              QStringLiteral("コピー|選択した範囲をコピーします。"), [this] { RichEdit1->copy(); });
    addButton("ToolButton8", QIcon::fromTheme(QStringLiteral("edit-paste")),
              QStringLiteral("貼り付け|クリップボードから貼り付けます。"),
              [this] { RichEdit1->paste(); });
    addButton("ToolButton9",
              LazyThemeIcon(QStringLiteral("edit-delete"), QStyle::SP_DialogDiscardButton, this),
              QStringLiteral("削除|選択した範囲を削除します。"), [this] { DeletePaneSelection(); });
    layout->addWidget(ToolBar2);

    auto* Panel5L = new QWidget;
    Panel5L->setObjectName(QStringLiteral("Panel5L"));
    auto* left = new QVBoxLayout(Panel5L);
    auto* Label29 = new QLabel(QStringLiteral("範囲を選択してボタンを押してください。"));
    Label29->setObjectName(QStringLiteral("Label29"));
    Label29->setWordWrap(true);
    QPalette blue = Label29->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    blue.setColor(QPalette::ButtonText, Qt::blue);
    Label29->setPalette(blue);
    left->addWidget(Label29);
    // The three account-number buttons share the first row; the others have a row each.
    auto* accountRow = new QHBoxLayout;
    left->addLayout(accountRow);
    for (const SendButton& send : kSendButtons) {
        QToolButton* button = SpeedButton(send.name, QString::fromUtf8(send.caption), send.width);
        connect(button, &QToolButton::clicked, this,
                [this, &send] { SendPaneSelection(send.checkBox, send.target); });
        if (accountRow->count() < 3) {
            accountRow->addWidget(button);
        } else {
            left->addWidget(button);
        }
    }
    accountRow->addStretch();
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
        void (MainWindow::*handler)();
    } cleanUps[] = {
        {"SpeedButton12", "全角->半角", "全角数字を半角に変換します。",
         &MainWindow::ConvertPaneDigitsToHalfWidth},
        {"SpeedButton14", "TAB、行頭空白を削除", "TAB、行頭空白を削除",
         &MainWindow::RemovePaneTabsAndOuterBlanks},
        {"SpeedButton15", "空行を削除", "空行を削除", &MainWindow::RemovePaneEmptyLines},
        {"SpeedButton16", "カンマを削除", "カンマを削除", &MainWindow::RemovePaneCommas},
    };
    left->addSpacing(8);
    for (const auto& cleanUp : cleanUps) {
        QToolButton* button = SpeedButton(cleanUp.name, QString::fromUtf8(cleanUp.caption), 129);
        button->setPalette(blue);
        SetHint(button, QString::fromUtf8(cleanUp.hint));
        connect(button, &QToolButton::clicked, this, cleanUp.handler);
        left->addWidget(button);
    }
    left->addStretch();

    auto* Splitter2 = new QSplitter(Qt::Horizontal);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setHandleWidth(6);
    Splitter2->setChildrenCollapsible(false);
    Splitter2->addWidget(Panel5L);
    Splitter2->addWidget(RichEdit1);
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    Splitter2->setSizes({153, 200});
    auto* Panel5 = new QWidget;
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* panelLayout = new QVBoxLayout(Panel5);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(Splitter2);
    layout->addWidget(Panel5, 1);
    return page;
}

void MainWindow::SendPaneSelection(const char* checkBox, const char* target) {
    findChild<QCheckBox*>(QString::fromLatin1(checkBox))->setChecked(true);
    QString selection = RichEdit1->textCursor().selectedText();
    if (selection.isEmpty()) {
        return;
    }
    // The pane hands out its line breaks as paragraph and line separators.
    selection.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    selection.replace(QChar::LineSeparator, QLatin1Char('\n'));
    QWidget* field = findChild<QWidget*>(QString::fromLatin1(target));
    if (auto* lines = qobject_cast<QPlainTextEdit*>(field)) {
        lines->setPlainText(selection);
    } else if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setText(selection);
    }
}

void MainWindow::ReplacePaneText(const QString& text) {
    if (text == RichEdit1->toPlainText()) {
        return;
    }
    // Through the cursor, so that "元に戻す" brings the earlier text back.
    QTextCursor cursor(RichEdit1->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
}

void MainWindow::ClearTextPane() {
    ReplacePaneText(QString());
}

void MainWindow::OpenTextFile() {
    dialogs::Guarded(this, [this] {
        // The settings documents' open dialog, borrowed: it proposes what it last opened, and
        // keeps it for them.
        const QString path = dialogs::OpenFileName(
            this, {QStringLiteral("テキストを読み込み"), kTextFilter, QStringLiteral("txt"),
                   openDialog_.folder, openDialog_.fileName});
        if (path.isEmpty()) {
            return;
        }
        ReplacePaneText(TextWithLineFeeds(ReadImportFile(path)));
    });
}

void MainWindow::DeletePaneSelection() {
    RichEdit1->textCursor().removeSelectedText();
}

void MainWindow::ConvertPaneDigitsToHalfWidth() {
    ReplacePaneText(FullWidthDigitsToHalfWidth(RichEdit1->toPlainText()));
}

void MainWindow::RemovePaneTabsAndOuterBlanks() {
    const WaitCursor wait;
    ReplacePaneText(RemoveTabsAndOuterBlanks(RichEdit1->toPlainText()));
}

void MainWindow::RemovePaneEmptyLines() {
    const WaitCursor wait;
    ReplacePaneText(RemoveEmptyLines(RichEdit1->toPlainText()));
}

void MainWindow::RemovePaneCommas() {
    ReplacePaneText(RemoveCommas(RichEdit1->toPlainText()));
}

QString MainWindow::AskImportFile(const QString& title) {
    return dialogs::OpenFileName(
        this, {title, kTextFilter, QStringLiteral("txt"), openDialog_.folder, QString()});
}

void MainWindow::ImportSubscriberText() {
    dialogs::Guarded(this, [this] {
        const QString path = AskImportFile(QStringLiteral("加入者テキスト読み込み"));
        if (path.isEmpty()) {
            return;
        }
        // Read and checked whole before any field changes.
        const SubscriberFields fields = ImportSubscriberFile(path);
        SlipRecord slip = CurrentSlip();
        slip.Ekouza1 = fields.Ekouza1;
        slip.Ekouza2 = fields.Ekouza2;
        slip.Ekouza3 = fields.Ekouza3;
        slip.Ekanyu = fields.Ekanyu;
        ApplySlip(slip);
    });
}

void MainWindow::ImportPayerText() {
    dialogs::Guarded(this, [this] {
        const QString path = AskImportFile(QStringLiteral("払込人テキスト読み込み"));
        if (path.isEmpty()) {
            return;
        }
        const PayerFields fields = ImportPayerFile(path);
        SlipRecord slip = CurrentSlip();
        slip.Ezip = fields.Ezip;
        slip.Maddres = fields.Maddres;
        ApplySlip(slip);
    });
}

void MainWindow::ExportSlip(ExportFormat format) {
    dialogs::Guarded(this, [this, format] {
        const bool csv = format == ExportFormat::Csv;
        // A bare extension would name a hidden file.
        const QString name = CurrentSlip().Ekanyu.value(0);
        const QString stem = name.isEmpty() ? QStringLiteral("無題") : name;
        const QString suffix = csv ? QStringLiteral("csv") : QStringLiteral("txt");
        const QString path = dialogs::SaveFileName(
            this, {csv ? QStringLiteral("情報をCSV形式で保存")
                       : QStringLiteral("情報をテキスト形式で保存"),
                   csv ? QStringLiteral("カンマ区切り(CSV) (*.csv);;すべて (*)") : kTextFilter,
                   suffix, saveDialog_.folder, ProposedFileName(stem, QLatin1Char('.') + suffix)});
        if (path.isEmpty()) {
            return;
        }
        WriteExportFile(path,
                        ExportBytes(CurrentSlip(), format, SavedDateText(QDate::currentDate())));
    });
}

void MainWindow::ExportSlipAsText() {
    ExportSlip(ExportFormat::Text);
}

void MainWindow::ExportSlipAsCsv() {
    ExportSlip(ExportFormat::Csv);
}

}  // namespace zelvora
