// The main window's menus, tool bar, status bar and the preview pane beside the pages.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/main_window.h"
#include "app/print_request.h"
#include "app/slip_form.h"
#include "help/about_box.h"
#include "help/help_system.h"
#include "help/help_topics.h"
#include "history_window/history_settings_dialog.h"
#include "preview/preview_pane.h"
#include "settings/state_file.h"
#include "widgets/control_hints.h"
#include "widgets/dialog_seams.h"
#include "widgets/drawn_icons.h"
#include "widgets/edit_commands.h"
#include "widgets/field_widgets.h"
#include "widgets/lazy_icon.h"
#include "widgets/menu_items.h"
#include "widgets/theme_colours.h"

namespace zelvora {

namespace {

// Narrower pages scroll; below this they would show too little to be of use.
constexpr int kMinimumFormWidth = 160;

// Takes the icon from the desktop theme by name, with a drawn one as the fallback. The drawing
// function holds the bare widget pointer, so the widget must outlive every call of it; the tool
// bar passes the main window itself.
QIcon ToolIcon(QWidget* widget, const char* themeName, DrawnIcon fallback) {
    return LazyThemeIcon(QString::fromLatin1(themeName),
                         [widget, fallback] { return DrawnToolIcon(fallback, widget); });
}

}  // namespace

// Needs slipForm_ and stateFile_ already made: the postal code item connects to the form, and the
// history items are handed the state file's history. help_ and printRequest_ are reached through
// this only when an item is chosen, so they matter later. Sets recordHistory_, printerNameItem_
// and fieldMenu_ for the rest of the window; ConnectBehaviours hands out the last of these to the
// fields.
void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    // Object names are what findChild and style sheets select by, so renaming one can break a
    // lookup even though the visible text stays the same.
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* File1 = AddMenu(bar, "File1", QStringLiteral("ファイル(&F)"), help_topic::kFileMenu);
    // The desktop's standard keys, besides the menu's own letters.
    AddMenuItem(File1, "New1", QStringLiteral("新規作成(&N)"), QStringLiteral("新規に作成します。"),
                help_topic::kNewFile, this, &MainWindow::NewSlip)
        ->setShortcut(QKeySequence::New);
    AddMenuItem(File1, "Open1", QStringLiteral("ファイルを開く(&O)..."),
                QStringLiteral("設定ファイルを開きます。"), help_topic::kOpenFile, this,
                &MainWindow::OpenDocument)
        ->setShortcut(QKeySequence::Open);
    QAction* Save1 = AddMenuItem(File1, "Save1", QStringLiteral("上書き保存(&S)"),
                                 QStringLiteral("現在の設定を開いているファイルに保存します。"),
                                 help_topic::kSaveFile, this, &MainWindow::SaveToDocument);
    Save1->setShortcut(QKeySequence::Save);
    AddMenuItem(File1, "SaveAs1", QStringLiteral("名前を付けて保存(&A)..."),
                QStringLiteral("現在の設定をファイルに保存します。"), help_topic::kSaveFile, this,
                &MainWindow::SaveDocumentAs);
    File1->addSeparator();
    AddMenuItem(File1, "Mtextkanyu", QStringLiteral("加入者テキスト読み込み(&K)"),
                QStringLiteral("加入者データをテキストファイルから読み込みます。"),
                help_topic::kImportSubscriberText, this, &MainWindow::ImportSubscriberText);
    AddMenuItem(File1, "Mtextharai", QStringLiteral("払込人テキスト読み込み(&H)"),
                QStringLiteral("払込人データをテキストファイルから読み込みます。"),
                help_topic::kImportPayerText, this, &MainWindow::ImportPayerText);
    // A submenu appears in its parent as an action of its own, menuAction(). The hint and help
    // topic go on that action, because it is what the user points at in the File menu.
    QMenu* Msavetxt = File1->addMenu(QStringLiteral("情報をテキストに保存(&T)"));
    Msavetxt->setObjectName(QStringLiteral("Msavetxt"));
    SetHint(Msavetxt->menuAction(), QStringLiteral("現在の情報をテキストファイルに保存します。"));
    SetHelpContext(Msavetxt->menuAction(), help_topic::kSaveAsText);
    AddMenuItem(Msavetxt, "Msavetxttxt", QStringLiteral("テキスト形式(&W)"), {}, 0, this,
                &MainWindow::ExportSlipAsText);
    AddMenuItem(Msavetxt, "Msavetxtcsv", QStringLiteral("CSV形式(&C)"), {}, 0, this,
                &MainWindow::ExportSlipAsCsv);
    File1->addSeparator();
    AddMenuItem(File1, "Mprintersetup1", QStringLiteral("プリンタ設定(&U)..."),
                QStringLiteral("プリンタの設定をします。"), help_topic::kPrinterSetup, this,
                &MainWindow::SetUpPrinter);
    // Prints at once, with no dialog to answer first (a PDF printer asks for its file).
    AddMenuItem(File1, "Print1", QStringLiteral("印刷(&P)"), QStringLiteral("印刷します。"),
                help_topic::kPrint, this, &MainWindow::PrintOneSlip)
        ->setShortcut(QKeySequence::Print);
    AddMenuItem(File1, "Mpreview2", QStringLiteral("印刷プレビュー(&V)"),
                QStringLiteral("プレビューを表示します。"), help_topic::kPrintPreview, this,
                &MainWindow::ShowScreenPreview);
    AddMenuItem(File1, "Mprintpaperrev", QStringLiteral("印刷用紙プレビュー(&I)"), {},
                help_topic::kPaperPreview, this, &MainWindow::OpenPaperPreview);
    AddMenuItem(File1, "Printall", QStringLiteral("複数枚印刷(&Q)..."),
                QStringLiteral("複数枚印刷します。"), help_topic::kPrint, this,
                &MainWindow::PrintSeveralSlips);
    // There is no slot of the window for this command, so the item calls the print request itself
    // and wraps the call in Guarded here, as the window's own commands do in their bodies.
    AddMenuItem(File1, "Mcalibsheet", QStringLiteral("位置合わせ用紙を印刷(&G)"),
                QStringLiteral("印刷位置と倍率を合わせるための用紙を普通紙に印刷します。"),
                help_topic::kPrint, this, [this] {
                    dialogs::Guarded(this, [this] { printRequest_->PrintCalibrationSheet(); });
                });
    AddMenuItem(File1, "Mprintrows", QStringLiteral("CSVから一括印刷(&B)..."),
                QStringLiteral("CSVファイルの1行を1枚として、まとめて印刷します。"),
                help_topic::kPrint, this, &MainWindow::PrintFromRowsFile);
    AddMenuItem(File1, "PrintHistoryCommand", QStringLiteral("印刷履歴(&R)..."),
                QStringLiteral("印刷した払出書の履歴を表示します。"), help_topic::kPrintHistory,
                this, &MainWindow::ShowPrintHistory);
    File1->addSeparator();
    AddMenuItem(File1, "Exit1", QStringLiteral("終了(&X)"), QStringLiteral("終了します。"),
                help_topic::kExit, this, &MainWindow::ExitProgram)
        ->setShortcut(QKeySequence::Quit);

