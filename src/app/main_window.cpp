#include "app/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSessionManager>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include "app/dialog_seams.h"
#include "app/field_widgets.h"
#include "app/help_system.h"
#include "app/preview_image.h"
#include "platform/error.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "render/app_printer.h"
#include "render/screen_preview.h"
#include "settings/position_window.h"

namespace zelvora {

namespace {

const QString kCaption = QStringLiteral("Zelvora");
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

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

// The text that shows lines in a plain-text field, last empty lines included.
QString TextForLines(const QStringList& lines) {
    QString text = TextOf(lines);
    if (!lines.isEmpty() && lines.constLast().isEmpty()) {
        text += QLatin1Char('\n');
    }
    return text;
}

// The dialog remembers the chosen file and, for the next time, its folder.
void Remember(FileDialogState& dialog, const QString& path) {
    dialog.fileName = path;
    dialog.folder = QFileInfo(path).absolutePath();
}

}  // namespace

MainWindow::MainWindow(MainWindowOptions options) : options_(std::move(options)) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(kCaption);
    setWindowIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                   style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    SetHelpContext(this, 1001);
    QFont windowFont = font();
    windowFont.setFamily(QStringLiteral("ＭＳ Ｐゴシック"));
    setFont(windowFont);

    statePath_ = options_.statePath.isEmpty() ? StartupStateFilePath() : options_.statePath;
    screenSize_ = options_.screenSize.value_or(QGuiApplication::primaryScreen() != nullptr
                                                   ? QGuiApplication::primaryScreen()->size()
                                                   : QSize(1024, 768));

    help_ = std::make_unique<HelpSystem>();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildCentre();
    ConnectBehaviours();
    CreatePrinter();
    // The designed size, until a stored placement replaces it; the system chooses the place.
    resize(745, 557);

    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::CommitData);
    dialogs::Guarded(this, [this] { FormCreate(); });
    MarkClean(QString());

    // The print position window exists from now on until the program ends.
    positionWindow_ = new PositionWindow(this);
    PrintPositions positions = PrintPositions::FirstStart();
    dialogs::Guarded(this, [&] {
        LoadPositions(statePath_, positions);
        LoadExtraPositions(statePath_, positions);
    });
    positionWindow_->SetPositions(positions);
    ConnectLivePreview();

    InstallContextHelp(this, *help_);
}

MainWindow::~MainWindow() = default;

QString MainWindow::ProposedFileName(const QString& stem, const QString& suffix) {
    QString name = stem;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name + suffix;
}

void MainWindow::CreatePrinter() {
    // Its name shows once the window is on screen: asking the print server takes a while.
    printer_ = std::make_unique<AppPrinter>();
}

void MainWindow::FormCreate() {
    leftRightOffset_ = 0;
    topBottomOffset_ = 0;

    const QStringList faces = fonts::InstalledFaces();
    for (FontList* list : {CBfont1, CBfont2, CBfont3, CBfont4, CBfont5}) {
        list->SetFaces(faces);
    }
    CBfont1->SelectName(CBfont1->Offers(QStringLiteral("OCRB")) ? QStringLiteral("OCRB") : kGothic);
    CBfont2->SelectName(kGothic);
    CBfont3->SelectName(QStringLiteral("ＭＳ 明朝"));
    CBfont4->SelectName(kGothic);
    CBfont5->SelectName(kGothic);

    LoadInto(statePath_);
    PageControl1->setCurrentIndex(0);
}

void MainWindow::LoadInto(const QString& path) {
    const SettingsState before = CurrentState();
    SettingsState state = before;
    const QString problem = LoadSettings(path, state, screenSize_);
    if (!problem.isEmpty()) {
        if (path != statePath_) {
            // A document that cannot be read must not wipe the slip on screen.
            throw Error(problem);
        }
        dialogs::ShowError(this, problem);
    }
    ApplyState(state);
    // A file without a placement leaves the window where the system put it.
    if (!(state.window == before.window)) {
        SetPlacement(state.window);
    }
    setWindowTitle(CaptionAfterLoad(path, statePath_, windowTitle()));
}

