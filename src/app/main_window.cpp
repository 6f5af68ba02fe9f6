#include "app/main_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <utility>

#include "app/print_request.h"
#include "app/slip_form.h"
#include "help/help_system.h"
#include "help/help_topics.h"
#include "platform/error.h"
#include "platform/fonts.h"
#include "platform/text_file.h"
#include "render/app_printer.h"
#include "render/preview_file_writer.h"
#include "settings/position_window.h"
#include "settings/state_file.h"
#include "widgets/accessible_names.h"
#include "widgets/control_hints.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

namespace {

const QString kCaption = QStringLiteral("Zelvora");

dialogs::FileRequest OpenRequest(const FileDialogState& state) {
    return {QStringLiteral("設定ファイルの読み込み"),
            QStringLiteral("設定ファイル (*.tvd);;旧設定ファイル (*.tvd *.dat);;すべて (*)"),
            QStringLiteral("tvd"), state.folder, state.fileName};
}

dialogs::FileRequest SaveRequest(const FileDialogState& state) {
    return {QStringLiteral("設定ファイルの保存"),
            QStringLiteral("設定ファイル (*.tvd);;すべて (*)"), QStringLiteral("tvd"), state.folder,
            state.fileName};
}

// The dialog remembers the chosen file and, for the next time, its folder.
void Remember(FileDialogState& dialog, const QString& path) {
    dialog.fileName = path;
    dialog.folder = QFileInfo(path).absolutePath();
}

}  // namespace

MainWindow::MainWindow(MainWindowOptions options) : options_(std::move(options)) {
    setObjectName(QStringLiteral("TForm1"));
    // Before any control is built: Qt settles how it tells a control at the control's birth.
    NameControlsOfEveryWindow();
    setWindowTitle(kCaption);
    SetHelpContext(this, help_topic::kOverview);
    setFont(fonts::WindowFont(font()));

    stateFile_ = std::make_unique<StateFile>(options_.statePath);
    screenSize_ = options_.screenSize.value_or(QGuiApplication::primaryScreen() != nullptr
                                                   ? QGuiApplication::primaryScreen()->size()
                                                   : QSize(1024, 768));

    help_ = std::make_unique<HelpSystem>();
    slipForm_ = new SlipForm([this] { return BuildTextPane(); }, this);
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildCentre();
    ConnectBehaviours();
    printRequest_ = std::make_unique<PrintRequest>(
        this, *slipForm_, stateFile_->Calibrations(), [this] { return CurrentPositions(); },
        PrintRequest::Options{options_.printerMetrics, options_.printerName, [this] {
                                  const HistorySettings& settings = stateFile_->History();
                                  return HistoryUse{settings.record,
                                                    settings.guardDays.value_or(kDefaultGuardDays),
                                                    settings.location};
                              }});
    // Until a stored placement replaces it; the system chooses the place.
    SizeFirstWindow();

    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::CommitData);
    startupPositions_ = PrintPositions::Standard();
    dialogs::Guarded(this, [this] { FillFontListsAndLoadState(); });
    MarkClean(QString());
    ConnectLivePreview();

    // The printer in use brings its own shift and scale. Which printer that is takes the print
    // server a while to say, so unless it is known already, that waits until the window is on
    // screen.
    if (options_.printerName) {
        TakeStartupCalibration();
    }

    // Its controls are named for screen readers when it is shown, as every window's are.
    InstallContextHelp(this, *help_);
}

MainWindow::~MainWindow() = default;

const QString& MainWindow::StatePath() const {
    return stateFile_->Path();
}

AppPrinter& MainWindow::Printer() {
    return printRequest_->Printer();
}

void MainWindow::FillFontListsAndLoadState() {
    slipForm_->OfferInstalledFonts();
    const SettingsState before = CurrentState();
    SettingsState state = before;
    const QString problem = stateFile_->Read(state, screenSize_, startupPositions_);
    recordHistory_->setChecked(stateFile_->History().record);
    if (!problem.isEmpty()) {
        dialogs::ShowError(this, problem);
    }
    ShowLoadedState(before, state);
    slipForm_->setCurrentIndex(0);
}

void MainWindow::LoadInto(const QString& path) {
    const SettingsState before = CurrentState();
    SettingsState state = before;
    const QString problem = LoadSettings(path, state, screenSize_);
    if (!problem.isEmpty()) {
        if (path != stateFile_->Path()) {
            // A document that cannot be read must not wipe the slip on screen.
            throw Error(problem);
        }
        dialogs::ShowError(this, problem);
    }
    ShowLoadedState(before, state);
    setWindowTitle(CaptionAfterLoad(path, stateFile_->Path(), windowTitle()));
}

void MainWindow::ShowLoadedState(const SettingsState& before, const SettingsState& state) {
    ApplySlip(state.slip);
    saveDialog_ = state.saveDialog;
    openDialog_ = state.openDialog;
    printRequest_->Printer().SetOrientation(state.portrait ? QPageLayout::Portrait
                                                           : QPageLayout::Landscape);
    // A file without a placement leaves the window where the system put it. A new size goes to
    // the preview, as when the user resizes the window, unless the file says how wide it is.
    WindowPlacement placement = state.window;
    const int previewWidth = std::exchange(placement.previewWidth, before.window.previewWidth);
    if (!(placement == before.window)) {
        SetPlacement(placement);
    }
    if (previewWidth != before.window.previewWidth) {
        SetPreviewWidth(previewWidth);
    }
}

