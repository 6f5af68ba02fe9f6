#include "render/slip_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/shift_jis.h"

namespace zelvora {

namespace {

// Fixed places of the pre-printed form, in 0.1 mm.
constexpr int kUpperRow = UpperBoxTop + 35;  // text line of the upper digit row
constexpr int kStubAmountRow = 510;
constexpr int kStubLeft = 1860;  // first amount box of the stub
constexpr int kZipRow = 800;
constexpr int kCategoryLeft = PayoutLeft + 10;

constexpr int kZipSize = 10;
constexpr int kSummarySize = 9;

// The face the stub's request date is always printed in.
const QString kRequestDateFace = QStringLiteral("ＭＳゴシック");

// A rectangle in 0.1 mm.
struct Area {
    int left, top, right, bottom;
};

constexpr Area kMessageArea{875, 405, 1375, 735};
constexpr Area kRequestDateArea{1850, 280, 2330, 360};
constexpr Area kSummaryArea{1850, 630, 2330, 1230};

// The message box's fixed place with each edge moved by its field. Edges moved past each other
// would leave no room to print in, so the box then stays where it is.
Area MessageArea(const PrintPositions& positions) {
    using P = PrintPositions;
    const Area moved{
        kMessageArea.left + positions.ShiftFromStandard(&P::messageLeft, FormWidth),
        kMessageArea.top + positions.ShiftFromStandard(&P::messageTop, FormHeight),
        kMessageArea.right + positions.ShiftFromStandard(&P::messageRight, FormWidth),
        kMessageArea.bottom + positions.ShiftFromStandard(&P::messageBottom, FormHeight)};
    return moved.left < moved.right && moved.top < moved.bottom ? moved : kMessageArea;
}

// Draws the slip's items on one canvas; positions in 0.1 mm go through the geometry.
class SlipPainter {
  public:
    SlipPainter(const PrintGeometry& geometry, Canvas& canvas)
        : geometry_(geometry), canvas_(canvas) {}

    int X(int p) const { return geometry_.ToDeviceX(p); }
    int Y(int p) const { return geometry_.ToDeviceY(p); }

    // Windows-style rectangle: right and bottom are the first pixels outside.
    QRect DeviceRect(const Area& area) const {
        const int left = X(area.left);
        const int top = Y(area.top);
        return QRect(left, top, X(area.right) - left, Y(area.bottom) - top);
    }

    // Start of a digit in box n, measured in the font selected now.
    int Box(int n) { return geometry_.DigitBoxX(n, canvas_); }

    void SetFont(const QString& face, int size) { canvas_.SetFont(face, size); }

    void Text(int x, int row, const QString& text) {
        if (!text.isEmpty()) {
            canvas_.TextOut(X(x), Y(row), text);
        }
    }

    void TextIn(const Area& area, const QString& text, TextLayout layout) {
        if (!text.isEmpty()) {
            canvas_.DrawTextInRect(DeviceRect(area), text, layout);
        }
    }

    Canvas& canvas() { return canvas_; }