    // The editing items pass only the command and no field, so the same call serves this menu and
    // the fields' pop-up menu whichever field is being edited. The handlers capture nothing; this
    // is given as the object the connection belongs to.
    QMenu* Edit1 = AddMenu(bar, "Edit1", QStringLiteral("編集(&E)"), help_topic::kEditMenu);
    AddMenuItem(Edit1, "Undo1", QStringLiteral("元に戻す(&U)"), {}, help_topic::kUndo, this,
                [] { RunEditCommand(EditCommand::Undo); });
    Edit1->addSeparator();
    AddMenuItem(Edit1, "Cut1", QStringLiteral("切り取り(&T)"), {}, help_topic::kCut, this,
                [] { RunEditCommand(EditCommand::Cut); });
    AddMenuItem(Edit1, "Copy1", QStringLiteral("コピー(&C)"), {}, help_topic::kCopy, this,
                [] { RunEditCommand(EditCommand::Copy); });
    AddMenuItem(Edit1, "Paste1", QStringLiteral("貼り付け(&P)"), {}, help_topic::kPaste, this,
                [] { RunEditCommand(EditCommand::Paste); });
    Edit1->addSeparator();
    QAction* Mzipaddres = Edit1->addAction(QStringLiteral("郵便番号から住所を入力(&Z)"));
    Mzipaddres->setObjectName(QStringLiteral("Mzipaddres"));
    SetHint(Mzipaddres, QStringLiteral("郵便番号に当たる住所を住所の 1 行目に入力します。"));
    SetHelpContext(Mzipaddres, help_topic::kEditMenu);
    // Goes straight to the slip form, with no slot of the window between. This is the connection
    // that needs the form to exist before the menus are built.
    connect(Mzipaddres, &QAction::triggered, slipForm_, &SlipForm::FillAddressFromPostalCode);

