/*
 * Turns QPainter calls into SVG text on a QIODevice. SvgWriter holds the page settings and hands
 * the painter its SvgPaintEngine, which reads them through a reference: begin() writes the
 * document head, the draw methods append elements, and end() writes the closing tag. The settings
 * must therefore be in place before painting starts, and the output is a whole document only after
 * the painter has ended.
 */
#include "platform/svg_writer.h"

#include <QIODevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextStream>

namespace zelvora {

namespace {

QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString ColourOf(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

// QString::number ignores the locale: a decimal comma would split an SVG coordinate pair. Eight
// significant digits are kept, so 26.4583333 becomes 26.458333.
QString Number(qreal value) {
    return QString::number(value, 'g', 8);
}

}  // namespace

// Claiming AllFeatures makes QPainter hand over untransformed coordinates, so each element has to
// carry the transform itself. Lines, rectangles and ellipses have no override here: QPaintEngine's
// defaults turn them into drawPolygon or drawPath calls.
class SvgPaintEngine : public QPaintEngine {
  public:
    explicit SvgPaintEngine(SvgWriter& writer)
        : QPaintEngine(QPaintEngine::AllFeatures), writer_(writer) {}

    bool begin(QPaintDevice* /*device*/) override {
        if (writer_.device_ == nullptr ||
            (!writer_.device_->isOpen() && !writer_.device_->open(QIODevice::WriteOnly))) {
            return false;
        }
        out_.setDevice(writer_.device_);
        const QRect box =
            writer_.viewBox_.isValid() ? writer_.viewBox_ : QRect(QPoint(0, 0), writer_.size_);
        out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
             << "<svg width=\"" << Millimetres(writer_.size_.width()) << "mm\" height=\""
             << Millimetres(writer_.size_.height()) << "mm\" viewBox=\"" << box.x() << ' '
             << box.y() << ' ' << box.width() << ' ' << box.height()
             << "\" xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n"
             << "<title>" << Escaped(writer_.title_) << "</title>\n"
             << "<desc>" << Escaped(writer_.description_) << "</desc>\n";
        return true;
    }

    bool end() override {
        out_ << "</svg>\n";
        // The stream buffers its text, so a failed write may show in the status only after the
        // flush.
        out_.flush();
        return out_.status() == QTextStream::Ok;
    }

    void updateState(const QPaintEngineState& /*state*/) override {}

    void drawPath(const QPainterPath& path) override {
        QString data;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            switch (e.type) {
                case QPainterPath::MoveToElement:
                    data += QLatin1Char('M');
                    break;
                case QPainterPath::LineToElement:
                    data += QLatin1Char('L');
                    break;
                case QPainterPath::CurveToElement:
                    data += QLatin1Char('C');
                    break;
                // A cubic is stored as one CurveToElement and two data elements, so these two get
                // no letter: C1,2 3,4 5,6.
                case QPainterPath::CurveToDataElement:
                    break;
            }
            data += Number(e.x) + QLatin1Char(',') + Number(e.y) + QLatin1Char(' ');
        }
        const bool winding = path.fillRule() == Qt::WindingFill;
        out_ << "<path" << Style(true) << " fill-rule=\"" << (winding ? "nonzero" : "evenodd")
             << "\" d=\"" << data.trimmed() << "\"/>\n";
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        if (count <= 0) {
            return;
        }
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i) {
            path.lineTo(points[i]);
        }
        if (mode == PolylineMode) {
            // An open line: drawn by its pen alone.
            QString data;
            for (int i = 0; i < count; ++i) {
                data += Number(points[i].x()) + QLatin1Char(',') + Number(points[i].y()) +
                        QLatin1Char(' ');
            }
            out_ << "<polyline" << Style(false) << " points=\"" << data.trimmed() << "\"/>\n";
            return;
        }
        // Adds the edge back to the first point, so the pen draws it too: (0,0) (10,0) (0,10)
        // becomes M0,0 L10,0 L0,10 L0,0.
        path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        drawPath(path);
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        // A font set in points has a pixelSize() of -1. A point is 1/72 inch, so 12 pt at 96 dpi
        // gives 16.
        const QFont font = item.font();
        const qreal pixels =
            font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * writer_.resolution_ / 72;
        // SVG paints glyphs with fill where QPainter uses the pen, hence the pen's colour. Both
        // place text by its baseline, so p is written unchanged.
        out_ << "<text" << Transform() << " fill=\"" << ColourOf(state->pen().color())
             << "\" font-family=\"" << Escaped(font.family()) << "\" font-size=\"" << Number(pixels)
             << "\" font-weight=\"" << (font.bold() ? "bold" : "normal") << "\" x=\""
             << Number(p.x()) << "\" y=\"" << Number(p.y()) << "\" xml:space=\"preserve\">"
             << Escaped(item.text()) << "</text>\n";
    }

    void drawPixmap(const QRectF& /*r*/, const QPixmap& /*pm*/, const QRectF& /*sr*/) override {
        // The slip draws no pictures.
    }

    Type type() const override { return QPaintEngine::User; }

  private:
    QString Millimetres(int pixels) const {
        return Number(pixels * 25.4 / (writer_.resolution_ > 0 ? writer_.resolution_ : 96));
    }

    // QTransform's m11 to dy are the six values of an SVG matrix in the same order: a shift by
    // (10,20) gives matrix(1,0,0,1,10,20).
    QString Transform() const {
        const QTransform t = state->transform();
        if (t.isIdentity()) {
            return {};
        }
        return QStringLiteral(" transform=\"matrix(%1,%2,%3,%4,%5,%6)\"")
            .arg(Number(t.m11()), Number(t.m12()), Number(t.m21()), Number(t.m22()), Number(t.dx()),
                 Number(t.dy()));
    }

    QString Style(bool filled) const {
        const QPen pen = state->pen();
        const QBrush brush = state->brush();
        QString style = Transform();
        if (pen.style() == Qt::NoPen) {
            style += QStringLiteral(" stroke=\"none\"");
        } else {
            // Width 0 is Qt's hairline pen, but in SVG it would draw no stroke, so it becomes 1
            // user unit.
            style += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                         .arg(ColourOf(pen.color()), Number(pen.widthF() > 0 ? pen.widthF() : 1));
        }
        if (filled && brush.style() != Qt::NoBrush) {
            style += QStringLiteral(" fill=\"%1\"").arg(ColourOf(brush.color()));
        } else {
            // SVG fills with black by default, so an absent fill has to be written out.
            style += QStringLiteral(" fill=\"none\"");
        }
        return style;
    }

    SvgWriter& writer_;
    QTextStream out_;
};

// Defined here because engine_ is a unique_ptr to a class the header only declares: destroying it
// needs the full type.
SvgWriter::SvgWriter() = default;
SvgWriter::~SvgWriter() = default;

QPaintEngine* SvgWriter::paintEngine() const {
    if (!engine_) {
        const_cast<SvgWriter*>(this)->engine_ =
            std::make_unique<SvgPaintEngine>(*const_cast<SvgWriter*>(this));
    }
    return engine_.get();
}

int SvgWriter::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            // 25.4 mm per inch in whole numbers, cut down to a full millimetre: 100 pixels at 96
            // dpi give 25400 / 960 = 26, while the document head keeps 26.458333.
            return size_.width() * 254 / (resolution_ * 10);
        case PdmHeightMM:
            return size_.height() * 254 / (resolution_ * 10);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return resolution_;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0xffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
    }
}

}  // namespace zelvora
