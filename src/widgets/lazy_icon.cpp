#include "widgets/lazy_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace zelvora {

namespace {

class LazyIconEngine : public QIconEngine {
  public:
    LazyIconEngine(QString themeName, std::function<QIcon()> fallback)
        : themeName_(std::move(themeName)), fallback_(std::move(fallback)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Resolved().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Resolved().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Resolved().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Resolved().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Resolved().availableSizes(mode, state);
    }
    QString iconName() override { return Resolved().name(); }
    bool isNull() override { return Resolved().isNull(); }
    QString key() const override { return QStringLiteral("zelvora-lazy"); }
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

  private:
    const QIcon& Resolved() {
        if (!resolved_) {
            if (!themeName_.isEmpty() && QIcon::hasThemeIcon(themeName_)) {
                resolved_ = QIcon::fromTheme(themeName_);
            } else {
                resolved_ = fallback_();
            }
        }
        return *resolved_;
    }

    QString themeName_;
    std::function<QIcon()> fallback_;
    std::optional<QIcon> resolved_;
};

// The printer at size x size pixels: paper going in at the top, the body, and the printed sheet
// coming out at the front.
QPixmap PrinterPixmap(int size, const QPalette& palette) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QPen outline(palette.color(QPalette::WindowText), std::max(1.0, s / 16));
    painter.setPen(outline);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(0.28 * s, 0.08 * s, 0.44 * s, 0.34 * s));
    painter.setBrush(palette.color(QPalette::Mid));
    painter.drawRoundedRect(QRectF(0.08 * s, 0.36 * s, 0.84 * s, 0.36 * s), 0.08 * s, 0.08 * s);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(0.24 * s, 0.6 * s, 0.52 * s, 0.32 * s));
    painter.drawLine(QPointF(0.32 * s, 0.72 * s), QPointF(0.68 * s, 0.72 * s));
    painter.drawLine(QPointF(0.32 * s, 0.82 * s), QPointF(0.6 * s, 0.82 * s));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 160, 0));
    painter.drawEllipse(QPointF(0.8 * s, 0.46 * s), 0.04 * s, 0.04 * s);
    return pixmap;
}

}  // namespace

QIcon LazyThemeIcon(const QString& themeName, QStyle::StandardPixmap fallback,
                    const QWidget* widget) {
    const QPointer<const QWidget> owner(widget);
    return LazyThemeIcon(themeName, [owner, fallback] {
        const QStyle* style = owner != nullptr ? owner->style() : QApplication::style();
        return style->standardIcon(fallback, nullptr, owner.data());
    });
}

QIcon LazyThemeIcon(const QString& themeName, std::function<QIcon()> fallback) {
    return QIcon(new LazyIconEngine(themeName, std::move(fallback)));
}

QIcon DrawnPrinterIcon(const QWidget* widget) {
    const QPalette palette = widget != nullptr ? widget->palette() : QApplication::palette();
    QIcon icon;
    for (const int size : {16, 20, 24, 32, 48}) {
        icon.addPixmap(PrinterPixmap(size, palette));
    }
    return icon;
}

QIcon LazyStandardIcon(QStyle::StandardPixmap icon, const QWidget* widget) {
    return LazyThemeIcon(QString(), icon, widget);
}

}  // namespace zelvora
