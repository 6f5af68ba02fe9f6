/*
 * Paints tool bar icons from shapes whose coordinates are fractions of the icon's side, so one
 * drawing serves any size. DrawnToolIcon wraps a DrawnIconEngine in a QIcon; when Qt asks for a
 * pixmap, the engine looks in its cache and otherwise calls paint, which centres a square,
 * prepares the pens and lets Draw pick the shape. The painter then has its origin at the square's
 * corner, which the drawing functions rely on. Shapes overlap on purpose, so the order of the
 * calls within each function matters.
 */
#include "widgets/drawn_icons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace zelvora {

namespace {

// Each icon is drawn in a square of side s whose top-left corner is the origin.
struct Pens {
    // Its width is set for the icon's side in paint; the functions that need a thicker line copy
    // it or make their own pen.
    QPen outline;
    QColor paper;
    QColor mid;
};

// The polygon through points given in parts of the side s.
QPolygonF Scaled(qreal s, std::initializer_list<QPointF> points) {
    QPolygonF polygon;
    for (const QPointF& point : points) {
        // With s at 32, the point (0.25, 0.5) lands at (8, 16).
        polygon << point * s;
    }
    return polygon;
}

// A sheet with its top-right corner folded, as document icons show.
void DrawSheet(QPainter& painter, const QRectF& sheet, const Pens& pens) {
    // Taken from the width for both directions, so the fold runs at 45 degrees on a sheet of any
    // proportions.
    const qreal fold = sheet.width() * 0.35;
    const QPointF foldTop(sheet.right() - fold, sheet.top());
    const QPointF foldSide(sheet.right(), sheet.top() + fold);
    painter.setPen(pens.outline);
    painter.setBrush(pens.paper);
    painter.drawPolygon(
        QPolygonF{sheet.topLeft(), foldTop, foldSide, sheet.bottomRight(), sheet.bottomLeft()});
    // The outline above leaves the corner cut off; these two lines add the edges of the flap that
    // is folded inwards.
    painter.drawPolyline(QPolygonF{foldTop, QPointF(foldTop.x(), foldSide.y()), foldSide});
}

void DrawPrinter(QPainter& painter, qreal s, const Pens& pens) {
    // Paper going in at the top, the body, and the printed sheet coming out at the front.
    painter.setPen(pens.outline);
    painter.setBrush(pens.paper);
    painter.drawRect(QRectF(0.28 * s, 0.08 * s, 0.44 * s, 0.34 * s));
    // The body starts at 0.36 and covers the lower end of the paper, which reaches 0.42, so the
    // paper seems to go into it. The printed sheet is painted last and lies over the body's lower
    // edge.
    painter.setBrush(pens.mid);
    painter.drawRoundedRect(QRectF(0.08 * s, 0.36 * s, 0.84 * s, 0.36 * s), 0.08 * s, 0.08 * s);
    painter.setBrush(pens.paper);
    painter.drawRect(QRectF(0.24 * s, 0.6 * s, 0.52 * s, 0.32 * s));
    painter.drawLine(QPointF(0.32 * s, 0.72 * s), QPointF(0.68 * s, 0.72 * s));
    painter.drawLine(QPointF(0.32 * s, 0.82 * s), QPointF(0.6 * s, 0.82 * s));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 160, 0));
    painter.drawEllipse(QPointF(0.8 * s, 0.46 * s), 0.04 * s, 0.04 * s);
}

void DrawPrintPreview(QPainter& painter, qreal s, const Pens& pens) {
    // A printed sheet under a magnifying glass.
    DrawSheet(painter, QRectF(0.14 * s, 0.06 * s, 0.56 * s, 0.76 * s), pens);
    for (const qreal y : {0.36, 0.48, 0.6}) {
        painter.drawLine(QPointF(0.24 * s, y * s), QPointF(0.5 * s, y * s));
    }
    QPen handle = pens.outline;
    // An eighth of the side, but at least 2: a side of 16 gives 2 and a side of 32 gives 4.
    handle.setWidthF(std::max(2.0, s / 8));
    handle.setCapStyle(Qt::RoundCap);
    painter.setPen(handle);
    painter.drawLine(QPointF(0.74 * s, 0.74 * s), QPointF(0.9 * s, 0.9 * s));
    painter.setPen(pens.outline);
    // Partly transparent, so the sheet shows through the glass. The glass comes after the handle
    // and covers its inner end.
    painter.setBrush(QColor(200, 225, 255, 200));
    painter.drawEllipse(QPointF(0.62 * s, 0.62 * s), 0.18 * s, 0.18 * s);
}

void DrawNewDocument(QPainter& painter, qreal s, const Pens& pens) {
    // A blank sheet with a star at its corner.
    DrawSheet(painter, QRectF(0.18 * s, 0.06 * s, 0.6 * s, 0.86 * s), pens);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 190, 0));
    QPolygonF star;
    // Eight corners 45 degrees apart, alternately at radius 0.2 and 0.08, make a star with four
    // points.
    for (int i = 0; i < 8; ++i) {
        const qreal radius = (i % 2 == 0 ? 0.2 : 0.08) * s;
        const qreal angle = i * 3.14159265358979 / 4;
        star << QPointF(0.76 * s + radius * std::cos(angle), 0.76 * s + radius * std::sin(angle));
    }
    painter.drawPolygon(star);
}