    QMenu* Mdisp = AddMenu(bar, "Mdisp", QStringLiteral("表示(&D)"), help_topic::kViewMenu);
    // Runs the same slot as Mpreview2 in the File menu; a change to ShowScreenPreview shows in
    // both, in the tool button and at the end of a splitter drag.
    AddMenuItem(Mdisp, "Mpreview", QStringLiteral("印刷プレビュー(&V)"), {},
                help_topic::kPrintPreview, this, &MainWindow::ShowScreenPreview);

    QMenu* Moption = AddMenu(bar, "Moption", QStringLiteral("設定(&O)"), help_topic::kOverview);
    AddMenuItem(Moption, "Mkanyusha", QStringLiteral("登録加入者(&K)"), {}, 0, this,
                &MainWindow::OpenRegisteredSubscribers);
    AddMenuItem(Moption, "Mharaikominin", QStringLiteral("登録払込人(&T)"), {},
                help_topic::kRegisteredPayers, this, &MainWindow::OpenRegisteredPayers);
    Moption->addSeparator();
    AddMenuItem(Moption, "Mprintshousai", QStringLiteral("詳細印刷設定"), {}, 0, this,
                &MainWindow::OpenPrintPositionSettings);
    AddMenuItem(
        Moption, "Mcalibrate", QStringLiteral("位置合わせ(&C)..."),
        QStringLiteral("位置合わせ用紙で測った値から、このプリンタの倍率と位置を合わせます。"), 0,
        this, &MainWindow::CalibratePrinter);
    Moption->addSeparator();
    // The helper adds the items and returns the action for recording the history, which is kept so
    // that its state can be reached after the menu is built.
    recordHistory_ = AddHistoryMenuItems(Moption, this, stateFile_->History());

    QMenu* Help1 = AddMenu(bar, "Help1", QStringLiteral("ヘルプ(&H)"), help_topic::kOverview);
    AddMenuItem(Help1, "Contents1", QStringLiteral("目次(&C)"), {}, help_topic::kOverview, this,
                [this] { help_->ShowContents(); });
    AddMenuItem(Help1, "SearchforHelpOn1", QStringLiteral("トピックの検索(&S)..."), {},
                help_topic::kOverview, this, [this] { help_->ShowSearch(); });
    AddMenuItem(Help1, "HowtoUseHelp1", QStringLiteral("ヘルプの使い方(&H)"), {},
                help_topic::kOverview, this, [this] { help_->ShowHowToUse(); });
    AddMenuItem(Help1, "About1", QStringLiteral("バージョン情報(&A)..."), {}, help_topic::kOverview,
                this, [this] { dialogs::Guarded(this, [this] { ShowAboutBox(this); }); });
    Help1->addSeparator();
    // When no browser can be started, the message shows the address for the user to open by hand.
    // ZELVORA_HOMEPAGE_URL must expand to a plain string literal, since QStringLiteral works only
    // on literals.
    AddMenuItem(Help1, "Mvenmori", QStringLiteral("Venmori ホームページへ"), {},
                help_topic::kOverview, this, [this] {
                    if (!OpenHomePage()) {
                        dialogs::ShowError(
                            this, QStringLiteral("ブラウザを開けませんでした。\n"
                                                 "次のアドレスをブラウザで開いてください。\n%1")
                                      .arg(QStringLiteral(ZELVORA_HOMEPAGE_URL)));
                    }
                });

