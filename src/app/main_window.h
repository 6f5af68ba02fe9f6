#pragma once

#include <QMainWindow>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "platform/printer_metrics.h"
#include "render/print_geometry.h"
#include "settings/settings_document.h"
#include "slip/slip_record.h"

class QAction;
class QLabel;
class QMenu;
class QSessionManager;
class QSplitter;

namespace zelvora {

template <typename Window>
struct WindowCommand;
class AppPrinter;
class HelpSystem;
class PositionWindow;
class PreviewFileWriter;
class PrintRequest;
class PreviewPane;
class SlipForm;
class StateFile;
struct PrinterCalibration;

struct MainWindowOptions {
    QString statePath;                             // the start-up state file; the user's when empty
    std::optional<QSize> screenSize;               // the primary screen's when not given
    std::optional<PrinterMetrics> printerMetrics;  // the selected printer's when not given
    std::function<QString()> printerName;          // the selected printer's when not given
};

// The main window: the frame around the parts that do the work. It keeps the menus, the tool
// bar, the status bar and the document commands, and wires the parts together: the slip form
// (the slip's fields), the text pane, the preview pane, the print request (print and PDF jobs)
// and the state file. Creating it runs the start-up: controls, default fonts, the start-up
// state file and its print positions.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(MainWindowOptions options = {});
    ~MainWindow() override;

    // The one way values move between the controls and the rest of the program.
    SlipRecord CurrentSlip() const;
    void ApplySlip(const SlipRecord& slip);
    SettingsState CurrentState() const;

    int LeftRightOffset() const;
    int TopBottomOffset() const;
    PrintScale Scale() const;
    // The shift and scale in force: the printer in use's shift plus the document's, and the
    // printer's scale.
    PrinterCalibration CurrentCalibration() const;
    // The stored shift and scale of the printer in use, taken once at start-up.
    void TakeStartupCalibration();
    // The selected printer's metrics with the whole-print shift and scale in force.
    PrintGeometry Geometry() const;
    // The printer every command prints on, kept for the whole run.
    AppPrinter& Printer();
    // The print position settings window, made when first needed and kept from then on.
    PositionWindow& PrintPositionWindow();
    // The print positions in force: the window's once it exists.
    PrintPositions CurrentPositions() const;
    HelpSystem& Help() { return *help_; }
    const QString& StatePath() const;

    // Opens a settings document as the open command does once its dialog is answered; a
    // document that is missing or cannot be read is reported and changes nothing.
    void OpenDocumentFile(const QString& path);

  public Q_SLOTS:
    void NewSlip();
    void OpenDocument();
    // "上書き保存": into the document in use, or under a new name when there is none.
    void SaveToDocument();
    void SaveDocumentAs();
    void ExitProgram();
    void ShowScreenPreview();
    void OpenPrintPositionSettings();

    // Printing and calibration (main_window_commands.cpp).
    void PrintOneSlip();
    void PrintSeveralSlips();
    void PrintFromRowsFile();
    void SetUpPrinter();
    void OpenPaperPreview();
    void CalibratePrinter();

    // After a printer is chosen: its stored shift and scale, if it has any, come into force.
    void TakePrinterCalibration();

    // The registered payers and subscribers (main_window_commands.cpp).
    void OpenRegisteredPayers();
    void OpenRegisteredSubscribers();

    // Text tools (main_window_text.cpp).
    void ImportSubscriberText();
    void ImportPayerText();
    void ExportSlipAsText();
    void ExportSlipAsCsv();

    // The print history window (main_window_history.cpp): one, not modal.
    void ShowPrintHistory();

    // The screen preview (main_window_preview.cpp): the large zoomable view of the page.
    void ShowLargePreview();

  public:
    // The document the slip was last opened from or saved to; empty for none.
    const QString& DocumentPath() const { return documentPath_; }
    // Whether the slip differs from the one last opened, saved or made new.
    bool IsSlipChanged() const;

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Building and wiring (main_window_chrome.cpp, main_window_behaviours.cpp).
    // Every command of the menus, the tool bar and the fields' pop-up menu, each declared once
    // (main_window_command_table.cpp).
    static std::span<const WindowCommand<MainWindow>> Commands();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildCentre();
    void ConnectBehaviours();
    // The fields' pop-up menu of cut, copy and paste.
    void OfferFieldMenu(QWidget* field);
    // The text page, when its tab is first chosen.
    QWidget* BuildTextPane();

    // Start-up and shut-down.
    void FillFontListsAndLoadState();
    // Writes the start-up state file; when that fails, asks whether to end all the same (when
    // mayAsk allows a question; otherwise the answer is yes).
    bool SaveStateBeforeClosing(const std::function<bool()>& mayAsk);
    void CommitData(QSessionManager& manager);
    void LoadInto(const QString& path);
    void ShowLoadedState(const SettingsState& before, const SettingsState& state);
    void SetPlacement(const WindowPlacement& stored);
    // The first window's size: the preview beside the pages wide enough to read the slip
    // (main_window_chrome.cpp).
    void SizeFirstWindow();
    int PreviewWidth() const;
    void SetPreviewWidth(int width);

    // The document in use and its title (main_window_document.cpp).
    void MarkClean(const QString& documentPath);
    void ShowTitle();
    // Asks whether to save a changed slip before it is replaced; false when the user cancels.
    bool MaySetSlipAside();
    // After that question, slip as a new untitled document.
    void StartUntitled(const SlipRecord& slip);
    bool SaveDocument();

    // Live screen preview (main_window_preview.cpp).
    void ConnectLivePreview();
    void RefreshPreviewOnEdits(QWidget& root);
    void SlipEdited();
    void UpdatePreview(bool quiet);
    // Frames the fields the slip check finds fault with, and names the problems in the status
    // bar. It runs with the preview, after edits pause: the check measures text.
    void ShowSlipProblems();
    // What can wait until the window is on screen: the printer's name, the first preview.
    void AfterFirstPaint();

    MainWindowOptions options_;
    std::unique_ptr<StateFile> stateFile_;
    QSize screenSize_;
    FileDialogState openDialog_;
    FileDialogState saveDialog_;
    std::unique_ptr<PrintRequest> printRequest_;
    std::unique_ptr<HelpSystem> help_;
    std::unique_ptr<PreviewFileWriter> previewWriter_;  // made at the first preview
    QString rowsFolder_;                                // where the rows file dialog opens
    PrintPositions startupPositions_;                   // in force until the position window exists
    PositionWindow* positionWindow_ = nullptr;
    QString documentPath_;
    SlipRecord cleanSlip_;
    // The slip as the session's end wrote it into the state file; closing with it unchanged
    // asks nothing.
    std::optional<SlipRecord> slipAtSessionEnd_;
    QLabel* problemWarning_ = nullptr;
    bool painted_ = false;
    QMenu* fieldMenu_ = nullptr;

    QLabel* hintPanel_ = nullptr;
    QAction* printerNameItem_ = nullptr;
    QAction* recordHistory_ = nullptr;  // "印刷履歴を記録する", kept in the start-up state file
    SlipForm* slipForm_ = nullptr;
    PreviewPane* previewPane_ = nullptr;
    QSplitter* splitter_ = nullptr;
};

}  // namespace zelvora