  private:
    const PrintGeometry& geometry_;
    Canvas& canvas_;
};

void DrawAccountNumber(SlipPainter& painter, const DigitCells& cells, int row) {
    for (int k = 1; k <= 5; ++k) {
        painter.Text(painter.Box(k - 1), row, cells[k]);
    }
    // The single middle digit sits half a box right of box 5.
    const int box5 = painter.Box(5);
    painter.Text(box5 + (box5 - painter.Box(4)) / 2, row, cells[6]);
    for (int k = 7; k <= 14; ++k) {
        painter.Text(painter.Box(k - 1), row, cells[k]);
    }
}

// A fitted size never goes below one point: a font of 0 points has no size to draw in. (The cap
// only keeps absurd rectangles from overflowing the integer.)
int FittedSize(double size) {
    return static_cast<int>(std::clamp(std::trunc(size), 1.0, 1.0e6));
}

// Fits the name's size to the rectangle: as many lines as it has in the height, then shrunk once
// if its longest line (in bytes) is too wide. An empty name keeps the size set before.
int FitNameSize(Canvas& canvas, const QRect& rect, const QStringList& lines, int sizeBefore) {
    const qsizetype lineCount = lines.size();
    if (lineCount == 0) {
        return sizeBefore;
    }
    canvas.SetFont(canvas.FontFace(), 100);
    const int height100 = canvas.TextExtent(QStringLiteral("あ")).height();
    if (height100 <= 0) {
        canvas.SetFont(canvas.FontFace(), sizeBefore);
        return sizeBefore;
    }
    const double byHeight =
        static_cast<double>(rect.height()) / height100 * 100.0 / static_cast<double>(lineCount);
    canvas.SetFont(canvas.FontFace(), FittedSize(byHeight));

    QString longest;
    int longestBytes = 0;
    for (const QString& line : lines) {
        const int bytes = shift_jis::ByteLength(line);
        if (bytes > longestBytes) {
            longest = line;
            longestBytes = bytes;
        }
    }
    const int width = canvas.TextExtent(longest).width();
    if (width > rect.width()) {
        const double byWidth = canvas.FontPointSize() * (static_cast<double>(rect.width()) / width);
        canvas.SetFont(canvas.FontFace(), FittedSize(byWidth));
    }
    return canvas.FontPointSize();
}

std::optional<int> DrawSubscriberName(SlipPainter& painter, const SlipRecord& slip,
                                      const Area& area) {
    const QRect rect = painter.DeviceRect(area);
    const int size = slip.SEfont5;
    Canvas& canvas = painter.canvas();
    canvas.SetFont(slip.CBfont5, size);
    std::optional<int> fitted;
    if (slip.CheckBoxfont5) {
        fitted = FitNameSize(canvas, rect, slip.Ekanyu, size);
    }
    if (slip.Ekanyu.size() == 1) {
        painter.TextIn(area, slip.Ekanyu.first(), TextLayout::CentredLine);
    } else {
        painter.TextIn(area, TextOf(slip.Ekanyu), TextLayout::CentredBlock);
    }
    return fitted;
}

void DrawRecipient(SlipPainter& painter, const SlipRecord& slip, const PrintPositions& positions) {
    painter.canvas().SetFont(slip.CBfont4, kZipSize);
    // One character per position; the first three sit half a box left of their boxes. The two
    // fields move the whole code from its fixed place.
    const int halfBox = DigitOffset(1) / 2;
    const int shiftX = positions.ShiftFromStandard(&PrintPositions::postalCodeLeft, FormWidth);
    const int row =
        kZipRow + positions.ShiftFromStandard(&PrintPositions::postalCodeTop, FormHeight);
    int i = 0;
    for (const char32_t c : CleanPostalCode(slip.Ezip).toUcs4()) {
        ++i;
        const int x = painter.Box(i + 5) - (i <= 3 ? halfBox : 0) + shiftX;
        painter.Text(x, row, QString::fromUcs4(&c, 1));
    }

    const Area address{positions.addressLeft, positions.addressTop, positions.addressRight,
                       positions.addressBottom};
    painter.SetFont(slip.CBfont4, slip.SEfont4);
    painter.TextIn(address, TextOf(slip.Maddres), TextLayout::Flowing);

    const Area name{positions.recipientLeft, positions.recipientTop, positions.recipientRight,
                    positions.recipientBottom};
    painter.SetFont(slip.CBfont4, slip.SEfont441);
    painter.TextIn(name, slip.Ename, TextLayout::Flowing);
}

}  // namespace

std::optional<int> DrawSlipData(const SlipRecord& slip, const PrintPositions& positions,
                                const PrintGeometry& geometry, Canvas& canvas) {
    const DigitCells cells = BuildDigitGrid(slip);
    const HeldTexts held(canvas);
    SlipPainter painter(geometry, canvas);
    std::optional<int> fitted;

    if (slip.CheckBox1) {
        painter.SetFont(slip.CBfont1, slip.SpinEditFont1);
        DrawAccountNumber(painter, cells, positions.accountRow);
    }

    if (slip.CheckBox2) {
        painter.SetFont(slip.CBfont2, slip.SpinEditFont2);
        for (int k = 15; k <= 25; ++k) {
            painter.Text(painter.Box(k), kUpperRow, cells[k]);
        }
        if (slip.SBhikae) {
            // The font's shift cancels: cell 16 lands exactly on the stub's first box.
            for (int k = 15; k <= 25; ++k) {
                painter.Text(painter.Box(k - 15) + kStubLeft - painter.Box(1), kStubAmountRow,
                             cells[k]);
            }
        }
    }

    if (slip.CheckBox1) {
        const Area area{positions.subscriberLeft, positions.subscriberTop,
                        positions.subscriberRight, positions.subscriberBottom};
        fitted = DrawSubscriberName(painter, slip, area);
    }

    if (slip.CheckBox4) {
        DrawRecipient(painter, slip, positions);
    }

    if (slip.CheckBox3) {
        painter.SetFont(slip.CBfont3, slip.SEtsushin);
        painter.TextIn(MessageArea(positions), TextOf(slip.MemoTsuushin), TextLayout::Flowing);
    }

    if (slip.ComboBox11 > 0 && !ChoiceText(kCategoryEntries, slip.ComboBox11).isEmpty()) {
        painter.SetFont(slip.CBfont1, slip.SpinEditFont1);
        painter.Text(kCategoryLeft, kUpperRow, QString::number(slip.ComboBox11));
    }

    if (slip.ComboBox12 > 0 && !ChoiceText(kSpecialHandlingEntries, slip.ComboBox12).isEmpty()) {
        painter.SetFont(slip.CBfont1, slip.SpinEditFont1);
        painter.Text(painter.Box(4) + PayoutLeft, positions.specialHandlingRow,
                     QString::number(slip.ComboBox12));
    }

    if (slip.SBhikae) {
        canvas.SetFont(kRequestDateFace, slip.SpinEditFont1);
        painter.TextIn(kRequestDateArea, slip.Eseikyu, TextLayout::CentredLine);
        if (slip.CheckBox5) {
            canvas.SetFont(slip.CBfont3, kSummarySize);
            painter.TextIn(kSummaryArea, StubSummaryText(slip), TextLayout::Flowing);
        }
    }

    if (!slip.Eharaikouza2.isEmpty()) {
        painter.SetFont(slip.CBfont2, slip.SpinEditFont2);
        for (int k = 26; k <= 30; ++k) {
            painter.Text(painter.Box(k - 26) + PayoutLeft, kUpperRow, cells[k]);
        }
        if (slip.SBhikae) {
            for (int k = 26; k <= 30; ++k) {
                painter.Text(painter.Box(k - 20) + kStubLeft - painter.Box(1), kUpperRow, cells[k]);
            }
        }
    }
    return fitted;
}

// The seven boxes take the code's digits whatever surrounds them: full-width digits become
// half-width, and the postal mark "〒", blanks and every kind of dash go, so that
// "〒１０２－００７２", "102-0072" and "102 0072" print alike. Anything else stays, to be seen.
QString CleanPostalCode(const QString& zip) {
    QString clean;
    for (const QChar c : zip) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９') {
            clean.append(QChar(u'0' + (u - u'０')));
        } else if (u == u'〒' || c.isSpace() || c.category() == QChar::Punctuation_Dash ||
                   u == u'ー' || u == u'ｰ' || u == u'−') {
            continue;
        } else {
            clean.append(c);
        }
    }
    return clean;
}

QString StubSummaryText(const SlipRecord& slip) {
    const QString br = QStringLiteral("\r\n");
    QStringList blocks;
    if (slip.CheckBox1) {
        blocks << QStringLiteral("口座番号：") + slip.Ekouza1 + u'-' + slip.Ekouza2 + u'-' +
                      slip.Ekouza3 + br + QStringLiteral("加入者名：") + slip.Ekanyu.join(br);
    }
    if (slip.CheckBox4) {
        blocks << QStringLiteral("郵便番号：") + slip.Ezip + br + QStringLiteral("住所：") +
                      slip.Maddres.join(br) + br + QStringLiteral("名前：") + slip.Ename;
    }
    QString text = blocks.join(br);
    text += br + QStringLiteral("区分：") + ChoiceText(kCategoryEntries, slip.ComboBox11);
    text += br + QStringLiteral("特殊取扱指定：") +
            ChoiceText(kSpecialHandlingEntries, slip.ComboBox12);
    text += br + QStringLiteral("通信文：") + slip.MemoTsuushin.join(br);
    return text;
}

}  // namespace zelvora