SlipRecord MainWindow::CurrentSlip() const {
    SlipRecord slip;
    slip.CheckBox1 = CheckBox1->isChecked();
    slip.Ekouza1 = Ekouza1->text();
    slip.Ekouza2 = Ekouza2->text();
    slip.Ekouza3 = Ekouza3->text();
    slip.CBfont1 = CBfont1->Name();
    slip.SpinEditFont1 = SpinEditFont1->text();
    slip.Ekanyu = LinesOf(Ekanyu->toPlainText());
    slip.CBfont5 = CBfont5->Name();
    slip.SEfont5 = SEfont5->text();
    slip.CheckBoxfont5 = CheckBoxfont5->isChecked();

    slip.CheckBox4 = CheckBox4->isChecked();
    slip.Ezip = Ezip->text();
    slip.Maddres = LinesOf(Maddres->toPlainText());
    slip.Ename = Ename->text();
    slip.CBfont4 = CBfont4->Name();
    slip.SEfont4 = SEfont4->text();
    slip.SEfont441 = SEfont441->text();

    slip.CheckBox2 = CheckBox2->isChecked();
    slip.SEkingaku = SEkingaku->text();
    slip.CBfont2 = CBfont2->Name();
    slip.SpinEditFont2 = SpinEditFont2->text();

    slip.CheckBox3 = CheckBox3->isChecked();
    slip.MemoTsuushin = LinesOf(MemoTsuushin->toPlainText());
    slip.CBfont3 = CBfont3->Name();
    slip.SEtsushin = SEtsushin->text();
    slip.ComboBox11 = ComboBox11->currentIndex();
    slip.Eharaikouza2 = Eharaikouza2->text();
    slip.ComboBox12 = ComboBox12->currentIndex();
    slip.Eseikyu = Eseikyu->text();
    slip.CheckBox5 = CheckBox5->isChecked();

    slip.SEleftright = SEleftright->text();
    slip.SEtopbottom = SEtopbottom->text();
    slip.SBhikae = SBhikae->isChecked();
    return slip;
}

void MainWindow::ApplySlip(const SlipRecord& slip) {
    // The order in which a settings file is read: the stub toggle before the summary switch,
    // the recipient's switch after the account's, so their reactions settle as when loading.
    CheckBox1->setChecked(slip.CheckBox1);
    Ekouza1->setText(slip.Ekouza1);
    Ekouza2->setText(slip.Ekouza2);
    Ekouza3->setText(slip.Ekouza3);
    CBfont1->SelectName(slip.CBfont1);
    Ekanyu->setPlainText(TextForLines(slip.Ekanyu));
    CBfont5->SelectName(slip.CBfont5);
    SEfont5->setText(slip.SEfont5);
    CheckBoxfont5->setChecked(slip.CheckBoxfont5);
    SpinEditFont1->setText(slip.SpinEditFont1);
    ComboBox11->setCurrentIndex(slip.ComboBox11 < ComboBox11->count() ? slip.ComboBox11 : -1);
    ComboBox12->setCurrentIndex(slip.ComboBox12 < ComboBox12->count() ? slip.ComboBox12 : -1);
    Eseikyu->setText(slip.Eseikyu);
    Eharaikouza2->setText(slip.Eharaikouza2);

    SBhikae->setChecked(slip.SBhikae);
    SBhikaeClick();

    CheckBox2->setChecked(slip.CheckBox2);
    SEkingaku->setText(slip.SEkingaku);
    CBfont2->SelectName(slip.CBfont2);
    SpinEditFont2->setText(slip.SpinEditFont2);
    SEtsushin->setText(slip.SEtsushin);

    CheckBox3->setChecked(slip.CheckBox3);
    MemoTsuushin->setPlainText(TextForLines(slip.MemoTsuushin));
    CBfont3->SelectName(slip.CBfont3);

    CheckBox5->setChecked(slip.CheckBox5);

    CheckBox4->setChecked(slip.CheckBox4);
    Ezip->setText(slip.Ezip);
    CBfont4->SelectName(slip.CBfont4);
    Maddres->setPlainText(TextForLines(slip.Maddres));
    SEfont4->setText(slip.SEfont4);
    SEfont441->setText(slip.SEfont441);
    Ename->setText(slip.Ename);

    SEleftright->setText(slip.SEleftright);
    SEtopbottom->setText(slip.SEtopbottom);
    // Also when the texts did not change and so sent no change signal.
    SEleftrightChange();
    SEtopbottomChange();
}

