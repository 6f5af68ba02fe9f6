#pragma once

#include <QPicture>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/error.h"
#include "platform/printer_metrics.h"
#include "preview/page_measures.h"

class QPainter;

namespace zelvora {

class Canvas;
class PainterCanvas;

// The preview control's failure: no printer to measure.
class PaperPreviewError : public Error {
  public:
    using Error::Error;
};

// The selected printer's metrics as they are now; nothing when no printer is installed.
using PrinterSource = std::function<std::optional<PrinterMetrics>()>;

enum class TPrevMapModes { pmmHi, pmmLo };

// Shows the selected printer's sheet to scale: its outline, the printable area dotted, and one
// recorded page stretched into that area. A page is recorded in printer pixels between
// BeginDoc and EndDoc, as on the printer. The printer is measured afresh at every paint, so a
// new zoom or a new printer shows at the next paint without recording again.
class PaperPreviewControl : public QWidget {
    Q_OBJECT
  public:
    explicit PaperPreviewControl(QWidget* parent = nullptr);
    ~PaperPreviewControl() override;

    void SetPrinterSource(PrinterSource source) { printerSource_ = std::move(source); }

    int ZoomScale() const { return zoomScale_; }
    // Takes value when it lies within 25 to 200 and differs, then repaints; ignores it otherwise.
    void SetZoomScale(int value);

    // Starts a new document with one empty page the size of the printable area, in printer
    // pixels; earlier pages are dropped. Throws PaperPreviewError when no printer is installed.
    void BeginDoc();
    // The canvas of the page being recorded; none outside BeginDoc ... EndDoc.
    Canvas* PageCanvas() const;
    // Finishes the page and repaints.
    void EndDoc();

    // The printer as measured by the last BeginDoc.
    const PrinterMetrics& PagePrinter() const { return pagePrinter_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int CurrentPage() const { return currentPage_; }
    // The measures of the last paint or recording.
    const PageMeasures& Measures() const { return measures_; }
    // Where the sheet's printable area lies in the control.
    QRect PrintableRect() const;

    // Kept for whoever sets them; the drawing does not depend on them.
    QString Title;
    int MarginLeft = 0;
    int MarginTop = 0;
    TPrevMapModes MapMode = TPrevMapModes::pmmHi;

  Q_SIGNALS:
    // The control sized itself to a new sheet (the owner's scroll area follows).
    void Resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Page {
        QPicture picture;
        QSize size;  // printer pixels
    };

    PrinterMetrics CheckPrinters() const;
    PrinterMetrics UpdatePageMetrics();
    void FinishRecording();

    PrinterSource printerSource_;
    int zoomScale_ = MinZoomScale;
    int currentPage_ = 1;
    std::vector<std::unique_ptr<Page>> pages_;
    std::unique_ptr<QPainter> pagePainter_;
    std::unique_ptr<PainterCanvas> pageCanvas_;
    PrinterMetrics pagePrinter_;
    PageMeasures measures_;
};

}  // namespace zelvora
