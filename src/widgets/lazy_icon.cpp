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
    LazyIconEngine(QString themeName, QStyle::StandardPixmap fallback, const QWidget* widget)
        : themeName_(std::move(themeName)), fallback_(fallback), widget_(widget) {}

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
                const QStyle* style = widget_ != nullptr ? widget_->style() : QApplication::style();
                resolved_ = style->standardIcon(fallback_, nullptr, widget_.data());
            }
        }
        return *resolved_;
    }

    QString themeName_;
    QStyle::StandardPixmap fallback_;
    QPointer<const QWidget> widget_;
    std::optional<QIcon> resolved_;
};

}  // namespace

QIcon LazyThemeIcon(const QString& themeName, QStyle::StandardPixmap fallback,
                    const QWidget* widget) {
    return QIcon(new LazyIconEngine(themeName, fallback, widget));
}

QIcon LazyStandardIcon(QStyle::StandardPixmap icon, const QWidget* widget) {
    return LazyThemeIcon(QString(), icon, widget);
}

}  // namespace zelvora
