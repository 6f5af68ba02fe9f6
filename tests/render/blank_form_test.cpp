/*
 * Records the blank form's drawing calls instead of painting them and checks the result. Draw
 * hands a RecordingCanvas to DrawBlankForm, then sorts the recorded rectangles and lines into
 * separate lists, which the tests index into, so the order of drawing within each kind is part of
 * what they pin down. The corners in the frame test go through the same PrintGeometry that drew
 * the form; the shift test gives device pixels outright.
 */
#include <gtest/gtest.h>

#include "platform/recording_canvas.h"
#include "render/blank_form.h"
#include "support/qt_print.h"

namespace zelvora {
namespace {

struct Shapes {
    QVector<CanvasOp> rectangles, lines;
};

// Each list keeps drawing order, but how rectangles and lines interleave is lost, and pen and
// brush calls are left out. The caller owns the canvas, so it can still read the whole recording
// afterwards.
Shapes Draw(const PrintGeometry& geometry, RecordingCanvas& canvas) {
    DrawBlankForm(geometry, canvas);
    Shapes shapes;
    for (const CanvasOp& op : canvas.ops()) {
        if (op.kind == CanvasOp::Kind::Rectangle) {
            shapes.rectangles.append(op);
        } else if (op.kind == CanvasOp::Kind::Line) {
            shapes.lines.append(op);
        }
    }
    return shapes;
}

TEST(BlankFormTest, RedOutlinesOnlyBeforeAnyShape) {
    RecordingCanvas canvas(600);
    Draw(PrintGeometry(PrinterMetrics{}, 0, 0), canvas);
    const QVector<CanvasOp>& ops = canvas.ops();
    // Stops the test when too little was recorded, since ops[0] and ops[1] are read next.
    ASSERT_GE(ops.size(), 2);
    EXPECT_EQ(ops[0].kind, CanvasOp::Kind::SetPenColor);
    EXPECT_EQ(ops[0].color, QColor(255, 0, 0));
    EXPECT_EQ(ops[1].kind, CanvasOp::Kind::SetClearBrush);
    EXPECT_TRUE(canvas.TextOps().isEmpty());
}

TEST(BlankFormTest, SevenFramesAndTheirDividers) {
    RecordingCanvas canvas(600);
    const PrintGeometry geometry(PrinterMetrics{}, 0, 0);
    const Shapes shapes = Draw(geometry, canvas);
    ASSERT_EQ(shapes.rectangles.size(), 7);
    EXPECT_EQ(shapes.lines.size(), 105);

    const auto device = [&](int x, int y) {
        return QPoint(geometry.ToDeviceX(x), geometry.ToDeviceY(y));
    };
    // Upper frame, recipient frame and stub frame.
    EXPECT_EQ(shapes.rectangles[0].p1, device(58, 115));
    EXPECT_EQ(shapes.rectangles[0].p2, device(1379, 225));
    EXPECT_EQ(shapes.rectangles[3].p1, device(210, 735));
    EXPECT_EQ(shapes.rectangles[3].p2, device(1226, 1245));
    EXPECT_EQ(shapes.rectangles[6].p1, device(1840, 145));
    EXPECT_EQ(shapes.rectangles[6].p2, device(2348, 1245));
    // The box of the account number's single middle digit, half a box off the grid.
    EXPECT_EQ(shapes.lines[12].p1, device(337, 145));
    EXPECT_EQ(shapes.lines[13].p2, device(337, 355));
    // The last element: the special-handling boxes' bottom edge.
    EXPECT_EQ(shapes.lines.last().p1, device(1605, 354));
    EXPECT_EQ(shapes.lines.last().p2, device(1707, 354));
}

TEST(BlankFormTest, FollowsTheWholePrintShift) {
    // 600 pixels per inch: 58 + 100 = 158 tenths of a millimetre lie at device x 373.
    RecordingCanvas canvas(600);
    const Shapes shapes = Draw(PrintGeometry(PrinterMetrics{}, 100, 0), canvas);
    ASSERT_FALSE(shapes.rectangles.isEmpty());
    // Only x is shifted: 115 without a shift is 115 * 600 / 254 = 271.65, cut to y 271.
    EXPECT_EQ(shapes.rectangles[0].p1, QPoint(373, 271));
}

}  // namespace
}  // namespace zelvora
