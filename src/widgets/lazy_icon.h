#pragma once

#include <QIcon>
#include <QStyle>
#include <functional>

class QWidget;

namespace zelvora {

// The icon of the current icon theme called themeName, else the style's standard icon. Nothing
// is looked up or read until the icon is first drawn or measured: the style loads every size
// of its standard icons from image files at once, which a window that builds many buttons
// would otherwise pay for before it can first appear.
QIcon LazyThemeIcon(const QString& themeName, QStyle::StandardPixmap fallback,
                    const QWidget* widget = nullptr);
// The same with a fallback of the program's own, made when first needed.
QIcon LazyThemeIcon(const QString& themeName, std::function<QIcon()> fallback);
// As above, without a theme icon.
QIcon LazyStandardIcon(QStyle::StandardPixmap icon, const QWidget* widget = nullptr);

}  // namespace zelvora
