// The main window's commands: each one's menu item, and the tool bar button, second menu item or
// pop-up menu item it also has, declared in one row (widgets/window_commands.h).
#include "app/main_window.h"
#include "app/print_request.h"
#include "app/slip_form.h"
#include "help/about_box.h"
#include "help/help_system.h"
#include "help/help_topics.h"
#include "widgets/dialog_seams.h"
#include "widgets/edit_commands.h"
#include "widgets/window_commands.h"

namespace zelvora {

// Hands out the table that BuildMenus and BuildToolBar draw on through AddCommandPlaces: they ask
// for a command by one of its place names, and the row supplies its text, help topic and action.
// The names here and in those builders must match exactly; "Cut1" goes into the Edit menu and
// "PopupCut1" into fieldMenu_, both from one row. An action is a MainWindow member function or a
// lambda without captures and gets its window when it runs, so the table holds no window.
// Designated initialisers must keep the order of WindowCommand's members: places, text, help,
// shortcut, icon, run.
std::span<const WindowCommand<MainWindow>> MainWindow::Commands() {
    using Command = WindowCommand<MainWindow>;
    namespace topic = help_topic;
    // The desktop's standard keys, besides the menus' own letters.
    static const Command commands[] = {
        // ファイル
        {.places = {{{"New1", "新規に作成します。"},
                     {"ToolButton12", "新規作成|新規に設定を作成します。"}}},
         .text = "新規作成(&N)",
         .help = topic::kNewFile,
         .shortcut = QKeySequence::New,
         .icon = {"document-new", DrawnIcon::NewDocument},
         .run = &MainWindow::NewSlip},
        {.places = {{{"Open1", "設定ファイルを開きます。"},
                     {"ToolButton10", "読み込み|設定ファイルを読み込みます。"}}},
         .text = "ファイルを開く(&O)...",
         .help = topic::kOpenFile,
         .shortcut = QKeySequence::Open,
         .icon = {"document-open", DrawnIcon::OpenDocument},
         .run = &MainWindow::OpenDocument},
        {.places = {{{"Save1", "現在の設定を開いているファイルに保存します。"}}},
         .text = "上書き保存(&S)",
         .help = topic::kSaveFile,
         .shortcut = QKeySequence::Save,
         .run = &MainWindow::SaveToDocument},
        {.places = {{{"SaveAs1", "現在の設定をファイルに保存します。"},
                     {"ToolButton11", "保存|設定ファイルを保存します。"}}},
         .text = "名前を付けて保存(&A)...",
         .help = topic::kSaveFile,
         .icon = {"document-save", DrawnIcon::SaveDocument},
         .run = &MainWindow::SaveDocumentAs},
        {.places = {{{"Mtextkanyu", "加入者データをテキストファイルから読み込みます。"}}},
         .text = "加入者テキスト読み込み(&K)",
         .help = topic::kImportSubscriberText,
         .run = &MainWindow::ImportSubscriberText},
        {.places = {{{"Mtextharai", "払込人データをテキストファイルから読み込みます。"}}},
         .text = "払込人テキスト読み込み(&H)",
         .help = topic::kImportPayerText,
         .run = &MainWindow::ImportPayerText},
        {.places = {{{"Msavetxttxt"}}},
         .text = "テキスト形式(&W)",
         .run = &MainWindow::ExportSlipAsText},
        {.places = {{{"Msavetxtcsv"}}}, .text = "CSV形式(&C)", .run = &MainWindow::ExportSlipAsCsv},
        {.places = {{{"Mprintersetup1", "プリンタの設定をします。"}}},
         .text = "プリンタ設定(&U)...",
         .help = topic::kPrinterSetup,
         .run = &MainWindow::SetUpPrinter},
        // Prints at once, with no dialog to answer first (a PDF printer asks for its file).
        {.places = {{{"Print1", "印刷します。"}, {"ToolButton1", "印刷|印刷します。"}}},
         .text = "印刷(&P)",
         .help = topic::kPrint,
         .shortcut = QKeySequence::Print,
         .icon = {"document-print", DrawnIcon::Printer},
         .run = &MainWindow::PrintOneSlip},
        {.places = {{{"Mpreview2", "プレビューを表示します。"},
                     {"Mpreview"},
                     {"ToolButton2", "プレビュー|印刷プレビューを再表示します。"}}},
         .text = "印刷プレビュー(&V)",
         .help = topic::kPrintPreview,
         .icon = {"document-print-preview", DrawnIcon::PrintPreview},
         .run = &MainWindow::ShowScreenPreview},
        {.places = {{{"Mprintpaperrev"}}},
         .text = "印刷用紙プレビュー(&I)",
         .help = topic::kPaperPreview,
         .run = &MainWindow::OpenPaperPreview},
        {.places = {{{"Printall", "複数枚印刷します。"}}},
         .text = "複数枚印刷(&Q)...",
         .help = topic::kPrint,
         .run = &MainWindow::PrintSeveralSlips},
        {.places = {{{"Mcalibsheet", "印刷位置と倍率を合わせるための用紙を普通紙に印刷します。"}}},
         .text = "位置合わせ用紙を印刷(&G)",
         .help = topic::kPrint,
         .run =
             [](MainWindow& w) {
                 // The guard stands here because the row calls printRequest_ directly; commands
                 // such as PrintOneSlip and PrintFromRowsFile are window methods that wrap their
                 // own bodies in dialogs::Guarded. A row that reaches past the window to another
                 // object has to bring its own guard, as the About row also does. The window is
                 // passed on as the parent, and printRequest_ is looked up when the command is
                 // chosen, not when the table is built.
                 dialogs::Guarded(&w, [&w] { w.printRequest_->PrintCalibrationSheet(); });
             }},
        {.places = {{{"Mprintrows", "CSVファイルの1行を1枚として、まとめて印刷します。"}}},
         .text = "CSVから一括印刷(&B)...",
         .help = topic::kPrint,
         .run = &MainWindow::PrintFromRowsFile},
        {.places = {{{"PrintHistoryCommand", "印刷した払出書の履歴を表示します。"}}},
         .text = "印刷履歴(&R)...",
         .help = topic::kPrintHistory,
         .run = &MainWindow::ShowPrintHistory},
        {.places = {{{"Exit1", "終了します。"}, {"ToolButton3", "終了|終了します。"}}},
         .text = "終了(&X)",
         .help = topic::kExit,
         .shortcut = QKeySequence::Quit,
         .icon = {"application-exit", DrawnIcon::Exit},
         .run = &MainWindow::ExitProgram},

        // 編集: on the control that has the keyboard focus, from the menu or a field's pop-up.
        {.places = {{{"Undo1"}}},
         .text = "元に戻す(&U)",
         .help = topic::kUndo,
         .run = [](MainWindow&) { RunEditCommand(EditCommand::Undo); }},
        {.places = {{{"Cut1"}, {"PopupCut1"}}},
         .text = "切り取り(&T)",
         .help = topic::kCut,
         .run = [](MainWindow&) { RunEditCommand(EditCommand::Cut); }},
        {.places = {{{"Copy1"}, {"PopupCopy1"}}},
         .text = "コピー(&C)",
         .help = topic::kCopy,
         .run = [](MainWindow&) { RunEditCommand(EditCommand::Copy); }},
        {.places = {{{"Paste1"}, {"PopupPaste1"}}},
         .text = "貼り付け(&P)",
         .help = topic::kPaste,
         .run = [](MainWindow&) { RunEditCommand(EditCommand::Paste); }},
        {.places = {{{"Mzipaddres", "郵便番号に当たる住所を住所の 1 行目に入力します。"}}},
         .text = "郵便番号から住所を入力(&Z)",
         .help = topic::kEditMenu,
         .run = [](MainWindow& w) { w.slipForm_->FillAddressFromPostalCode(); }},

        // 設定
        {.places = {{{"Mkanyusha"}}},
         .text = "登録加入者(&K)",
         .run = &MainWindow::OpenRegisteredSubscribers},
        {.places = {{{"Mharaikominin"}}},
         .text = "登録払込人(&T)",
         .help = topic::kRegisteredPayers,
         .run = &MainWindow::OpenRegisteredPayers},
        {.places = {{{"Mprintshousai"}}},
         .text = "詳細印刷設定",
         .run = &MainWindow::OpenPrintPositionSettings},
        {.places = {{{"Mcalibrate",
                      "位置合わせ用紙で測った値から、このプリンタの倍率と位置を合わせます。"}}},
         .text = "位置合わせ(&C)...",
         .run = &MainWindow::CalibratePrinter},

        // ヘルプ
        {.places = {{{"Contents1"}}},
         .text = "目次(&C)",
         .help = topic::kOverview,
         .run = [](MainWindow& w) { w.help_->ShowContents(); }},
        {.places = {{{"SearchforHelpOn1"}}},
         .text = "トピックの検索(&S)...",
         .help = topic::kOverview,
         .run = [](MainWindow& w) { w.help_->ShowSearch(); }},
        {.places = {{{"HowtoUseHelp1"}}},
         .text = "ヘルプの使い方(&H)",
         .help = topic::kOverview,
         .run = [](MainWindow& w) { w.help_->ShowHowToUse(); }},
        {.places = {{{"About1"}}},
         .text = "バージョン情報(&A)...",
         .help = topic::kOverview,
         .run = [](MainWindow& w) { dialogs::Guarded(&w, [&w] { ShowAboutBox(&w); }); }},
        {.places = {{{"Mvenmori"}}},
         .text = "Venmori ホームページへ",
         .help = topic::kOverview,
         .run =
             [](MainWindow& w) {
                 // Failure comes back as a false return value, so it is turned into a message here
                 // rather than left to dialogs::Guarded. When the browser does open, nothing
                 // further is shown.
                 if (!OpenHomePage()) {
                     // The address takes the place of %1, so the user can still reach the page by
                     // hand. QStringLiteral works at compile time, so ZELVORA_HOMEPAGE_URL must
                     // expand to a string literal; a variable or a QString would not compile.
                     // There is a single arg call, and it does not look again at the text it has
                     // inserted, so a percent sign inside the address stays as it is.
                     dialogs::ShowError(
                         &w, QStringLiteral("ブラウザを開けませんでした。\n"
                                            "次のアドレスをブラウザで開いてください。\n%1")
                                 .arg(QStringLiteral(ZELVORA_HOMEPAGE_URL)));
                 }
             }},
    };
    // The span only points at the array and copies nothing, which is why commands is static: with
    // an ordinary local array the caller would be left with a dangling view. The rows are built at
    // the first call and shared by later ones. The length comes from the array's type, so a new
    // row needs no count changed. Row order does not set the order on screen; the builders' name
    // lists do. "ToolButton12" is in the first row, yet BuildToolBar puts "ToolButton1" ahead of
    // it.
    return commands;
}

}  // namespace zelvora
