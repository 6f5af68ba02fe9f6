/*
 * Checks where text lands when it is laid out in a box, painted or recorded. The layout tests pass
 * LayoutText a made-up font with round measurements, so each expected position can be worked out
 * by hand. The painter tests draw with real fonts into a white QImage and judge the bounds of the
 * ink, because exact pixels depend on the font. The last test looks at the operation a
 * RecordingCanvas notes for a piece of text.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/painter_canvas.h"
#include "platform/recording_canvas.h"
#include "platform/text_layout.h"
#include "support/ink.h"
#include "support/qt_print.h"

namespace zelvora {
namespace {

// Monospaced test font: every character 10 pixels wide, cells 20 high, 4 of leading.
LayoutFont TenPixelFont() {
    LayoutFont font;
    // Counts UTF-16 units, so Latin and Japanese letters alike measure 10; a character outside the
    // basic plane would count as two.
    font.width = [](const QString& text) { return static_cast<int>(text.size()) * 10; };
    font.cellHeight = 20;
    font.externalLeading = 4;
    font.averageCharWidth = 10;
    return font;
}

// Drops the positions, so that a test can compare line breaks alone and check coordinates
// separately.
QStringList Texts(const QVector<PlacedLine>& lines) {
    QStringList texts;
    for (const PlacedLine& line : lines) {
        texts.append(line.text);
    }
    return texts;
}

TEST(TextLayout, PartlyVisibleLastLineIsNotDrawn) {
    // Room for two whole lines of 20 and half of a third.
    const QRect rect(100, 200, 200, 50);
    const auto lines =
        LayoutText(rect, "one\ntwo\nthree\nfour", TextLayout::CentredBlock, TenPixelFont());
    // Asserted rather than expected, because the next checks index the first two lines.
    ASSERT_EQ(Texts(lines), (QStringList{"one", "two"}));
    // "one" measures 30, so x is 100 + 170 / 2 = 185. y is the top of the box, although the two
    // drawn lines leave 10 pixels free.
    EXPECT_EQ(lines[0].topLeft, QPoint(100 + (200 - 30) / 2, 200));
    EXPECT_EQ(lines[1].topLeft.y(), 220);

    // A line that fits exactly is drawn; flowing text adds the leading between lines.
    const auto flowing =
        LayoutText(QRect(0, 0, 200, 44), "a\nb\nc", TextLayout::Flowing, TenPixelFont());
    // Two lines need 20 + 4 + 20 = 44, exactly the height: no leading is counted after the last
    // line.
    ASSERT_EQ(Texts(flowing), (QStringList{"a", "b"}));
    EXPECT_EQ(flowing[1].topLeft, QPoint(0, 24));
}

TEST(TextLayout, WrapsBetweenWordsFullWidthCharactersAndInsideLongWords) {
    struct Case {
        const char* name;
        QString text;
        QStringList expected;
    } cases[] = {
        {"words", "aaa bbb ccc", {"aaa bbb", "ccc"}},
        {"japanese", "東京都千代田区丸の内", {"東京都千代田区丸", "の内"}},
        {"long word", "abcdefghijkl", {"abcdefgh", "ijkl"}},
        {"closing punctuation stays", "支払いをしました。", {"支払いをしまし", "た。"}},
        {"blank lines kept apart", "a\n\nb", {"a", "b"}},
        {"ampersand literal", "A&B", {"A&B"}},
    };
    // The box holds eight characters across and is high enough to drop nothing. The space at a
    // break disappears. The sentence with the full stop has nine characters, but breaking after
    // eight would start a line with the stop, so た moves down with it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines =
            LayoutText(QRect(0, 0, 80, 1000), c.text, TextLayout::Flowing, TenPixelFont());
        EXPECT_EQ(Texts(lines), c.expected);
    }
    // The blank line still takes its place.
    const auto spaced =
        LayoutText(QRect(0, 0, 80, 1000), "a\n\nb", TextLayout::Flowing, TenPixelFont());
    // Lines are 24 apart, and "b" is the third line although it is the second entry: 2 * 24 = 48.
    EXPECT_EQ(spaced[1].topLeft.y(), 48);
}

TEST(TextLayout, CentredLineIgnoresLineBreaksAndCentresBothWays) {
    const auto lines =
        LayoutText(QRect(0, 0, 100, 40), "ab\r\ncd", TextLayout::CentredLine, TenPixelFont());
    ASSERT_EQ(lines.size(), 1);
    // The line break vanishes without leaving a blank. "abcd" is 40 wide, so x is (100 - 40) / 2 =
    // 30 and y is (40 - 20) / 2 = 10.
    EXPECT_EQ(lines[0], (PlacedLine{QPoint(30, 10), "abcd"}));
    // One pixel short of the cell height is enough for the single line to be left out.
    EXPECT_TRUE(
        LayoutText(QRect(0, 0, 100, 19), "ab", TextLayout::CentredLine, TenPixelFont()).isEmpty());
}

TEST(TextLayout, TabsAdvanceToTheNextStop) {
    const auto lines =
        LayoutText(QRect(0, 0, 1000, 100), "ab\tc", TextLayout::Flowing, TenPixelFont());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].text, "ab" + QString(6, ' ') + "c");  // stop at 8 characters
}

TEST(TextLayout, LongTextIsLaidOutLikeItsPartThatFits) {
    // Counts the characters measured: a text far longer than its box must not be measured whole.
    qsizetype measured = 0;
    // The replaced width function captures the counter by reference, so the counter has to outlive
    // this font.
    LayoutFont font = TenPixelFont();
    font.width = [&measured](const QString& text) {
        measured += text.size();
        return static_cast<int>(text.size()) * 10;
    };
    const QRect box(0, 0, 80, 50);  // two lines of eight characters
    const QString pieces[] = {"aaa bbb ", "東京都千代田区丸の内", "x", "x\t"};
    for (const TextLayout layout : {TextLayout::CentredBlock, TextLayout::Flowing}) {
        for (const QString& piece : pieces) {
            SCOPED_TRACE(piece.toStdString());
            // The piece lengths 8, 10, 1 and 2 all divide 80000, so each text has exactly 80000
            // characters.
            const QString text = piece.repeated(80000 / piece.size());
            // Reset for each round, since the comparison with the shortened text below measures
            // through the same font and adds to the count.
            measured = 0;
            const auto lines = LayoutText(box, text, layout, font);
            // The bound is 80000 / 50 = 1600 characters, against the 16 that the box can show.
            EXPECT_LT(measured, text.size() / 50);
            // Forty characters are more than two lines of eight can use, so cutting the text there
            // must change nothing.
            EXPECT_EQ(lines, LayoutText(box, text.left(40), layout, font));
            EXPECT_EQ(lines.size(), 2);
        }
    }
}

TEST(PainterCanvas, TextAtAPointHasItsCellTopThere) {
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterCanvas canvas(painter, 600);
    canvas.SetFont("OCRB", 12);  // 100 pixels at 600 pixels per inch
    const QSize cell = canvas.TextExtent("0");
    canvas.TextOut(50, 80, "0");
    // Painting has to be finished before the image is examined; the canvas must not be used after
    // this.
    painter.end();

    // The cell height depends on the font Qt finds for the name, so a range around 100 is
    // accepted.
    EXPECT_GT(cell.height(), 90);
    EXPECT_LT(cell.height(), 140);
    const QRect ink = InkBounds(image);
    ASSERT_TRUE(ink.isValid());
    EXPECT_GE(ink.top(), 80);                     // never above the point
    EXPECT_LE(ink.bottom(), 80 + cell.height());  // inside the cell
    EXPECT_GE(ink.left(), 50);
    EXPECT_LE(ink.right(), 50 + cell.width());
}

TEST(PainterCanvas, TextInRectIsClippedAndDropsThePartlyVisibleLine) {
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterCanvas canvas(painter, 72);
    // At 72 pixels per inch a point is one pixel, so this asks for 40 pixels.
    canvas.SetFont("IPAGothic", 40);
    const int cell = canvas.TextExtent("あ").height();
    // Room for one and a half lines: only the first is drawn.
    canvas.DrawTextInRect(QRect(10, 10, 300, cell * 3 / 2), "あいう\nえおか", TextLayout::Flowing);
    painter.end();
    const QRect ink = InkBounds(image);
    ASSERT_TRUE(ink.isValid());
    // The first cell ends at 10 + cell; ink from there down would belong to the second line.
    EXPECT_LT(ink.bottom(), 10 + cell);
}

TEST(RecordingCanvas, MeasuresWithFixedMetricsAndRecordsLayout) {
    RecordingCanvas canvas(600);
    canvas.SetFont("ＭＳ ゴシック", 12);  // 100 pixels
    EXPECT_EQ(canvas.TextExtent("0"), QSize(50, 100));
    // A full-width character counts as the whole 100 and a half-width one as 50, which makes 150.
    EXPECT_EQ(canvas.TextExtent("あ1"), QSize(150, 100));
    canvas.DrawTextInRect(QRect(0, 0, 200, 250), "あいうえ\nb", TextLayout::Flowing);
    // One call gives one operation holding all its lines; setting the font and measuring add none.
    ASSERT_EQ(canvas.ops().size(), 1);
    const CanvasOp& op = canvas.ops().front();
    EXPECT_EQ(op.face, "ＭＳ ゴシック");
    EXPECT_EQ(op.pointSize, 12);
    EXPECT_EQ(Texts(op.lines), (QStringList{"あい", "うえ"}));  // "b" would be partly visible
}

}  // namespace
}  // namespace zelvora
