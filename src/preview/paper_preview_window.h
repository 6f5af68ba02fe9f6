#pragma once

#include <QDialog>
#include <functional>

#include "preview/paper_preview_control.h"
#include "render/print_geometry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStatusBar;

namespace zelvora {

// What the paper preview needs of the program's main window.
struct PaperPreviewHost {
    // The selected printer's metrics (nothing when none is installed) and its name.
    PrinterSource printer;
    std::function<QString()> printerName;
    // The printer's geometry with the whole-print shift in force.
    std::function<PrintGeometry(const PrinterMetrics&)> geometry;
    // Draws the slip as it stands now, as a print would (DrawSlipData).
    std::function<void(const PrintGeometry&, Canvas&)> drawSlip;
    // The main window's printer setup command.
    std::function<void()> setupPrinter;
    // Shows a failure of a command of this window to the user.
    std::function<void(const QString&)> showError;
    // The main window's pixels per inch, for a printer that reports no resolution.
    int windowDpi = 96;
};

// The paper preview window: where the slip's data land on the selected printer's sheet, at a
// chosen zoom, with the paper's name and measured size in the status bar.
class PaperPreviewWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PaperPreviewWindow(PaperPreviewHost host, QWidget* parent = nullptr);
    ~PaperPreviewWindow() override;

    PaperPreviewControl& Preview() { return *PrevX1; }
    void SetErrorDisplay(std::function<void(const QString&)> showError) {
        host_.showError = std::move(showError);
    }

    // Records the page again ("表示(&V)"). Throws PaperPreviewError when no printer is installed.
    void RedrawPage();
    // Runs the printer setup, then records the page and shows the printer and its paper anew.
    void SetUpPrinterAndRedraw();
    // Sets the printer button's caption to the selected printer's name.
    void ShowPrinterName();

  private:
    void ShowInitialZoomAndPaper();
    // Runs a command of a control; its failure is shown, the window stays.
    void Guarded(const std::function<void()>& command);
    void TakeZoomFromBox(const QString& text);
    // The status bar's two panels: the paper's name and its measured size.
    void DescribePaperInStatusBar();
    void FitScrolledArea();

    PaperPreviewHost host_;
    QPushButton* Button1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Button2 = nullptr;
    QCheckBox* CheckBoxwaku = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* scrolled_ = nullptr;
    PaperPreviewControl* PrevX1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* panel0_ = nullptr;
    QLabel* panel1_ = nullptr;
};

}  // namespace zelvora
