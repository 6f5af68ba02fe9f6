// Icons that are looked up only when first drawn must still be the icons the style would give.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>

#include "widgets/lazy_icon.h"

namespace zelvora {
namespace {

// Icons cannot be compared directly, so both are drawn at the same size and brought to one pixel
// format, as images of different formats never compare equal.
QImage ImageOf(const QIcon& icon) {
    return icon.pixmap(QSize(20, 20)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(LazyIconTest, DrawsAsTheStylesStandardIconWhenTheThemeHasNoSuchIcon) {
    const struct {
        const char* name;
        QStyle::StandardPixmap pixmap;
    } cases[] = {{"zelvora-no-such-icon", QStyle::SP_FileIcon},
                 {"", QStyle::SP_DialogOpenButton},
                 {"zelvora-no-such-icon", QStyle::SP_DialogDiscardButton}};
    // Each case sets the lazy icon against the style's own icon for the same standard pixmap.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixmap);
        const QIcon lazy = LazyThemeIcon(QString::fromLatin1(c.name), c.pixmap);
        const QIcon standard = QApplication::style()->standardIcon(c.pixmap);
        // Without this, two blank drawings would match and the comparison would prove nothing.
        ASSERT_FALSE(standard.isNull());
        EXPECT_FALSE(lazy.isNull());
        EXPECT_EQ(lazy.actualSize(QSize(20, 20)), standard.actualSize(QSize(20, 20)));
        EXPECT_EQ(ImageOf(lazy), ImageOf(standard));
    }
}

}  // namespace
}  // namespace zelvora
