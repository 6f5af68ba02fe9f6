/*
 * Draws the calibration sheet on a canvas that records its operations, then looks for the expected
 * lines and texts among them. Expected positions go through the same PrintGeometry that the sheet
 * is drawn with, so the tests hold for other resolutions, shifts and scales without stored pixel
 * numbers. Form coordinates are in 0.1 mm, counted from the form's corner, and the geometry turns
 * them into device pixels. The tests cover the four crosshairs and the settings printed beside
 * them, the two corner scales, and the room around the distance labels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "calibration/calibration_sheet.h"
#include "platform/recording_canvas.h"

namespace zelvora {
namespace {

// Checks each crosshair by its exact end points, then measures the distance between opposite
// crosshairs in pixels and converts it back to 0.1 mm. The shift moves both crosshairs of a pair
// alike and so drops out of that distance; only the scale changes it.
TEST(CalibrationSheetTest, CrosshairsSitAtTheirNominalSpacingScaledAndShifted) {
    const struct {
        const char* name;
        int dpi, leftRight, topBottom;
        PrintScale scale;
    } cases[] = {
        {"as printed", 600, 0, 0, {}},
        {"101 % across, 99 % down, shifted", 600, 30, -20, {10100, 9900}},
        {"95 % at 300", 300, 0, 0, {9500, 9500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterMetrics metrics;
        metrics.dpiX = metrics.dpiY = c.dpi;
        const PrintGeometry geometry(metrics, c.leftRight, c.topBottom, c.scale);
        RecordingCanvas canvas(c.dpi);
        DrawCalibrationSheet(geometry, canvas, QStringLiteral("Office"));

        for (const CrossCentre cross : {kLeftCross, kRightCross, kTopCross, kBottomCross}) {
            const int x = geometry.ToDeviceX(cross.x);
            const int y = geometry.ToDeviceY(cross.y);
            // Matches the end points in the order drawn, left to right or top to bottom; the same
            // line drawn the other way round would not be found.
            const auto line = [&](QPoint a, QPoint b) {
                return std::any_of(
                    canvas.ops().begin(), canvas.ops().end(), [&](const CanvasOp& op) {
                        return op.kind == CanvasOp::Kind::Line && op.p1 == a && op.p2 == b;
                    });
            };
            // Each arm reaches 60 units, 6 mm, from the centre. The ends are converted separately,
            // as a scaled and rounded length added to the centre could differ by a pixel.
            EXPECT_TRUE(
                line({geometry.ToDeviceX(cross.x - 60), y}, {geometry.ToDeviceX(cross.x + 60), y}))
                << cross.x << "," << cross.y;
            EXPECT_TRUE(
                line({x, geometry.ToDeviceY(cross.y - 60)}, {x, geometry.ToDeviceY(cross.y + 60)}))
                << cross.x << "," << cross.y;
        }
        // 200.0 mm and 100.0 mm apart at 100 %, and the scale's share more or less.
        const double across =
            (geometry.ToDeviceX(kRightCross.x) - geometry.ToDeviceX(kLeftCross.x)) * 254.0 / c.dpi;
        const double down =
            (geometry.ToDeviceY(kBottomCross.y) - geometry.ToDeviceY(kTopCross.y)) * 254.0 / c.dpi;
        // At 10100 the crosshairs must be 2000 * 10100 / 10000 = 2020 units apart, or 202.0 mm; at
        // 9900 the other pair is 990 apart. The tolerance is one pixel in 0.1 mm, about 0.42 at
        // 600 dpi and 0.85 at 300, because both ends are rounded to whole pixels.
        EXPECT_NEAR(across, 2000.0 * c.scale.x / PrintScale::Unity, 254.0 / c.dpi);
        EXPECT_NEAR(down, 1000.0 * c.scale.y / PrintScale::Unity, 254.0 / c.dpi);

        QStringList texts;
        for (const CanvasOp& op : canvas.TextOps()) {
            texts.append(op.text);
        }
        // The labels state the nominal distances in each case, also when the scale makes the drawn
        // ones differ: the user compares the ruler's reading with them.
        EXPECT_TRUE(texts.contains(QStringLiteral("200.0 mm")));
        EXPECT_TRUE(texts.contains(QStringLiteral("100.0 mm")));
        EXPECT_TRUE(texts.contains(QStringLiteral("位置合わせ用紙　Office")));
        // The two percentages go in with one arg call, which fills %1 and %2 together; the later
        // calls each fill the lowest marker left, %3 and then %4.
        EXPECT_TRUE(texts.contains(QStringLiteral("横 %1 %　縦 %2 %　右へ %3　下へ %4（×0.1mm）")
                                       .arg(PercentText(c.scale.x), PercentText(c.scale.y))
                                       .arg(c.leftRight)
                                       .arg(c.topBottom)));
    }
}

// Ticks every 0.5 mm through the corner on both axes, up to 10 mm either side, numbered every
// 5 mm; each scale starts at its first tick inside the printable area, never off it.
TEST(CalibrationSheetTest, CornerScalesTickEveryHalfMillimetreInsideThePrintableArea) {
    // With a 100 pixel margin at 600 ppi, the tick at 4.0 mm would fall at pixel 94, off the
    // printable area, and the one at 4.5 mm falls at 106, so first is 45. With the form 15 mm in
    // there is room for the whole scale, and first is its own limit of -100.
    const struct {
        const char* what;
        int shift;   // right and down, 0.1 mm
        int margin;  // the printer's unprintable margin, pixels at 600 ppi
        int first;   // the first tick, 0.1 mm from the corner
        QStringList labels;
    } cases[] = {
        {"the corner at the paper's corner", 0, 0, 0, {"0", "+5", "+10"}},
        {"the form 15 mm in", 150, 0, -100, {"-10", "-5", "0", "+5", "+10"}},
        {"a 4.2 mm margin", 0, 100, 45, {"+5", "+10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrinterMetrics metrics;
        metrics.physX = metrics.physY = c.margin;
        const PrintGeometry geometry(metrics, c.shift, c.shift);
        RecordingCanvas canvas(600);
        DrawCalibrationSheet(geometry, canvas, QString());
        QList<int> acrossTicks;  // x of short verticals that start on the scale's row
        QList<int> downTicks;    // y of short horizontals that start on the scale's column
        // Both scales lie 15 mm inside the form: the across scale's ticks start on this row, the
        // down scale's on this column. That shared start is what tells ticks from the sheet's
        // other lines.
        const int row = geometry.ToDeviceY(150);
        const int column = geometry.ToDeviceX(150);
        for (const CanvasOp& op : canvas.ops()) {
            if (op.kind != CanvasOp::Kind::Line) {
                continue;
            }
            if (op.p1.y() == row && op.p1.x() == op.p2.x()) {
                acrossTicks.append(op.p1.x());
            }
            // The bound at 200 leaves out horizontals that start on the column but run 5 mm or
            // further to the right, which are not ticks.
            if (op.p1.x() == column && op.p1.y() == op.p2.y() && op.p2.x() != op.p1.x() &&
                op.p2.x() < geometry.ToDeviceX(200)) {
                downTicks.append(op.p1.y());
            }
        }
        // Counts both ends: from 0 to 100 in steps of 5 gives 21 ticks, from -100 gives 41, and
        // from 45 gives 12.
        const int ticks = (100 - c.first) / 5 + 1;
        ASSERT_EQ(acrossTicks.size(), ticks);
        ASSERT_EQ(downTicks.size(), ticks);
        for (int i = 0; i < ticks; ++i) {
            EXPECT_EQ(acrossTicks[i], geometry.ToDeviceX(c.first + 5 * i));
            EXPECT_EQ(downTicks[i], geometry.ToDeviceY(c.first + 5 * i));
        }
        EXPECT_GE(acrossTicks.front(), 0);
        EXPECT_GE(downTicks.front(), 0);
        QStringList texts;
        for (const CanvasOp& op : canvas.TextOps()) {
            texts.append(op.text);
        }
        for (const QString& label :
             {QStringLiteral("-10"), QStringLiteral("-5"), QStringLiteral("0"),
              QStringLiteral("+5"), QStringLiteral("+10")}) {
            // Each label appears once on each axis, hence 2; a label whose tick is cut off by the
            // margin must be missing from both.
            EXPECT_EQ(texts.count(label), c.labels.contains(label) ? 2 : 0) << label.toStdString();
        }
    }
}

// The lines drawn on canvas as boxes one pixel wide: lines, and each edge of each rectangle.
std::vector<QRect> DrawnLines(const RecordingCanvas& canvas) {
    std::vector<QRect> lines;
    const auto add = [&](QPoint a, QPoint b) {
        // Sorts the corners, since a QRect built from two points is invalid when the second lies
        // left of or above the first. Both points belong to the rectangle, so a horizontal line
        // gets height 1 and can intersect a label; a size of zero never would.
        lines.push_back(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                              QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
    };
    for (const CanvasOp& op : canvas.ops()) {
        if (op.kind == CanvasOp::Kind::Line) {
            add(op.p1, op.p2);
        } else if (op.kind == CanvasOp::Kind::Rectangle) {
            const QPoint topRight(op.p2.x(), op.p1.y());
            const QPoint bottomLeft(op.p1.x(), op.p2.y());
            add(op.p1, topRight);
            add(topRight, op.p2);
            add(bottomLeft, op.p2);
            add(op.p1, bottomLeft);
        }
    }
    return lines;
}

// The two distances' labels stay clear of the sheet's lines and of the form's outline under them,
// so that they can be read and hide no line: "100.0 mm" used to sit across the stub's edge.
TEST(CalibrationSheetTest, TheDistancesLabelsCrossNoLine) {
    const struct {
        const char* name;
        int dpi, leftRight, topBottom;
        PrintScale scale;
    } cases[] = {
        {"as printed", 600, 0, 0, {}},
        {"105 % across, 95 % down, shifted", 600, 30, -20, {10500, 9500}},
        {"95 % at 300", 300, 0, 0, {9500, 9500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrinterMetrics metrics;
        metrics.dpiX = metrics.dpiY = c.dpi;
        const PrintGeometry geometry(metrics, c.leftRight, c.topBottom, c.scale);
        RecordingCanvas canvas(c.dpi);
        DrawCalibrationSheet(geometry, canvas, QStringLiteral("Office"));
        const std::vector<QRect> lines = DrawnLines(canvas);
        QStringList labels;
        for (const CanvasOp& op : canvas.TextOps()) {
            if (!op.text.endsWith(QStringLiteral(" mm"))) {
                continue;
            }
            // TextExtent measures in the canvas's current font, which after drawing is the last
            // one used, so the label's own font is set again first.
            canvas.SetFont(op.face, op.pointSize);
            const QRect box(op.p1, canvas.TextExtent(op.text));
            labels.append(op.text);
            for (const QRect& line : lines) {
                EXPECT_FALSE(box.intersects(line))
                    << op.text.toStdString() << " crosses the line at " << line.x() << ","
                    << line.y() << " " << line.width() << "x" << line.height();
            }
        }
        // Also proves that the loop above looked at both labels; with none found, the crossing
        // check would pass without testing anything.
        EXPECT_EQ(labels, (QStringList{"200.0 mm", "100.0 mm"}));
    }
}

}  // namespace
}  // namespace zelvora
