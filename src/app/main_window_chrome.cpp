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
#include "help/help_system.h"
#include "help/help_topics.h"
#include "history_window/history_settings_dialog.h"
#include "preview/preview_pane.h"
#include "settings/state_file.h"
#include "widgets/control_hints.h"
#include "widgets/field_widgets.h"
#include "widgets/menu_items.h"
#include "widgets/theme_colours.h"
#include "widgets/window_commands.h"

namespace zelvora {

namespace {

// Narrower pages scroll; below this they would show too little to be of use.
constexpr int kMinimumFormWidth = 160;

}  // namespace

void MainWindow::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto add = [this, bar](QWidget* container, std::initializer_list<const char*> names) {
        AddCommandPlaces(container, Commands(), *this, *bar, names);
    };

    QMenu* File1 = AddMenu(bar, "File1", QStringLiteral("ファイル(&F)"), help_topic::kFileMenu);
    add(File1, {"New1", "Open1", "Save1", "SaveAs1", kSeparator, "Mtextkanyu", "Mtextharai"});
    QMenu* Msavetxt = File1->addMenu(QStringLiteral("情報をテキストに保存(&T)"));
    Msavetxt->setObjectName(QStringLiteral("Msavetxt"));
    SetHint(Msavetxt->menuAction(), QStringLiteral("現在の情報をテキストファイルに保存します。"));
    SetHelpContext(Msavetxt->menuAction(), help_topic::kSaveAsText);
    add(Msavetxt, {"Msavetxttxt", "Msavetxtcsv"});
    add(File1, {kSeparator, "Mprintersetup1", "Print1", "Mpreview2", "Mprintpaperrev", "Printall",
                "Mcalibsheet", "Mprintrows", "PrintHistoryCommand", kSeparator, "Exit1"});

    QMenu* Edit1 = AddMenu(bar, "Edit1", QStringLiteral("編集(&E)"), help_topic::kEditMenu);
    add(Edit1, {"Undo1", kSeparator, "Cut1", "Copy1", "Paste1", kSeparator, "Mzipaddres"});

    QMenu* Mdisp = AddMenu(bar, "Mdisp", QStringLiteral("表示(&D)"), help_topic::kViewMenu);
    add(Mdisp, {"Mpreview"});

    QMenu* Moption = AddMenu(bar, "Moption", QStringLiteral("設定(&O)"), help_topic::kOverview);
    add(Moption,
        {"Mkanyusha", "Mharaikominin", kSeparator, "Mprintshousai", "Mcalibrate", kSeparator});
    recordHistory_ = AddHistoryMenuItems(Moption, this, stateFile_->History());

    QMenu* Help1 = AddMenu(bar, "Help1", QStringLiteral("ヘルプ(&H)"), help_topic::kOverview);
    add(Help1,
        {"Contents1", "SearchforHelpOn1", "HowtoUseHelp1", "About1", kSeparator, "Mvenmori"});

    // The selected printer's name, as a top-level item that opens the printer setup.
    printerNameItem_ = bar->addAction(QStringLiteral("PrinterName"));
    printerNameItem_->setObjectName(QStringLiteral("Mprintername"));
    SetHelpContext(printerNameItem_, help_topic::kOverview);
    connect(printerNameItem_, &QAction::triggered, this, &MainWindow::SetUpPrinter);

    // The fields' pop-up menu: the Edit menu's cut, copy and paste.
    fieldMenu_ = new QMenu(this);
    fieldMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    add(fieldMenu_, {"PopupCut1", "PopupCopy1", "PopupPaste1"});
}

void MainWindow::BuildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("ToolBar1"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setIconSize(QSize(20, 20));
    bar->toggleViewAction()->setEnabled(false);
    // Each button carries out its command's menu item.
    const auto add = [this, bar](std::initializer_list<const char*> names) {
        AddCommandPlaces(bar, Commands(), *this, *menuBar(), names);
    };
    add({"ToolButton1", "ToolButton2", kSeparator});
    bar->addWidget(slipForm_->StubSwitch());
    add({kSeparator, "ToolButton12", "ToolButton10", "ToolButton11", kSeparator, "ToolButton3"});
}

void MainWindow::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    hintPanel_ = new QLabel;
    hintPanel_->setObjectName(QStringLiteral("StatusBar1Panel1"));
    hintPanel_->setFixedWidth(400);
    auto* second = new QLabel;
    second->setObjectName(QStringLiteral("StatusBar1Panel2"));
    second->setFixedWidth(50);
    bar->addWidget(hintPanel_);
    new StatusHints(this, hintPanel_);
    bar->addWidget(second);
    // What the slip check finds, in red at the right (ShowSlipProblems).
    problemWarning_ = new QLabel;
    problemWarning_->setObjectName(QStringLiteral("SlipProblems"));
    SetTextColour(problemWarning_, Qt::red);
    bar->addPermanentWidget(problemWarning_);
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