    // The selected printer's name, as a top-level item that opens the printer setup.
    printerNameItem_ = bar->addAction(QStringLiteral("PrinterName"));
    // The item starts with a fixed text; the real printer name is left until the window is on
    // screen, so building the menus does not have to wait for the printer.
    printerNameItem_->setObjectName(QStringLiteral("Mprintername"));
    SetHelpContext(printerNameItem_, help_topic::kOverview);
    connect(printerNameItem_, &QAction::triggered, this, &MainWindow::SetUpPrinter);

    // The fields' pop-up menu (editing commands).
    fieldMenu_ = new QMenu(this);
    // Belongs to the window but hangs on no menu bar; OfferFieldMenu pops it up. Its items have
    // names of their own, apart from Cut1, Copy1 and Paste1, so that a lookup by name finds just
    // one action.
    fieldMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    AddMenuItem(fieldMenu_, "PopupCut1", QStringLiteral("切り取り(&T)"), {}, help_topic::kCut, this,
                [] { RunEditCommand(EditCommand::Cut); });
    AddMenuItem(fieldMenu_, "PopupCopy1", QStringLiteral("コピー(&C)"), {}, help_topic::kCopy, this,
                [] { RunEditCommand(EditCommand::Copy); });
    AddMenuItem(fieldMenu_, "PopupPaste1", QStringLiteral("貼り付け(&P)"), {}, help_topic::kPaste,
                this, [] { RunEditCommand(EditCommand::Paste); });
}

// Needs slipForm_, whose stub switch is placed among the buttons. The order of the calls is the
// order on the bar from the leading edge.
void MainWindow::BuildToolBar() {
    toolBar_ = addToolBar(QStringLiteral("ToolBar1"));
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(20, 20));
    // QMainWindow offers each tool bar's toggle action in its own pop-up menu. With the action
    // disabled the user cannot hide the bar there.
    toolBar_->toggleViewAction()->setEnabled(false);

    // Makes one button and appends it to the bar. The button starts without a parent and belongs
    // to the bar once addWidget takes it. The hints given below hold a short text and a longer
    // one, divided by "|".
    const auto addButton = [this](const char* name, const QIcon& icon, const QString& hint,
                                  void (MainWindow::*handler)()) {
        auto* button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(icon);
        button->setAutoRaise(true);
        button->setMinimumSize(27, 26);
        SetHint(button, hint);
        // A null handler gives a button that is visible but disabled. Each call below passes a
        // slot, so this branch is for a button that has no command.
        if (handler != nullptr) {
            connect(button, &QToolButton::clicked, this, handler);
        } else {
            button->setEnabled(false);
        }
        toolBar_->addWidget(button);
    };

    addButton("ToolButton1", ToolIcon(this, "document-print", DrawnIcon::Printer),
              QStringLiteral("印刷|印刷します。"), &MainWindow::PrintOneSlip);
    addButton("ToolButton2", ToolIcon(this, "document-print-preview", DrawnIcon::PrintPreview),
              QStringLiteral("プレビュー|印刷プレビューを再表示します。"),
              &MainWindow::ShowScreenPreview);
    toolBar_->addSeparator();
    // addWidget makes the bar the switch's parent. The form still hands out the switch, but its
    // lifetime now follows the tool bar, not the form.
    toolBar_->addWidget(slipForm_->StubSwitch());
    toolBar_->addSeparator();
    addButton("ToolButton12", ToolIcon(this, "document-new", DrawnIcon::NewDocument),
              QStringLiteral("新規作成|新規に設定を作成します。"), &MainWindow::NewSlip);
    addButton("ToolButton10", ToolIcon(this, "document-open", DrawnIcon::OpenDocument),
              QStringLiteral("読み込み|設定ファイルを読み込みます。"), &MainWindow::OpenDocument);
    // Bound to the same command as SaveAs1 in the File menu, not to Save1, which saves into the
    // document in use.
    addButton("ToolButton11", ToolIcon(this, "document-save", DrawnIcon::SaveDocument),
              QStringLiteral("保存|設定ファイルを保存します。"), &MainWindow::SaveDocumentAs);
    toolBar_->addSeparator();
    addButton("ToolButton3", ToolIcon(this, "application-exit", DrawnIcon::Exit),
              QStringLiteral("終了|終了します。"), &MainWindow::ExitProgram);
}

