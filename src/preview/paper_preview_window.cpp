/*
 * Builds a dialog that records one page of the slip into a preview control and shows it at a
 * chosen zoom, with the paper described in a status bar. Printer metrics, geometry and drawing
 * come from the callbacks in host_. Opening the window sets the zoom and the status bar but
 * records no page; RedrawPage does that. The buttons that redraw and the check box go through
 * Guarded, while a direct caller of RedrawPage or SetUpPrinterAndRedraw gets the exception itself.
 * A zoom change just sets the control's scale, and the control's Resized signal leads to
 * FitScrolledArea.
 */
#include "preview/paper_preview_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "help/help_topics.h"
#include "preview/paper_description.h"
#include "render/blank_form.h"
#include "widgets/control_hints.h"

namespace zelvora {

namespace {

const QPoint kPreviewPlace(104, 16);  // of the control within the scrolled area
constexpr int kHelpContext = help_topic::kPaperPreview;

}  // namespace

PaperPreviewWindow::PaperPreviewWindow(PaperPreviewHost host, QWidget* parent)
    : QDialog(parent), host_(std::move(host)) {
    setObjectName(QStringLiteral("TForm5"));
    // The desktop adds the program's name (QGuiApplication::applicationDisplayName) after it.
    setWindowTitle(QStringLiteral("印刷用紙プレビュー"));
    SetHelpContext(this, kHelpContext);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    Button1 = new QPushButton(QStringLiteral("表示(&V)"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFixedWidth(75);
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // A typed zoom such as 60 takes effect without being added to the list of presets.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({"25", "50", "75", "100", "125", "150", "175", "200"});
    ComboBox1->setFixedWidth(58);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                              QStringLiteral("閉じる(&C)"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("プリンタ設定(&S)"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFixedWidth(247);
    CheckBoxwaku = new QCheckBox(QStringLiteral("用紙枠を表示"));
    CheckBoxwaku->setObjectName(QStringLiteral("CheckBoxwaku"));
    CheckBoxwaku->setToolTip(QStringLiteral("払出書の枠を赤線で重ねて表示します。"));
    for (QWidget* control : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(ComboBox1),
                             static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(Button2),
                             static_cast<QWidget*>(CheckBoxwaku)}) {
        ToolBar1->addWidget(control);
    }
    // Push buttons in a QDialog are auto-default, so Enter pressed in the zoom box would otherwise
    // click one of them.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    layout->addWidget(ToolBar1);
    // Wide enough for every control of the tool bar: one that does not fit would be hidden in
    // its overflow menu.
    resize(QSize(542, 412).expandedTo(QSize(ToolBar1->sizeHint().width(), 0)));

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // The scroll area must leave scrolled_ at the size FitScrolledArea gives it, or the scroll
    // bars would not follow the zoom.
    ScrollBox1->setWidgetResizable(false);
    scrolled_ = new QWidget;
    PrevX1 = new PaperPreviewControl(scrolled_);
    // No layout manages scrolled_, so this offset holds until something moves the control, and
    // FitScrolledArea counts it in.
    PrevX1->move(kPreviewPlace);
    PrevX1->SetPrinterSource(host_.printer);
    ScrollBox1->setWidget(scrolled_);
    layout->addWidget(ScrollBox1, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    panel0_ = new QLabel;
    panel0_->setObjectName(QStringLiteral("StatusBar1Panel0"));
    panel0_->setFixedWidth(250);
    panel1_ = new QLabel;
    panel1_->setObjectName(QStringLiteral("StatusBar1Panel1"));
    panel1_->setMinimumWidth(50);
    StatusBar1->addWidget(panel0_);
    StatusBar1->addWidget(panel1_, 1);
    layout->addWidget(StatusBar1);

    // Qt does not support exceptions leaving a slot, hence the Guarded wrapper around commands
    // that can throw.
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { RedrawPage(); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { Guarded([this] { SetUpPrinterAndRedraw(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(CheckBoxwaku, &QCheckBox::toggled, this, [this] { Guarded([this] { RedrawPage(); }); });
    connect(PrevX1, &PaperPreviewControl::Resized, this, &PaperPreviewWindow::FitScrolledArea);

    ShowInitialZoomAndPaper();
    // Connected after the initial zoom is set, so that selecting "50" in the box does not also run
    // TakeZoomFromBox.
    connect(ComboBox1, &QComboBox::editTextChanged, this, &PaperPreviewWindow::TakeZoomFromBox);
}

PaperPreviewWindow::~PaperPreviewWindow() = default;

void PaperPreviewWindow::ShowInitialZoomAndPaper() {
    ComboBox1->setCurrentIndex(ComboBox1->findText(QStringLiteral("50")));
    PrevX1->SetZoomScale(50);
    // An Error here, for instance for want of a printer, is reported and construction goes on, so
    // the window still opens.
    Guarded([this] { DescribePaperInStatusBar(); });
    FitScrolledArea();
}

// Stops Error alone; other exceptions pass through to the caller. When showError is not set, the
// Error ends here without a message.
void PaperPreviewWindow::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const Error& error) {
        if (host_.showError) {
            host_.showError(error.message());
        }
    }
}

// The page is recorded between BeginDoc and EndDoc, and the geometry is made from the metrics the
// control holds for this page, not from a fresh query of host_.printer.
void PaperPreviewWindow::RedrawPage() {
    PrevX1->BeginDoc();
    Canvas* canvas = PrevX1->PageCanvas();
    try {
        const PrintGeometry geometry = host_.geometry(PrevX1->PagePrinter());
        if (CheckBoxwaku->isChecked()) {
            // Drawn before the slip, so that the slip's data lie over the form's lines.
            DrawBlankForm(geometry, *canvas);
        }
        host_.drawSlip(geometry, *canvas);
    } catch (...) {
        // Closes the page on failure too, so that the next redraw does not begin inside an open
        // one. The rethrow lets SetUpPrinterAndRedraw skip its remaining steps.
        PrevX1->EndDoc();
        throw;
    }
    PrevX1->EndDoc();
}

void PaperPreviewWindow::SetUpPrinterAndRedraw() {
    if (host_.setupPrinter) {
        host_.setupPrinter();
    }
    // Runs whatever the user did in the setup, since the callback returns no result. If it throws,
    // the button caption and the status bar keep their former text.
    RedrawPage();
    ShowPrinterName();
    DescribePaperInStatusBar();
}

void PaperPreviewWindow::ShowPrinterName() {
    if (host_.printerName) {
        Button2->setText(host_.printerName());
    }
}

void PaperPreviewWindow::TakeZoomFromBox(const QString& text) {
    // Runs at each change of the text, so typing 125 into an empty box passes "1", "12" and "125"
    // in turn.
    PrevX1->SetZoomScale(ZoomFromText(text));
}

void PaperPreviewWindow::DescribePaperInStatusBar() {
    // An unset printer source counts the same as no printer. The throw below comes before either
    // panel is touched.
    const std::optional<PrinterMetrics> printer = host_.printer ? host_.printer() : std::nullopt;
    if (!printer) {
        throw PaperPreviewError(QStringLiteral("プリンタが登録されていません"));
    }
    const QString name = DescribePaper(*printer, PaperDetail::Name, host_.windowDpi);
    panel0_->setText(name);
    // Replaces the initial width of 250 with that of the name plus a space on both sides, measured
    // in the status bar's font.
    panel0_->setFixedWidth(
        StatusBar1->fontMetrics().horizontalAdvance(QStringLiteral(" %1 ").arg(name)) +
        panel0_->contentsMargins().left() + panel0_->contentsMargins().right());
    // The sheet as it lies, unless the name says that already.
    const QString measured = DescribePaper(*printer, PaperDetail::MeasuredSize, host_.windowDpi);
    panel1_->setText(name.endsWith(measured) ? QString() : measured);
}

void PaperPreviewWindow::FitScrolledArea() {
    // QRect::right() is left + width - 1, hence the + 1: a control 400 wide at x = 104 has right()
    // 503 and needs an area 504 wide.
    scrolled_->resize(PrevX1->geometry().right() + 1, PrevX1->geometry().bottom() + 1);
}

}  // namespace zelvora