void DrawOpenDocument(QPainter& painter, qreal s, const Pens& pens) {
    // A folder whose front is folded open.
    const QColor folder(225, 180, 80);
    painter.setPen(pens.outline);
    // The back is a darker shade of the same colour and is painted first, so the lighter front
    // stands out where it covers it.
    painter.setBrush(folder.darker(115));
    painter.drawPolygon(Scaled(
        s, {{0.06, 0.84}, {0.06, 0.2}, {0.36, 0.2}, {0.44, 0.3}, {0.84, 0.3}, {0.84, 0.84}}));
    painter.setBrush(folder);
    painter.drawPolygon(Scaled(s, {{0.06, 0.84}, {0.22, 0.46}, {0.96, 0.46}, {0.84, 0.84}}));
}

void DrawSaveDocument(QPainter& painter, qreal s, const Pens& pens) {
    // A diskette: its label and its shutter.
    painter.setPen(pens.outline);
    painter.setBrush(QColor(60, 90, 160));
    painter.drawPolygon(
        Scaled(s, {{0.08, 0.08}, {0.8, 0.08}, {0.92, 0.2}, {0.92, 0.92}, {0.08, 0.92}}));
    painter.setBrush(pens.paper);
    painter.drawRect(QRectF(0.22 * s, 0.08 * s, 0.5 * s, 0.32 * s));
    painter.setBrush(pens.mid);
    painter.drawRect(QRectF(0.26 * s, 0.58 * s, 0.48 * s, 0.34 * s));
}

void DrawExit(QPainter& painter, qreal s, const Pens& pens) {
    // A door, and an arrow leaving through it.
    painter.setPen(pens.outline);
    painter.setBrush(pens.mid);
    painter.drawRect(QRectF(0.1 * s, 0.08 * s, 0.46 * s, 0.84 * s));
    // Red and thicker than the outline, with a minimum width of 2, so it stays readable over the
    // door at small sizes.
    QPen arrow(QColor(200, 30, 30), std::max(2.0, s / 9));
    arrow.setCapStyle(Qt::RoundCap);
    arrow.setJoinStyle(Qt::RoundJoin);
    painter.setPen(arrow);
    painter.drawLine(QPointF(0.36 * s, 0.5 * s), QPointF(0.88 * s, 0.5 * s));
    painter.drawPolyline(Scaled(s, {{0.7, 0.32}, {0.88, 0.5}, {0.7, 0.68}}));
}

// There is no default case, so a compiler that checks switches over enums can report an icon added
// without a drawing.
void Draw(DrawnIcon icon, QPainter& painter, qreal s, const Pens& pens) {
    switch (icon) {
        case DrawnIcon::Printer:
            return DrawPrinter(painter, s, pens);
        case DrawnIcon::PrintPreview:
            return DrawPrintPreview(painter, s, pens);
        case DrawnIcon::NewDocument:
            return DrawNewDocument(painter, s, pens);
        case DrawnIcon::OpenDocument:
            return DrawOpenDocument(painter, s, pens);
        case DrawnIcon::SaveDocument:
            return DrawSaveDocument(painter, s, pens);
        case DrawnIcon::Exit:
            return DrawExit(painter, s, pens);
    }
}

// Gives QIcon a drawing in place of image files. The palette is copied when the engine is made, so
// an icon has to be made anew to follow a later change of colours.
class DrawnIconEngine : public QIconEngine {
  public:
    DrawnIconEngine(DrawnIcon icon, const QPalette& palette) : icon_(icon), palette_(palette) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const int side = std::min(rect.width(), rect.height());
        if (side <= 0) {
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Centres the square: in a 40 by 24 area the side is 24 and the drawing moves 8 to the
        // right.
        painter->translate(rect.x() + (rect.width() - side) / 2.0,
                           rect.y() + (rect.height() - side) / 2.0);
        // Only the disabled mode looks different; active and selected icons are drawn like normal
        // ones.
        if (mode == QIcon::Disabled) {
            painter->setOpacity(0.4);
        }
        // The outline is 1 wide up to a side of 16 and grows from there, to 3 at 48.
        const Pens pens{QPen(palette_.color(QPalette::WindowText), std::max(1.0, side / 16.0)),
                        Qt::white, palette_.color(QPalette::Mid)};
        Draw(icon_, *painter, side, pens);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Width sits in the upper 32 bits, height from bit 4 up, and the mode in the low four
        // bits: 24 by 24 gives the low half 384 when normal and 385 when disabled. State is left
        // out because paint ignores it.
        const quint64 key = (quint64(size.width()) << 32) | (quint64(size.height()) << 4) | mode;
        if (const auto found = drawn_.constFind(key); found != drawn_.cend()) {
            return *found;
        }
        QPixmap pixmap(size);
        // A new QPixmap has undefined contents, and the shapes do not cover the whole square.
        pixmap.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixmap is stored and shared.
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        drawn_.insert(key, pixmap);
        return pixmap;
    }

    // Reports the square that is really filled, so a request for 40 by 24 answers 24 by 24.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    // Sizes to offer to callers that ask for a list; other sizes are drawn just as well.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(20, 20), QSize(24, 24), QSize(32, 32), QSize(48, 48)};
    }

    QString key() const override { return QStringLiteral("zelvora-drawn"); }
    // QIcon calls this when a shared icon has to be detached. The copy takes over the palette and
    // the pixmaps drawn so far.
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }

  private:
    DrawnIcon icon_;
    QPalette palette_;
    QHash<quint64, QPixmap> drawn_;
};

}  // namespace

QIcon DrawnToolIcon(DrawnIcon icon, const QWidget* widget) {
    // QIcon takes ownership of the engine. Without a widget the application's palette supplies the
    // colours.
    return QIcon(
        new DrawnIconEngine(icon, widget != nullptr ? widget->palette() : QApplication::palette()));
}

}  // namespace zelvora
