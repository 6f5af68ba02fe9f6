/*
 * Checks where the items of a slip are drawn, in which order, font and size, by running the
 * renderer on a canvas that records calls and gives fixed text measures. The fixture holds the
 * record, the positions, the geometry and the canvas; a test changes the first two, draws, and
 * compares the recorded calls. Digits and codes are expected as text at a point, and names,
 * addresses and messages as text in a rectangle, so the helpers collect the two kinds apart. Loops
 * clear the canvas before each drawing, so that one case's calls are not counted in the next. The
 * last tests cover the fitting of the subscriber name and the wording of the stub's summary.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/recording_canvas.h"
#include "render/slip_renderer.h"
#include "support/qt_print.h"

namespace zelvora {
namespace {

// With the recording canvas's metrics at 600 pixels per inch, "0" is half the pixel height wide:
// 50 px at 12 points and 41 px at 10 points. The digit's shift in its box is then
// trunc((50.8 - w * 254 / 600) / 2): 14 at 12 points, 16 at 10 points.
int Box12(int n) {
    // Left edge of a 12-point digit in box n, counted from 0. The boxes are a fraction over 5 mm
    // apart, so neighbours differ by 50 or 51.
    return DigitLeft + 14 + DigitOffset(n);
}
int Box10(int n) {
    // A 10-point digit is narrower and starts 0.2 mm further right than a 12-point one in the same
    // box.
    return DigitLeft + 16 + DigitOffset(n);
}

// A piece of text drawn at a point, in 0.1 mm before conversion.
struct Placed {
    QString text;
    int x, y;
};

// Four edges in 0.1 mm, not a corner with a width and height as in QRect.
struct Area {
    int left, top, right, bottom;
};

class SlipRendererTest : public testing::Test {
  protected:
    SlipRendererTest() : geometry(PrinterMetrics{}, 0, 0) {
        // CBfont1 serves the account number and the codes, CBfont2 the amount and the payout
        // number, CBfont3 the message and the stub's summary, CBfont4 the recipient block and
        // CBfont5 the subscriber name.
        slip.CBfont1 = "OCR B";
        slip.CBfont2 = "OCR B";
        slip.CBfont3 = "IPAMincho";
        slip.CBfont4 = "IPAGothic";
        slip.CBfont5 = "IPAMincho";
    }

    // Gives the size found for the subscriber name when automatic sizing is on, and nothing when
    // it is off or no name is printed.
    std::optional<int> Draw() { return DrawSlipData(slip, positions, geometry, canvas); }

    // Converts each edge and then subtracts. Converting the width by itself could round
    // differently and be a pixel off the rectangle drawn.
    QRect DeviceRect(const Area& a) const {
        const int left = geometry.ToDeviceX(a.left);
        const int top = geometry.ToDeviceY(a.top);
        return {left, top, geometry.ToDeviceX(a.right) - left, geometry.ToDeviceY(a.bottom) - top};
    }

    // Draws with the stub off, then on: the stub's items are added after the others.
    void ExpectWithAndWithoutStub(const std::vector<Placed>& main,
                                  const std::vector<Placed>& stub) {
        for (const bool stubOn : {false, true}) {
            SCOPED_TRACE(stubOn ? "stub on" : "stub off");
            slip.SBhikae = stubOn;
            canvas.Clear();
            Draw();
            // Starts from the same main items both times, so turning the stub on must neither move
            // nor drop any of them.
            std::vector<Placed> expected = main;
            if (stubOn) {
                expected.insert(expected.end(), stub.begin(), stub.end());
            }
            ExpectTextOuts(expected);
        }
    }

    // Every TextOut must match expected, in order and in device pixels.
    void ExpectTextOuts(const std::vector<Placed>& expected) const {
        std::vector<CanvasOp> drawn;
        for (const CanvasOp& op : canvas.ops()) {
            if (op.kind == CanvasOp::Kind::TextOut) {
                drawn.push_back(op);
            }
        }
        // The loop uses one index for both lists, so their lengths must agree first. A failed
        // ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << "text " << i << " \"" << expected[i].text.toStdString() << "\"");
            EXPECT_EQ(drawn[i].text, expected[i].text);
            // Expected places go through the same conversion as the drawing, so a test can state
            // them in form units.
            EXPECT_EQ(drawn[i].p1,
                      QPoint(geometry.ToDeviceX(expected[i].x), geometry.ToDeviceY(expected[i].y)));
        }
    }

    // The text drawn in rectangles, in drawing order. Callers check the count before they index
    // into it.
    std::vector<CanvasOp> TextInRectOps() const {
        std::vector<CanvasOp> found;
        for (const CanvasOp& op : canvas.ops()) {
            if (op.kind == CanvasOp::Kind::TextInRect) {
                found.push_back(op);
            }
        }
        return found;
    }

    SlipRecord slip;
    PrintPositions positions;  // the standard places
    PrintGeometry geometry;    // 600 pixels per inch, no offsets
    RecordingCanvas canvas{600};
};

// The fields are filled but their switches and the stub are off. No call of any kind may be
// recorded, not only no text.
TEST_F(SlipRendererTest, AllOffDrawsNothing) {
    slip.SEkingaku = "1000";
    slip.Ekanyu = {"山田"};
    slip.Eseikyu = "令和6年4月1日";
    EXPECT_EQ(Draw(), std::nullopt);
    EXPECT_TRUE(canvas.ops().isEmpty());
}

TEST_F(SlipRendererTest, AccountNumberOneDigitPerBoxOnItsRow) {
    slip.CheckBox1 = true;
    slip.Ekouza1 = "12345";
    slip.Ekouza2 = "6";
    slip.Ekouza3 = "1234567";
    // The row drawn must be the position as given; the second pair shows that it is not fixed at
    // 300.
    const struct {
        int accountRow;
        int row;
    } rows[] = {{300, 300}, {250, 250}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.accountRow);
        positions.accountRow = r.accountRow;
        canvas.Clear();
        Draw();
        // Boxes 0-4, the middle digit half a box right of box 5, box 6 empty, boxes 7-13.
        const int middle = Box12(5) + (Box12(5) - Box12(4)) / 2;
        ExpectTextOuts({{"1", Box12(0), r.row},
                        {"2", Box12(1), r.row},
                        {"3", Box12(2), r.row},
                        {"4", Box12(3), r.row},
                        {"5", Box12(4), r.row},
                        {"6", middle, r.row},
                        {"1", Box12(7), r.row},
                        {"2", Box12(8), r.row},
                        {"3", Box12(9), r.row},
                        {"4", Box12(10), r.row},
                        {"5", Box12(11), r.row},
                        {"6", Box12(12), r.row},
                        {"7", Box12(13), r.row}});
        // 326 for box 5, plus half of the 51 from box 4, cut to 25. The literal pins the place
        // itself, as the expected list above would move along with any change in DigitOffset.
        EXPECT_EQ(middle, 351);
    }
}

TEST_F(SlipRendererTest, AmountInItsBoxesAndOnTheStub) {
    slip.CheckBox2 = true;
    // Four digits in the ten boxes 16 to 25 stand at the right end, in boxes 22 to 25, and the
    // boxes before them stay empty.
    slip.SEkingaku = "1000";
    const std::vector<Placed> amount = {
        {"1", 1190, 180}, {"0", 1240, 180}, {"0", 1291, 180}, {"0", 1342, 180}};
    // Stub cell 16 sits at 1860: cells 22-25 are 6 to 9 boxes further, whatever the font.
    const std::vector<Placed> stub = {
        {"1", 2165, 510}, {"0", 2215, 510}, {"0", 2266, 510}, {"0", 2317, 510}};
    // The stub copy keeps the spacing of the amount: 1190, 1240, 1291, 1342 and 2165, 2215, 2266,
    // 2317 both go up by 50, 51 and 51.
    ExpectWithAndWithoutStub(amount, stub);
}

TEST_F(SlipRendererTest, PostalCodeOneCharacterPerPosition) {
    slip.CheckBox4 = true;
    // Boxes 6, 7 and 8 moved half a box left, then boxes 9 onward; size 10.
    const int xs[] = {Box10(6) - 25, Box10(7) - 25, Box10(8) - 25, Box10(9),
                      Box10(10),     Box10(11),     Box10(12),     Box10(13)};
    // A letter is kept and takes a box, as in "12a4567". Only the mark, blanks and dashes vanish,
    // and the characters after them close up.
    const struct {
        QString zip;
        QStringList printed;
    } cases[] = {
        {"１２３－４５６７", {"1", "2", "3", "4", "5", "6", "7"}},
        {"123-4567", {"1", "2", "3", "4", "5", "6", "7"}},
        {"123ー4567", {"1", "2", "3", "4", "5", "6", "7"}},
        {"123ｰ45-67", {"1", "2", "3", "4", "5", "6", "7"}},
        // The mark, blanks and any dash stay out of the boxes: text import gives "〒" lines.
        {"〒1234567", {"1", "2", "3", "4", "5", "6", "7"}},
        {"〒102-0072", {"1", "0", "2", "0", "0", "7", "2"}},
        {"〒１０２－００７２", {"1", "0", "2", "0", "0", "7", "2"}},
        {" 102　0072 ", {"1", "0", "2", "0", "0", "7", "2"}},
        {"102‐0072", {"1", "0", "2", "0", "0", "7", "2"}},
        {"102−0072", {"1", "0", "2", "0", "0", "7", "2"}},
        {"12a4567", {"1", "2", "a", "4", "5", "6", "7"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zip.toStdString());
        slip.Ezip = c.zip;
        canvas.Clear();
        Draw();
        std::vector<Placed> expected;
        for (qsizetype i = 0; i < c.printed.size(); ++i) {
            // The places go by the index among the printed characters, not by that in the field:
            // the "4" of "123-4567" belongs in box 9.
            expected.push_back({c.printed[i], xs[i], 800});
        }
        ExpectTextOuts(expected);
        for (const CanvasOp& op : canvas.ops()) {
            // Holds for every recorded call, so the empty address and recipient name must not draw
            // anything in sizes of their own.
            EXPECT_EQ(op.pointSize, 10);
        }
    }
    // Box 6 starts at 379 at this size, less the 25 of half a box.
    EXPECT_EQ(xs[0], 354);
    EXPECT_EQ(xs[3], 531);
}

TEST_F(SlipRendererTest, CategoryAndSpecialHandlingCodes) {
    const struct {
        // Choices of the two lists by index. Both 0, the entry for none, and -1, no selection,
        // leave the box empty.
        int category, special;
        // Moves the special handling code only. The third case puts it on row 350 while the
        // category stays on 180.
        int tokushu;
        std::vector<Placed> expected;
    } cases[] = {
        {2, 0, 300, {{"2", 1412, 180}}},
        {0, 6, 300, {{"6", Box12(4) + PayoutLeft, 300}}},
        {1, 3, 350, {{"1", 1412, 180}, {"3", Box12(4) + PayoutLeft, 350}}},
        {-1, -1, 300, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << "/" << c.special);
        slip.ComboBox11 = c.category;
        slip.ComboBox12 = c.special;
        positions.specialHandlingRow = c.tokushu;
        canvas.Clear();
        Draw();
        ExpectTextOuts(c.expected);
    }
}

TEST_F(SlipRendererTest, PayoutNumberAndItsStubCopy) {
    // Two digits in a row of five boxes stand right-aligned in boxes 3 and 4. No switch is set,
    // because the payout number prints whenever it is filled in.
    slip.Eharaikouza2 = "12";
    const std::vector<Placed> payout = {{"1", Box12(3) + PayoutLeft, 180},
                                        {"2", Box12(4) + PayoutLeft, 180}};
    // Stub copy: cells 29 and 30 at 1860 plus the distance from box 1 to boxes 9 and 10.
    const std::vector<Placed> stub = {{"1", 2266, 180}, {"2", 2317, 180}};
    ExpectWithAndWithoutStub(payout, stub);
}

TEST_F(SlipRendererTest, StubWithoutAmountStillPrintsPayoutAndDate) {
    slip.SBhikae = true;
    // CheckBox2 stays off, so this amount must be missing from the stub as well as from its boxes.
    slip.SEkingaku = "1000";
    slip.Eharaikouza2 = "12";
    slip.Eseikyu = "令和6年4月1日";
    Draw();
    ExpectTextOuts({{"1", Box12(3) + PayoutLeft, 180},
                    {"2", Box12(4) + PayoutLeft, 180},
                    {"1", 2266, 180},
                    {"2", 2317, 180}});
    const std::vector<CanvasOp> rects = TextInRectOps();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].text, slip.Eseikyu);
    // The date has a face of its own, which none of the record's font fields changes.
    EXPECT_EQ(rects[0].face, "ＭＳゴシック");
}

// Every item in its order, font and size; unreadable sizes fall back to their defaults.
TEST_F(SlipRendererTest, EveryItemInOrderWithItsFont) {
    // Starts again from a bare record, so that no font comes from the fixture.
    slip = SlipRecord{};
    slip.CheckBox1 = slip.CheckBox2 = slip.CheckBox3 = slip.CheckBox4 = slip.CheckBox5 = true;
    slip.SBhikae = true;
    // One character per digit field means one call per item, so the position in the expected list
    // tells the item. The amount and the payout number come twice, the second being the stub copy.
    slip.Ekouza1 = "1";
    slip.Ekouza2 = "2";
    slip.Ekouza3 = "3";
    slip.SEkingaku = "4";
    slip.Ekanyu = {"加入者"};
    slip.Ezip = "5";
    slip.Maddres = {"住所"};
    slip.Ename = "名前";
    slip.MemoTsuushin = {"通信"};
    slip.ComboBox11 = 1;
    slip.ComboBox12 = 3;
    slip.Eseikyu = "日付";
    slip.Eharaikouza2 = "9";
    slip.CBfont1 = "F1";
    slip.CBfont2 = "F2";
    slip.CBfont3 = "F3";
    slip.CBfont4 = "F4";
    slip.CBfont5 = "";  // no selection: passed on, the canvas draws its default face

    // Besides the account number, d1 sets the codes and the date, and d2 sets the payout number as
    // well as the amount. The postal code and the summary have no entry, as they stay at 10 and 9.
    struct Sizes {
        const char* name;
        int d1, d2, n5, addr, rcpt, msg;
    };
    // Sizes that are no number are read as their fallbacks (settings_document_test.cpp).
    const Sizes sizes[] = {
        {"given", 11, 13, 15, 8, 14, 10},
        {"the fallbacks", 12, 12, 12, 9, 12, 10},
    };
    for (const Sizes& s : sizes) {
        SCOPED_TRACE(s.name);
        slip.SpinEditFont1 = s.d1;
        slip.SpinEditFont2 = s.d2;
        slip.SEfont5 = s.n5;
        slip.SEfont4 = s.addr;
        slip.SEfont441 = s.rcpt;
        slip.SEtsushin = s.msg;
        canvas.Clear();
        // Automatic sizing is off, so the name is printed at n5 and no fitted size comes back.
        EXPECT_EQ(Draw(), std::nullopt);

        const struct {
            QString text, face;
            int size;
        } expected[] = {
            {"1", "F1", s.d1},
            {"2", "F1", s.d1},
            {"3", "F1", s.d1},
            {"4", "F2", s.d2},
            {"4", "F2", s.d2},
            {"加入者", "", s.n5},
            {"5", "F4", 10},
            {"住所", "F4", s.addr},
            {"名前", "F4", s.rcpt},
            {"通信", "F3", s.msg},
            {"1", "F1", s.d1},
            {"3", "F1", s.d1},
            {"日付", "ＭＳゴシック", s.d1},
            {StubSummaryText(slip), "F3", 9},
            {"9", "F2", s.d2},
            {"9", "F2", s.d2},
        };
        // Both kinds of text in one list, since the order between digits and text blocks is
        // checked here too.
        const QVector<CanvasOp> drawn = canvas.TextOps();
        ASSERT_EQ(drawn.size(), std::size(expected));
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "item " << i);
            EXPECT_EQ(drawn[i].text, expected[i].text);
            EXPECT_EQ(drawn[i].face, expected[i].face);
            EXPECT_EQ(drawn[i].pointSize, expected[i].size);
        }
    }
}

TEST_F(SlipRendererTest, TextBlocksInTheirRectangles) {
    slip.CheckBox1 = slip.CheckBox3 = slip.CheckBox4 = slip.CheckBox5 = true;
    slip.SBhikae = true;
    slip.Ekanyu = {"加入者"};
    slip.Maddres = {"東京都千代田区", "1-1"};
    slip.Ename = "名前";
    slip.MemoTsuushin = {"通信"};
    slip.Eseikyu = "日付";

    // All twelve edges differ from the standard ones, so an edge left unread or swapped with
    // another shows up.
    PrintPositions moved;
    moved.subscriberLeft = 900;
    moved.subscriberTop = 240;
    moved.subscriberRight = 1300;
    moved.subscriberBottom = 340;
    moved.addressLeft = 340;
    moved.addressTop = 880;
    moved.addressRight = 1090;
    moved.addressBottom = 980;
    moved.recipientLeft = 420;
    moved.recipientTop = 1020;
    moved.recipientRight = 1140;
    moved.recipientBottom = 1100;
    // The date and summary have fixed places; the message moves by its own rule
    // (slip_position_shift_test.cpp).

    const struct {
        const char* name;
        PrintPositions positions;
        Area subscriber, address, recipient;
    } cases[] = {
        {"defaults",
         PrintPositions{},
         {878, 235, 1366, 345},
         {330, 870, 1100, 990},
         {410, 1010, 1150, 1110}},
        {"moved", moved, {900, 240, 1300, 340}, {340, 880, 1090, 980}, {420, 1020, 1140, 1100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        positions = c.positions;
        canvas.Clear();
        Draw();
        const std::vector<CanvasOp> ops = TextInRectOps();
        // In drawing order. The name is a single line and so is centred; the address has two lines
        // and still flows from the top left of its box, as its layout does not depend on the
        // count.
        const struct {
            QString text;
            Area area;
            TextLayout layout;
        } expected[] = {
            {"加入者", c.subscriber, TextLayout::CentredLine},
            {"東京都千代田区\n1-1", c.address, TextLayout::Flowing},
            {"名前", c.recipient, TextLayout::Flowing},
            {"通信", {875, 405, 1375, 735}, TextLayout::Flowing},
            {"日付", {1850, 280, 2330, 360}, TextLayout::CentredLine},
            {StubSummaryText(slip), {1850, 630, 2330, 1230}, TextLayout::Flowing},
        };
        ASSERT_EQ(ops.size(), std::size(expected));
        for (size_t i = 0; i < ops.size(); ++i) {
            SCOPED_TRACE(expected[i].text.toStdString());
            EXPECT_EQ(ops[i].text, expected[i].text);
            EXPECT_EQ(ops[i].rect, DeviceRect(expected[i].area));
            // The layout tells the canvas how to place the text, so a right rectangle alone does
            // not prove the print is right.
            EXPECT_EQ(ops[i].layout, expected[i].layout);
        }
    }
}

TEST_F(SlipRendererTest, SubscriberNameLayoutByLineCount) {
    slip.CheckBox1 = true;
    const struct {
        const char* name;
        // LinesOf drops the empty piece after a final line break. Without that the first name
        // would count as two lines and be laid out as a block.
        QStringList lines;
        TextLayout layout;
        QString drawn;
    } cases[] = {
        {"one line followed by a line break", LinesOf("山田太郎\n"), TextLayout::CentredLine,
         "山田太郎"},
        {"two lines", LinesOf("株式会社\n山田商店"), TextLayout::CentredBlock,
         "株式会社\n山田商店"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slip.Ekanyu = c.lines;
        canvas.Clear();
        Draw();
        const std::vector<CanvasOp> ops = TextInRectOps();
        ASSERT_EQ(ops.size(), 1u);
        EXPECT_EQ(ops[0].text, c.drawn);
        EXPECT_EQ(ops[0].layout, c.layout);
        // Size 20 is the record's own SEfont5, as neither the fixture nor this test sets one.
        EXPECT_EQ(ops[0].pointSize, 20);
    }
}

// The name's rectangle at the default positions is 1152 x 259 device pixels at 600 dpi.
class NameFittingTest : public SlipRendererTest {
  protected:
    NameFittingTest() {
        slip.CheckBox1 = true;
        slip.CheckBoxfont5 = true;
        // Size 100 is the probe from which the size fitting the box height is worked out. Other
        // sizes get a simple 8 pixels per point.
        canvas.cellHeightOf = [this](const QString& face, int size) {
            if (size != 100) {
                return size * 8;
            }
            EXPECT_EQ(face, slip.CBfont5);  // "あ" is measured in the name's own face
            // Two lines share 259 pixels, 129 each, and 129 * 100 / 834 is 15 points, the size
            // SetWidths waits for.
            return 834;
        };
    }

    // wideLine is `width` pixels wide at size 15 (the size fitted to the height of two lines);
    // everything else is narrow.
    void SetWidths(const QString& wideLine, int width) {
        // The canvas keeps this function after SetWidths has returned, so the text and width are
        // captured by value.
        canvas.widthOf = [wideLine, width](const QString& text, const QString&, int size) {
            // At any size but 15 even the wide line measures 10 pixels, so the result has to come
            // from this one measurement.
            return text == wideLine && size == 15 ? width : 10;
        };
    }
};

TEST_F(NameFittingTest, FitsHeightThenShrinksOnceForTheLongestLine) {
    const QString shortLine = "山田";
    const QString longLine = "株式会社山田商店";
    const struct {
        int longLineWidth;
        // The size shrinks in proportion: 15 * 1152 / 1300 is 13.3, cut to 13. A line of exactly
        // 1152 pixels still fits and keeps 15. For 100000 the sum gives 0, which is raised to 1.
        int expected;
    } cases[] = {{1300, 13}, {1152, 15}, {1000, 15}, {100000, 1}};  // never below 1 point
    // The sums rest on this box. If its size changed, the expected sizes would be wrong for a
    // reason the cases could not show.
    ASSERT_EQ(DeviceRect({878, 235, 1366, 345}).size(), QSize(1152, 259));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longLineWidth);
        // The longer line comes second, so measuring just the first line would miss it and leave
        // the size at 15.
        slip.Ekanyu = {shortLine, longLine};
        SetWidths(longLine, c.longLineWidth);
        canvas.Clear();
        EXPECT_EQ(Draw(), c.expected);
        const std::vector<CanvasOp> ops = TextInRectOps();
        ASSERT_EQ(ops.size(), 1u);
        EXPECT_EQ(ops[0].pointSize, c.expected);
        EXPECT_EQ(ops[0].layout, TextLayout::CentredBlock);
    }
}

TEST_F(NameFittingTest, LongestLineCountsBytesAndTiesKeepTheFirst) {
    const struct {
        const char* name;
        QStringList lines;
        QString wide;  // 2000 px at size 15: shrinks the size to 8 when it is the one measured
        // 15 * 1152 / 2000 is 8.6, cut to 8; a result of 15 means that the other line was
        // measured. "ABCD" and "あい" both count 4, and "ABC" loses with 3 although it has more
        // characters.
        int expected;
    } cases[] = {
        {"equal bytes: the first is measured", {"ABCD", "あい"}, "ABCD", 8},
        {"equal bytes: the second is not", {"ABCD", "あい"}, "あい", 15},
        {"full-width characters count two bytes", {"ABC", "あい"}, "あい", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slip.Ekanyu = c.lines;
        SetWidths(c.wide, 2000);
        canvas.Clear();
        EXPECT_EQ(Draw(), c.expected);
    }
}

TEST_F(NameFittingTest, EmptyNameKeepsTheSizeSetBefore) {
    // With no lines there is neither a height to share out nor a longest line to measure, so the
    // chosen size comes back unchanged and nothing is drawn.
    slip.Ekanyu = {};
    for (const int expected : {20, 12}) {
        SCOPED_TRACE(expected);
        slip.SEfont5 = expected;
        canvas.Clear();
        EXPECT_EQ(Draw(), expected);
        EXPECT_TRUE(TextInRectOps().empty());
    }
}

TEST(StubSummaryTextTest, BuildsTheSummaryFromTheRawTexts) {
    SlipRecord neither;
    // CheckBox3 is off, yet the message belongs in the summary: it is taken from the field
    // whatever its own switch says.
    neither.MemoTsuushin = {"一行目", "二行目"};

    SlipRecord account;
    account.CheckBox1 = true;
    account.Ekouza1 = "12345";
    account.Ekouza2 = "6";
    account.Ekouza3 = "1234567";
    account.Ekanyu = {"株式会社", "山田商店"};
    // The lists' entries appear with their number and name, so index 2 becomes "２．振替".
    account.ComboBox11 = 2;
    account.ComboBox12 = 6;

    SlipRecord recipient;
    recipient.CheckBox4 = true;
    // The dash stays here, though the form's boxes leave it out: the summary repeats what was
    // typed.
    recipient.Ezip = "123-4567";
    recipient.Maddres = {"東京都千代田区", "1-1"};
    recipient.Ename = "山田太郎";
    recipient.ComboBox11 = 1;
    // No selection leaves nothing after the colon, whereas entry 0 is spelled out as "（なし）", as in
    // the first case.
    recipient.ComboBox12 = -1;

    const struct {
        const char* name;
        SlipRecord slip;
        QString expected;
    } cases[] = {
        {"neither block: starts with a line break", neither,
         "\r\n区分：（なし）\r\n特殊取扱指定：（なし）\r\n通信文：一行目\r\n二行目"},
        {"account block", account,
         "口座番号：12345-6-1234567\r\n加入者名：株式会社\r\n山田商店\r\n区分：２．振替\r\n"
         "特殊取扱指定：６．払渡済通知\r\n通信文："},
        {"recipient block", recipient,
         "郵便番号：123-4567\r\n住所：東京都千代田区\r\n1-1\r\n名前：山田太郎\r\n区分：１．払出\r\n"
         "特殊取扱指定：\r\n通信文："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison is exact, line ends included. The summary joins its lines with \r\n,
        // unlike the \n between the lines of a name or address block.
        EXPECT_EQ(StubSummaryText(c.slip), c.expected);
    }
}

}  // namespace
}  // namespace zelvora
