/*
 * Draws the empty slip's frames and dividers as red outlines on a canvas. Positions are in 0.1 mm:
 * horizontal ones come mostly from column numbers through X, P and S, vertical ones are mostly
 * written out. Outline converts them to device units through the geometry just before drawing.
 */
#include "render/blank_form.h"

#include <initializer_list>

#include "platform/canvas.h"

namespace zelvora {

namespace {

// Left edges of the boxes, in 0.1 mm: the slip's digit column, the payout column, the stub.
int X(int k) {
    return DigitLeft + DigitOffset(k);
}
int P(int k) {
    return PayoutLeft + DigitOffset(k);
}
int S(int k) {
    return 1840 + DigitOffset(k);
}

// Draws outlines given in 0.1 mm.
class Outline {
  public:
    // Both references are kept, so the geometry and the canvas have to outlive this object.
    Outline(const PrintGeometry& geometry, Canvas& canvas) : geometry_(geometry), canvas_(canvas) {}

    void Rect(int left, int top, int right, int bottom) {
        // Each edge is converted from its own position rather than from a width, so frames that
        // share an edge land on the same device coordinate.
        canvas_.Rectangle(geometry_.ToDeviceX(left), geometry_.ToDeviceY(top),
                          geometry_.ToDeviceX(right), geometry_.ToDeviceY(bottom));
    }
    void Line(int x1, int y1, int x2, int y2) {
        canvas_.Line(geometry_.ToDeviceX(x1), geometry_.ToDeviceY(y1), geometry_.ToDeviceX(x2),
                     geometry_.ToDeviceY(y2));
    }
    void Verticals(std::initializer_list<int> xs, int y1, int y2) {
        for (const int x : xs) {
            Line(x, y1, x, y2);
        }
    }
    // Dividers through both the upper and the lower frame, one x at a time.
    void DoubleVerticals(std::initializer_list<int> xs, int upperTop, int lowerTop) {
        for (const int x : xs) {
            // 225 and 355 are the bottoms of the two frames in DrawBlankForm; moving a frame means
            // changing them here as well.
            Line(x, upperTop, x, 225);
            Line(x, lowerTop, x, 355);
        }
    }

  private:
    const PrintGeometry& geometry_;
    Canvas& canvas_;
};

}  // namespace

void DrawBlankForm(const PrintGeometry& geometry, Canvas& canvas) {
    canvas.SetPenColor(QColor(255, 0, 0));
    // With no fill, a frame drawn later does not cover lines that are already there.
    canvas.SetClearBrush();
    Outline o(geometry, canvas);
    const int half = DigitOffset(1) / 2;

    // Upper frame (amount) and lower frame (account number).
    o.Rect(X(0), 115, X(26), 225);
    o.Line(X(0), UpperBoxTop, X(14), UpperBoxTop);
    o.Rect(X(0), 245, X(26), 355);
    o.Line(X(0), 274, X(14), 274);
    o.DoubleVerticals({X(1), X(2), X(3), X(4), X(5)}, UpperBoxTop, 274);
    // No line falls on X(6): the space from X(5) to X(7) is cut into half a column, one full cell
    // and another half.
    o.DoubleVerticals({X(5) + half, X(6) + half}, UpperBoxTop, 274);
    o.DoubleVerticals({X(7), X(8), X(9), X(10), X(11), X(12), X(13)}, UpperBoxTop, 274);
    // These two start at the frame tops, and the heading rule stops at X(14) and resumes at X(16),
    // so the space between them is one cell of full height.
    o.DoubleVerticals({X(14), X(16)}, 115, 245);
    o.Line(X(16), UpperBoxTop, X(26), UpperBoxTop);
    // Ends at 225, which leaves the lower frame undivided to the right of X(16).
    o.Verticals({X(17), X(18), X(19), X(20), X(21), X(22), X(23), X(24), X(25)}, UpperBoxTop, 225);

    // Message frame.
    o.Rect(X(0), 395, X(26), 735);
    o.Verticals({X(1), X(15), X(16)}, 395, 735);

    // Recipient frame with the postal-code boxes.
    o.Rect(X(3), 735, X(23), 1245);
    o.Line(X(3), 1145, X(23), 1145);
    o.Line(X(4), 735, X(4), 1245);
    // Four lines here make three boxes and the five at X(9) to X(13) make four, with a half-column
    // gap between: 3 + 4 digits, as in 123-4567.
    o.Verticals({X(5) + half, X(6) + half, X(7) + half, X(8) + half}, 780, 860);
    o.Verticals({X(9), X(10), X(11), X(12), X(13)}, 780, 860);
    o.Line(X(5) + half, 780, X(13), 780);
    o.Line(X(5) + half, 860, X(13), 860);

    // Payout column: category and payout-number boxes, then the two lower frames.
    o.Line(P(0), 55, P(3), 55);
    o.Line(P(0), 115, P(6), 115);
    o.Line(P(0), UpperBoxTop, P(6), UpperBoxTop);
    o.Line(P(0), 225, P(7), 225);
    o.Line(P(0), 492, P(7), 492);
    o.Line(P(0), 55, P(0), 492);
    o.Line(P(1), 55, P(1), 492);
    o.Line(P(3), 55, P(3), 115);
    o.Line(P(6), 115, P(6), 225);
    o.Line(P(7), 225, P(7), 492);
    o.Verticals({P(2), P(3), P(4), P(5)}, UpperBoxTop, 225);
    o.Line(P(6), 115, P(6), 225);
    o.Rect(P(0), 512, P(7), 812);
    o.Line(P(1), 512, P(1), 812);
    o.Rect(P(0), 832, P(7), 1245);
    o.Line(P(1), 832, P(1), 1245);
    o.Line(P(0), 940, P(7), 940);
    // Splits only the top strip of the frame, from 832 to the rule at 940.
    o.Line(P(4), 832, P(4), 940);

    // Stub.
    o.Rect(S(0), UpperBoxTop, S(10), 1245);
    for (const int y : {225, 275, 403, 450, 485, 565, 615}) {
        o.Line(S(0), y, S(10), y);
    }
    o.Verticals({S(5), S(6), S(7), S(8), S(9)}, UpperBoxTop, 225);
    // Nine dividers make ten columns, running through both rows, 450 to 485 and 485 to 565.
    o.Verticals({S(1), S(2), S(3), S(4), S(5), S(6), S(7), S(8), S(9)}, 450, 565);

    // Special-handling boxes.
    o.Verticals({P(4), P(5), P(6)}, 274, 354);
    o.Line(P(4), 274, P(6), 274);
    o.Line(P(4), 354, P(6), 354);
}

}  // namespace zelvora
