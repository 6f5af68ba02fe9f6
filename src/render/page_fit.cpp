#include "render/page_fit.h"

#include <QPageSize>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "render/print_geometry.h"

namespace zelvora {

namespace {

// Device pixels to 0.1 mm, rounded: less than 0.05 mm outside is not worth a question.
int Tenths(int pixels, int dpi) {
    // A negative overshoot means the edge lies inside the page. The dpi test also keeps zero out
    // of the division.
    if (pixels <= 0 || dpi <= 0) {
        return 0;
    }
    // Adding half the dpi rounds to nearest: at 600 dpi, 1 pixel gives 554 / 600 = 0 and 2 pixels
    // give 808 / 600 = 1. The product needs long long because ToDevice can return up to 1e8.
    return static_cast<int>((static_cast<long long>(pixels) * 254 + dpi / 2) / dpi);
}

// Where anything is printed: the form's boxes, from the account frame's left edge and the payout
// boxes' top to the stub's right edge and the recipient frame's bottom. The slip's blank rim
// may lie in a printer's unprintable margin.
constexpr int kPrintedLeft = 58;
constexpr int kPrintedTop = 55;
constexpr int kPrintedRight = 2348;
constexpr int kPrintedBottom = 1245;

QString Millimetres(int tenths) {
    return QStringLiteral("%1.%2 mm").arg(tenths / 10).arg(tenths % 10);
}

}  // namespace

int PageCut::Largest() const {
    return std::max({left, top, right, bottom});
}

PageCut SlipCutOff(const PrintGeometry& geometry) {
    const PrinterMetrics& metrics = geometry.metrics();
    PageCut cut;
    cut.left = Tenths(-geometry.ToDeviceX(kPrintedLeft), metrics.dpiX);
    cut.top = Tenths(-geometry.ToDeviceY(kPrintedTop), metrics.dpiY);
    cut.right = Tenths(geometry.ToDeviceX(kPrintedRight) - metrics.pageWidth, metrics.dpiX);
    cut.bottom = Tenths(geometry.ToDeviceY(kPrintedBottom) - metrics.pageHeight, metrics.dpiY);
    return cut;
}

PrinterMetrics Turned(const PrinterMetrics& metrics) {
    PrinterMetrics turned = metrics;
    std::swap(turned.dpiX, turned.dpiY);
    std::swap(turned.physX, turned.physY);
    std::swap(turned.pageWidth, turned.pageHeight);
    std::swap(turned.physicalWidth, turned.physicalHeight);
    return turned;
}

QString PaperDescription(const PrinterMetrics& metrics, bool portrait) {
    const QString side = portrait ? QStringLiteral("縦") : QStringLiteral("横");
    const auto id = static_cast<QPageSize::PageSizeId>(metrics.paperSize);
    // The id must be in range before QPageSize::name is asked for it; otherwise the size is given,
    // and width and height show how the paper lies.
    if (id != QPageSize::Custom && metrics.paperSize >= 0 &&
        metrics.paperSize <= QPageSize::LastPageSize) {
        return QPageSize::name(id) + QLatin1Char(' ') + side;
    }
    const int width = Tenths(metrics.physicalWidth, metrics.dpiX);
    const int height = Tenths(metrics.physicalHeight, metrics.dpiY);
    return QStringLiteral("%1 × %2 mm")
        .arg(QString::number(width / 10.0, 'f', 1), QString::number(height / 10.0, 'f', 1));
}

// "右端 4.3 mm、下端 1.0 mm": what is lost on each side.
static QString LostSides(const PageCut& cut) {
    QStringList lost;
    const std::pair<int, const char16_t*> sides[] = {
        {cut.right, u"右端"}, {cut.left, u"左端"}, {cut.bottom, u"下端"}, {cut.top, u"上端"}};
    for (const auto& [tenths, name] : sides) {
        if (tenths > 0) {
            lost << QString::fromUtf16(name) + QStringLiteral(" ") + Millimetres(tenths);
        }
    }
    return lost.join(QStringLiteral("、"));
}

QString PageCutQuestion(const QString& paper, const PageCut& cut, bool turningHelps) {
    QString text = QStringLiteral(
                       "払出書が用紙（%1）の印刷できる範囲に収まりません。\n"
                       "このまま印刷すると、%2 が切れて印刷されません。")
                       .arg(paper, LostSides(cut));
    text += turningHelps ? QStringLiteral("\n\n用紙の向きを変えると収まります。")
                         : QStringLiteral("\n\n用紙の向きを変えても収まりません。");
    return text;
}

QString SlipPageCutText(const PageCut& cut) {
    return QStringLiteral("印刷位置の調整で払出書がページからはみ出し、%1 が切れて出力されません")
        .arg(LostSides(cut));
}

}  // namespace zelvora
