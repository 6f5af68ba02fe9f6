/*
 * Makes icons whose picture is looked up only when something asks about it. LazyThemeIcon wraps a
 * theme name and a fallback function in an engine and hands that to a QIcon. The first request to
 * paint, measure or name the icon goes through Resolved(), which settles on the theme's icon or
 * the fallback's and keeps it. The overloads that take a standard icon turn the style lookup into
 * such a fallback function.
 */
#include "widgets/lazy_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace zelvora {

namespace {

// Without a desktop of its own, Qt names "hicolor", the fallback theme that by convention holds
// applications' own icons and no action icons. Reading its index (hundreds of folders) only to
// learn that would cost a good part of the start.
bool ThemeMayHoldActionIcons() {
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1String("hicolor");
}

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
    // A null check resolves the icon too, so calling QIcon::isNull() early gives up the delay.
    bool isNull() override { return Resolved().isNull(); }
    QString key() const override { return QStringLiteral("zelvora-lazy"); }
    // A copy made after the lookup carries the resolved icon along; one made before it does its
    // own lookup.
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

  private:
    const QIcon& Resolved() {
        if (!resolved_) {
            if (!themeName_.isEmpty() && ThemeMayHoldActionIcons() &&
                QIcon::hasThemeIcon(themeName_)) {
                resolved_ = QIcon::fromTheme(themeName_);
            } else {
                resolved_ = fallback_();
            }
        }
        return *resolved_;
    }

    QString themeName_;
    std::function<QIcon()> fallback_;
    // Empty until first use and not reset afterwards, so the choice between theme and fallback is
    // made once per engine.
    std::optional<QIcon> resolved_;
};

}  // namespace

QIcon LazyThemeIcon(const QString& themeName, QStyle::StandardPixmap fallback,
                    const QWidget* widget) {
    // The icon can outlive the widget. The guarded pointer then reads as null and the
    // application's style stands in.
    const QPointer<const QWidget> owner(widget);
    return LazyThemeIcon(themeName, [owner, fallback] {
        const QStyle* style = owner != nullptr ? owner->style() : QApplication::style();
        return style->standardIcon(fallback, nullptr, owner.data());
    });
}

QIcon LazyThemeIcon(const QString& themeName, std::function<QIcon()> fallback) {
    // The QIcon takes ownership of the engine.
    return QIcon(new LazyIconEngine(themeName, std::move(fallback)));
}

QIcon LazyStandardIcon(QStyle::StandardPixmap icon, const QWidget* widget) {
    return LazyThemeIcon(QString(), icon, widget);
}

}  // namespace zelvora
