#pragma once

#include <QMainWindow>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

#include "app/slip_record.h"
#include "platform/printer_metrics.h"
#include "render/print_geometry.h"
#include "settings/settings_document.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSessionManager;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace zelvora {

class AppPrinter;
class FontList;
class HelpSystem;
class PositionWindow;
class PreviewImage;
class SpinField;

struct MainWindowOptions {
    QString statePath;                             // the start-up state file; the user's when empty
    std::optional<QSize> screenSize;               // the primary screen's when not given
    std::optional<PrinterMetrics> printerMetrics;  // the selected printer's when not given
};

// The main window: holds one slip in its controls, reacts to their changes, and runs the file
// commands and the screen preview. Creating it runs the whole start-up: controls, default fonts,
// the start-up state file, then the print position settings window.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(MainWindowOptions options = {});
    ~MainWindow() override;

    // The one way values move between the controls and the rest of the program.
    SlipRecord CurrentSlip() const;
    void ApplySlip(const SlipRecord& slip);
    SettingsState CurrentState() const;
    void ApplyState(const SettingsState& state);

    int LeftRightOffset() const { return leftRightOffset_; }
    int TopBottomOffset() const { return topBottomOffset_; }
    // The selected printer's metrics with the whole-print shift in force.
    PrintGeometry Geometry() const;
    // The printer every command prints on, kept for the whole run.
    AppPrinter& Printer() { return *printer_; }
    PositionWindow& PrintPositionWindow() { return *positionWindow_; }
    HelpSystem& Help() { return *help_; }
    const QString& StatePath() const { return statePath_; }

  public Q_SLOTS:
    void New1Click();
    void Open1Click();
    void SaveAs1Click();
    // "上書き保存": into the document in use, or under a new name when there is none.
    void SaveToDocument();
    void Exit1Click();
    void MpreviewClick();
    void Button1Click();

    // Printing (main_window_commands.cpp).
    void Print1Click();
    void PrintallClick();
    void Mprintersetup1Click();
    void SBleftcenterClick();
    void SBtopcenterClick();

    // Editing, help and About (main_window_commands.cpp).
    void Undo1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Contents1Click();
    void SearchforHelpOn1Click();
    void HowtoUseHelp1Click();
    void About1Click();
    void MvenmoriClick();

    // The screen preview (main_window_preview.cpp): the large zoomable view of the page.
    void ShowLargePreview();

  public:
    // The document the slip was last opened from or saved to; empty for none.
    const QString& DocumentPath() const { return documentPath_; }
    // Whether the slip differs from the one last opened, saved or made new.
    bool IsSlipChanged() const;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Building (main_window_chrome.cpp, main_window_pages.cpp).
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildCentre();
    QWidget* BuildTabSheet1();
    QWidget* BuildTabSheet3();
    QWidget* BuildTabSheet4();
    QWidget* BuildTabSheet2();
    QWidget* BuildTabSheet5();
    QWidget* BuildTabSheet99();
    void ConnectBehaviours();

    // A file name proposed from a text: path separators would name a folder instead.
    static QString ProposedFileName(const QString& stem, const QString& suffix);
    // Prints copies slips as one job (none for fewer than one).
    void PrintCopies(int copies);
    // The file a job on the built-in PDF printer goes to; empty when the user cancels.
    QString AskPdfOutputFile();

    // Start-up and shut-down.
    void FormCreate();
    void CreatePrinter();
    // Writes the start-up state file; when that fails, asks whether to end all the same (when
    // mayAsk allows a question; otherwise the answer is yes).
    bool FormCloseQuery(const std::function<bool()>& mayAsk);
    void CommitData(QSessionManager& manager);
    void LoadInto(const QString& path);
    void SetPlacement(const WindowPlacement& placement);
    PrinterMetrics CurrentMetrics() const;

    // The document in use and its title (main_window_document.cpp).
    void MarkClean(const QString& documentPath);
    void ShowTitle();
    // Asks whether to save a changed slip before it is replaced; false when the user cancels.
    bool MaySetSlipAside();
    bool SaveDocument();

    // Checks before printing (main_window_print_checks.cpp); false when the user cancels.
    bool ConfirmDigitFields();
    bool ConfirmPageFit();
    void ShowDigitFieldState();

    // Live screen preview (main_window_preview.cpp).
    void ConnectLivePreview();
    void SlipEdited();
    void UpdatePreview(bool quiet);
    // What can wait until the window is on screen: the printer's name, the first preview.
    void AfterFirstPaint();
    void FitPreviewPanel();

    // Field behaviours (main_window_behaviours.cpp).
    void DisplayHint(const QString& hint);
    void MaddresChange();
    void MemoTsuushinChange();
    void CheckBox1Click();
    void CheckBox4Click();
    void SBhikaeClick();
    void SEleftrightChange();
    void SEtopbottomChange();
    void Label12Click();
    void Label13Click();
    void Label18Click();
    void Label28Click();
    void Label25Click();
    void CBfont3Change();

    MainWindowOptions options_;
    QString statePath_;
    QSize screenSize_;
    int leftRightOffset_ = 0;
    int topBottomOffset_ = 0;
    FileDialogState openDialog_;
    FileDialogState saveDialog_;
    std::unique_ptr<AppPrinter> printer_;
    std::unique_ptr<HelpSystem> help_;
    QString pdfFolder_;
    PositionWindow* positionWindow_ = nullptr;
    QString documentPath_;
    SlipRecord cleanSlip_;
    QTimer* previewTimer_ = nullptr;
    QLabel* digitWarning_ = nullptr;
    bool painted_ = false;
    QMenu* PopupMenu1 = nullptr;

    // Controls, named as in the settings files.
    QToolBar* ToolBar1 = nullptr;
    QToolButton* SBhikae = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* hintPanel_ = nullptr;
    QAction* Mprintername = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QFrame* Panel1 = nullptr;
    QWidget* PanelImage = nullptr;
    PreviewImage* Image1 = nullptr;

    QCheckBox* CheckBox1 = nullptr;
    QLineEdit* Ekouza1 = nullptr;
    QLineEdit* Ekouza2 = nullptr;
    QLineEdit* Ekouza3 = nullptr;
    FontList* CBfont1 = nullptr;
    SpinField* SpinEditFont1 = nullptr;
    QPlainTextEdit* Ekanyu = nullptr;
    FontList* CBfont5 = nullptr;
    SpinField* SEfont5 = nullptr;
    QCheckBox* CheckBoxfont5 = nullptr;

    QCheckBox* CheckBox4 = nullptr;
    QLineEdit* Ezip = nullptr;
    QPlainTextEdit* Maddres = nullptr;
    QLabel* Ladno = nullptr;
    QLineEdit* Ename = nullptr;
    FontList* CBfont4 = nullptr;
    SpinField* SEfont4 = nullptr;
    SpinField* SEfont441 = nullptr;

    QCheckBox* CheckBox2 = nullptr;
    QLineEdit* SEkingaku = nullptr;
    FontList* CBfont2 = nullptr;
    SpinField* SpinEditFont2 = nullptr;

    QCheckBox* CheckBox3 = nullptr;
    QPlainTextEdit* MemoTsuushin = nullptr;
    QLabel* Llineno = nullptr;
    FontList* CBfont3 = nullptr;
    SpinField* SEtsushin = nullptr;
    QComboBox* ComboBox11 = nullptr;
    QLineEdit* Eharaikouza2 = nullptr;
    QComboBox* ComboBox12 = nullptr;
    QLineEdit* Eseikyu = nullptr;
    QCheckBox* CheckBox5 = nullptr;

    SpinField* SEleftright = nullptr;
    SpinField* SEtopbottom = nullptr;
};

}  // namespace zelvora