SettingsState MainWindow::CurrentState() const {
    SettingsState state;
    state.slip = CurrentSlip();
    state.window = {pos().x(), pos().y(), width(), height(), logicalDpiY()};
    state.saveDialog = saveDialog_;
    state.openDialog = openDialog_;
    state.portrait = printer_->IsPortrait();
    return state;
}

void MainWindow::ApplyState(const SettingsState& state) {
    ApplySlip(state.slip);
    saveDialog_ = state.saveDialog;
    openDialog_ = state.openDialog;
    printer_->SetOrientation(state.portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
}

void MainWindow::SetPlacement(const WindowPlacement& placement) {
    move(placement.left, placement.top);
    resize(placement.width, placement.height);
}

PrinterMetrics MainWindow::CurrentMetrics() const {
    return options_.printerMetrics ? *options_.printerMetrics : printer_->Metrics();
}

PrintGeometry MainWindow::Geometry() const {
    return PrintGeometry(CurrentMetrics(), leftRightOffset_, topBottomOffset_);
}

void MainWindow::New1Click() {
    if (!MaySetSlipAside()) {
        return;
    }
    dialogs::Guarded(this, [this] {
        saveDialog_.fileName.clear();
        openDialog_.fileName.clear();
        SlipRecord slip = CurrentSlip();
        slip.CheckBox1 = slip.CheckBox2 = slip.CheckBox3 = slip.CheckBox4 = slip.CheckBox5 = false;
        slip.Ekouza1.clear();
        slip.Ekouza2.clear();
        slip.Ekouza3.clear();
        slip.Ekanyu.clear();
        slip.SEkingaku = QStringLiteral("0");
        slip.MemoTsuushin.clear();
        slip.Ezip.clear();
        slip.Maddres.clear();
        slip.ComboBox11 = 0;
        slip.ComboBox12 = 0;
        slip.Eharaikouza2.clear();
        slip.Eseikyu.clear();
        slip.Ename.clear();
        ApplySlip(slip);
        MarkClean(QString());
    });
    MpreviewClick();
}

void MainWindow::Open1Click() {
    if (!MaySetSlipAside()) {
        return;
    }
    dialogs::Guarded(this, [this] {
        const QString path = dialogs::OpenFileName(this, OpenRequest(openDialog_));
        if (path.isEmpty()) {
            return;
        }
        LoadInto(path);
        MarkClean(path);
        Remember(saveDialog_, path);
        openDialog_.folder = saveDialog_.folder;
        // The opened slip shows at once, not a blank pane.
        UpdatePreview(true);
    });
}

void MainWindow::SaveAs1Click() {
    dialogs::Guarded(this, [this] {
        if (!Ekanyu->toPlainText().isEmpty()) {
            saveDialog_.fileName =
                ProposedFileName(LinesOf(Ekanyu->toPlainText()).value(0), QStringLiteral(".tvd"));
        }
        const QString path = dialogs::SaveFileName(this, SaveRequest(saveDialog_));
        if (path.isEmpty()) {
            return;
        }
        Remember(saveDialog_, path);
        SaveSettings(path, CurrentState(), positionWindow_->Positions());
        MarkClean(path);
        Remember(openDialog_, path);
    });
}

void MainWindow::Exit1Click() {
    close();
}

void MainWindow::MpreviewClick() {
    UpdatePreview(false);
}

bool MainWindow::FormCloseQuery(const std::function<bool()>& mayAsk) {
    help_->Quit();
    QString reason;
    try {
        SaveSettings(statePath_, CurrentState(), positionWindow_->Positions());
        IniFile state(statePath_);
        WriteExtraPositions(state, positionWindow_->Positions());
        state.Save();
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
    if (FormCloseQuery([] { return true; })) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::CommitData(QSessionManager& manager) {
    // Logging off or shutting down: the state is written as on closing.
    if (!FormCloseQuery([&manager] { return manager.allowsInteraction(); })) {
        manager.cancel();
    }
    manager.release();
}

}  // namespace zelvora