SlipRecord MainWindow::CurrentSlip() const {
    return slipForm_->CurrentSlip();
}

void MainWindow::ApplySlip(const SlipRecord& slip) {
    slipForm_->ApplySlip(slip);
}

int MainWindow::LeftRightOffset() const {
    return slipForm_->LeftRightOffset();
}

int MainWindow::TopBottomOffset() const {
    return slipForm_->TopBottomOffset();
}

PrintScale MainWindow::Scale() const {
    return slipForm_->Scale();
}

SettingsState MainWindow::CurrentState() const {
    SettingsState state;
    state.slip = CurrentSlip();
    state.window = {pos().x(), pos().y(), width(), height(), logicalDpiY(), PreviewWidth()};
    state.saveDialog = saveDialog_;
    state.openDialog = openDialog_;
    state.portrait = printRequest_->Printer().IsPortrait();
    return state;
}

void MainWindow::SetPlacement(const WindowPlacement& stored) {
    // A window placed on a larger screen, or partly off it, comes back whole on this one.
    const WindowPlacement placement = FittedToScreen(stored, screenSize_);
    move(placement.left, placement.top);
    resize(placement.width, placement.height);
}

PrintGeometry MainWindow::Geometry() const {
    return printRequest_->Geometry();
}

void MainWindow::NewSlip() {
    StartUntitled(NewSlipFrom(CurrentSlip()));
}

void MainWindow::StartUntitled(const SlipRecord& slip) {
    if (!MaySetSlipAside()) {
        return;
    }
    dialogs::Guarded(this, [&] {
        saveDialog_.fileName.clear();
        openDialog_.fileName.clear();
        ApplySlip(slip);
        MarkClean(QString());
    });
    ShowScreenPreview();
}

void MainWindow::OpenDocument() {
    if (!MaySetSlipAside()) {
        return;
    }
    dialogs::Guarded(this, [this] {
        const QString path = dialogs::OpenFileName(this, OpenRequest(openDialog_));
        if (!path.isEmpty()) {
            OpenDocumentFile(path);
        }
    });
}

void MainWindow::OpenDocumentFile(const QString& path) {
    dialogs::Guarded(this, [this, &path] {
        // Reading a file that is not there would put the defaults in place of the slip; a FIFO
        // or a device is refused as every reader refuses it.
        if (const QFileInfo info(path); info.exists() && !info.isFile()) {
            throw Error(NotRegularFileText(QDir::toNativeSeparators(path)));
        }
        if (!QFileInfo(path).isFile()) {
            throw Error(QStringLiteral("%1 が見つかりません").arg(QDir::toNativeSeparators(path)));
        }
        // The printer's shift comes into force first; the document's is added to it, never
        // written into it.
        TakeStartupCalibration();
        LoadInto(path);
        MarkClean(path);
        Remember(saveDialog_, path);
        openDialog_.folder = saveDialog_.folder;
        // The opened slip shows at once, not a blank pane.
        UpdatePreview(true);
    });
}

void MainWindow::SaveDocumentAs() {
    dialogs::Guarded(this, [this] {
        const QStringList subscriber = CurrentSlip().Ekanyu;
        if (!subscriber.isEmpty()) {
            saveDialog_.fileName =
                dialogs::ProposedFileName(subscriber.front(), QStringLiteral(".tvd"));
        }
        const QString path = dialogs::SaveFileName(this, SaveRequest(saveDialog_));
        if (path.isEmpty()) {
            return;
        }
        Remember(saveDialog_, path);
        SaveSettings(path, CurrentState(), CurrentPositions());
        MarkClean(path);
        Remember(openDialog_, path);
    });
}

void MainWindow::ExitProgram() {
    close();
}

void MainWindow::ShowScreenPreview() {
    UpdatePreview(false);
}

bool MainWindow::SaveStateBeforeClosing(const std::function<bool()>& mayAsk) {
    help_->Quit();
    QString reason;
    try {
        // One change under the file's lock: the books and anything else another program wrote
        // while the window was open stay as they are.
        stateFile_->Write(CurrentState(), CurrentPositions());
        return true;
    } catch (const Error& error) {
        reason = error.message();
    } catch (const std::exception& error) {
        reason = QString::fromUtf8(error.what());
    }
    return !mayAsk() ||
           dialogs::AskYesNo(this, QStringLiteral("今の状態を保存できませんでした。\n%1\n\n"
                                                  "保存せずに終了しますか？")
                                       .arg(reason));
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The session's end has written the slip into the state file already (CommitData), and the
    // windows it closes then must not wait for an answer.
    const bool sessionEnding =
        qApp->isSavingSession() || (slipAtSessionEnd_ && *slipAtSessionEnd_ == CurrentSlip());
    if ((sessionEnding || MaySetSlipAside()) && SaveStateBeforeClosing([] { return true; })) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::CommitData(QSessionManager& manager) {
    // Logging off or shutting down: the state is written as on closing, but no question about
    // the document holds the session up; the next start shows the slip as it is now.
    if (SaveStateBeforeClosing([&manager] { return manager.allowsInteraction(); })) {
        slipAtSessionEnd_ = CurrentSlip();
    } else {
        manager.cancel();
    }
    manager.release();
}

}  // namespace zelvora