void MainWindow::BuildStatusBar() {
    statusBar_ = statusBar();
    statusBar_->setObjectName(QStringLiteral("StatusBar1"));
    hintPanel_ = new QLabel;
    hintPanel_->setObjectName(QStringLiteral("StatusBar1Panel1"));
    // The fixed width keeps the second panel in place while hints of different lengths come and
    // go.
    hintPanel_->setFixedWidth(400);
    auto* second = new QLabel;
    second->setObjectName(QStringLiteral("StatusBar1Panel2"));
    second->setFixedWidth(50);
    statusBar_->addWidget(hintPanel_);
    // Takes the label by pointer, so the label must be made first. The hints set with SetHint on
    // menus and buttons are shown there.
    new StatusHints(this, hintPanel_);
    statusBar_->addWidget(second);
    // What the slip check finds, in red at the right (ShowSlipProblems).
    problemWarning_ = new QLabel;
    problemWarning_->setObjectName(QStringLiteral("SlipProblems"));
    SetTextColour(problemWarning_, Qt::red);
    // A permanent widget sits at the right and is not covered by a temporary status message, so a
    // problem stays readable while other messages pass.
    statusBar_->addPermanentWidget(problemWarning_);
}

// Puts the preview on the left and the scrolling slip form on the right of one splitter, then
// makes the splitter the central widget. The form must exist already; the scroll area, the
// splitter and the window take ownership of what is placed in them.
void MainWindow::BuildCentre() {
    previewPane_ = new PreviewPane;

    // The pages scroll when the splitter makes them narrower than they would be, so that the
    // preview can be widened as far as the user likes.
    auto* formScroller = new QScrollArea;
    formScroller->setObjectName(QStringLiteral("ScrollBoxForm"));
    formScroller->setFrameShape(QFrame::NoFrame);
    // Lets the form grow to fill the scroll area. Without it the form would keep its own size and
    // leave empty space in a wider pane.
    formScroller->setWidgetResizable(true);
    formScroller->setWidget(slipForm_);
    formScroller->setMinimumWidth(kMinimumFormWidth);

    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    splitter_->setHandleWidth(6);
    // With collapsing off, a drag stops at a pane's minimum width instead of hiding the pane, so
    // the minimum set on the scroll area really holds.
    splitter_->setChildrenCollapsible(false);
    // The preview is refreshed when a drag ends, not at every step of it.
    splitter_->setOpaqueResize(false);
    // The order of these two calls fixes the indexes: 0 is the preview, 1 the pages. The stretch
    // factors below, PreviewWidth and SetPreviewWidth all count on it.
    splitter_->addWidget(previewPane_);
    splitter_->addWidget(formScroller);
    // A wider window widens the preview; the pages keep the width they have.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    setCentralWidget(splitter_);
}

// Gives the pages the width they ask for and the preview the rest. With a form hint of 500 and a
// handle of 6, pagesWidth is 506; if the window becomes 1200 wide, the preview gets 694, and
// SetPreviewWidth leaves 1200 - 694 - 6 = 500 for the pages. The resize must come first, because
// width() is read straight after it.
void MainWindow::SizeFirstWindow() {
    const int pagesWidth = slipForm_->sizeHint().width() + splitter_->handleWidth();
    resize(FirstWindowSize(pagesWidth, screenSize_));
    SetPreviewWidth(width() - pagesWidth);
}

// value(0) gives 0 instead of failing when the splitter has no panes yet.
int MainWindow::PreviewWidth() const {
    return splitter_->sizes().value(0);
}

// Sets the preview's width and leaves the remainder to the pages. The parameter hides
// QWidget::width(), hence this->width() for the window.
void MainWindow::SetPreviewWidth(int width) {
    // Before the window is first laid out, the splitter may not yet have its real width, while the
    // window already knows its new one. The larger of the two avoids sharing out too little space.
    const int total = std::max(splitter_->width(), this->width());
    // The floor of 1 matters when the width asked for does not fit: for 900 in a total of 800, the
    // remainder would be 800 - 900 - 6 = -106. The splitter then scales the sizes to the space it
    // has and keeps the pages at their minimum width, so the preview can end up narrower than
    // asked.
    splitter_->setSizes({width, std::max(total - width - splitter_->handleWidth(), 1)});
}

}  // namespace zelvora
