#include "preview/paper_description.h"

#include <array>
#include <cmath>

namespace zelvora {

namespace {

// By Windows paper-size code, from 1. The names carry the paper's size in millimetres; they
// follow the code alone, never the orientation.
const std::array<const char*, 23> kPaperNames = {
    "ﾚﾀｰ 216x279",         // 1 Letter
    "ﾚﾀｰS 216x279",        // 2 Letter Small
    "ﾀﾌﾞﾛｲﾄﾞ 279x432",     // 3 Tabloid
    "Ledger 432x279",      // 4 Ledger
    "Legal 216x356",       // 5 Legal
    "ｽﾃｰﾄﾒﾝﾄ 140x216",     // 6 Statement
    "ｴｸﾞｾﾞｸﾃｨﾌﾞ 184x267",  // 7 Executive
    "A3 297x420",          // 8
    "A4 210x297",          // 9
    "A4S 210x297",         // 10 A4 Small
    "A5 148x210",          // 11
    "B4 250x354",          // 12 B4 (JIS)
    "B5 182x257",          // 13 B5 (JIS)
    "ﾌｫﾘｵ 216x330",        // 14 Folio
    "ｸﾜﾄﾛ 215x275",        // 15 Quarto
    "10x14 ｲﾝﾁ",           // 16
    "11x17 ｲﾝﾁ",           // 17
    "ﾉｰﾄ 216x279",         // 18 Note
    "#9 98x225",           // 19 Envelope #9
    "#10 105x241",         // 20 Envelope #10
    "#11 114x264",         // 21 Envelope #11
    "#12 121x279",         // 22 Envelope #12 (4 3/4 x 11 in)
    "#14 127x292",         // 23 Envelope #14
};

int Millimetres(int pixels, int dpi) {
    return static_cast<int>(std::nearbyint(pixels * 25.4 / dpi));
}

}  // namespace

QString PaperNameOfCode(int code) {
    if (code < 1 || code > static_cast<int>(kPaperNames.size())) {
        return {};
    }
    return QString::fromUtf8(kPaperNames[static_cast<size_t>(code - 1)]);
}

QString DescribePaper(const PrinterMetrics& printer, PaperDetail detail, int windowDpi) {
    int rx = printer.dpiX;
    int ry = printer.dpiY;
    if (rx < 1) {
        rx = ry;
    }
    if (ry < 1) {
        rx = ry = windowDpi;
    }
    QString size;
    if (rx >= 1 && ry >= 1) {
        size = QStringLiteral("%1x%2")
                   .arg(Millimetres(printer.physicalWidth, rx))
                   .arg(Millimetres(printer.physicalHeight, ry));
    }
    if (detail == PaperDetail::MeasuredSize) {
        return size;
    }
    const QString name = PaperNameOfCode(printer.paperCode);
    return name.isEmpty() ? size : name;
}

}  // namespace zelvora
