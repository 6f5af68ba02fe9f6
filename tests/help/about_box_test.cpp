/*
 * Checks what a user sees of the About box and that the home page command opens the right address.
 * ShowAboutBox runs the box modally, so the first test queues an action for each opening that
 * inspects the box and supplies its result; the queue has to be installed before the box opens.
 * The other tests of the box use CreateAboutBox, which hands over a box that the test owns and can
 * show without blocking. For the home page, a handler takes over the scheme of the address, so no
 * browser starts.
 */
#include <gtest/gtest.h>

#include "support/qt_print.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "help/about_box.h"
#include "help/help_system.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

// Stands in for the web browser.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
    // Qt calls the handler by its name through the meta-object system, so the method must stay
    // invokable and match the string given to setUrlHandler.
    Q_INVOKABLE void Open(const QUrl& url) { opened.append(url); }
};

namespace {

// The text is copied while the box is open, because the label goes away with it. The QPointer
// turns null once the box is deleted, which is how the test sees its release.
struct Seen {
    QString version;
    QPointer<QDialog> box;
};

TEST(AboutBox, EachOpeningShowsAFreshBoxWithTheVersion) {
    dialogs::testing::Install();
    std::vector<Seen> seen;
    const auto look = [&seen](QDialog& box) {
        auto* version = box.findChild<QLabel*>(QStringLiteral("Version"));
        seen.push_back({version ? version->text() : QString(), &box});
        if (version) {
            version->setText(QStringLiteral("changed"));  // a reused box would show this
        }
        // This value ends the modal run as the dialog's result.
        return static_cast<int>(QDialog::Accepted);
    };
    dialogs::testing::PushModalAction(look);
    dialogs::testing::PushModalAction(look);

    ShowAboutBox(nullptr);
    ShowAboutBox(nullptr);

    // What was shown is taken before the seam is removed, and the seam is removed before the first
    // ASSERT, which would leave the test early and keep it installed for later ones.
    const auto shown = dialogs::testing::TakeShown();
    dialogs::testing::Uninstall();
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.version, QStringLiteral("Ver. 1.2"));
        EXPECT_TRUE(s.box.isNull()) << "the box is released when it closes";
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Zelvora"));
}

TEST(AboutBox, ShowsTheMakerProductAndVersionInItsFonts) {
    const std::unique_ptr<AboutBox> box = CreateAboutBox(nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Zelvora"));
    EXPECT_EQ(box->size(), QSize(321, 178));
    // Equal minimum and maximum sizes are what stop the user from resizing the box.
    EXPECT_EQ(box->minimumSize(), box->maximumSize()) << "fixed size";
    EXPECT_EQ(box->property(kHelpContextProperty).toInt(), 1001);
    EXPECT_EQ(box->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));

    const struct {
        const char* name;
        const char* text;
        int pixels;
        bool bold;
    } rows[] = {
        {"Label2", "Venmori  ソフトウェアライブラリ", 13, true},
        {"ProductName", "Zelvora", 16, true},
        {"Version", "Ver. 1.2", 16, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* label = box->findChild<QLabel*>(QString::fromLatin1(row.name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(label->font().pixelSize(), row.pixels);
        EXPECT_EQ(label->font().bold(), row.bold);
    }
    auto* icon = box->findChild<QLabel*>(QStringLiteral("ProgramIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    EXPECT_EQ(icon->size(), QSize(32, 32));
    auto* panel = box->findChild<QFrame*>(QStringLiteral("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(icon->parentWidget(), panel);
}

TEST(AboutBox, CloseButtonIsTheFocusedDefaultAndCloses) {
    const std::unique_ptr<AboutBox> box = CreateAboutBox(nullptr);
    auto* ok = box->findChild<QPushButton*>(QStringLiteral("OKButton"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("閉じる(&C)"));
    EXPECT_TRUE(ok->isDefault());
    // The box must be visible first, or the check after Enter that it has closed would prove
    // nothing.
    box->show();
    EXPECT_EQ(box->focusWidget(), ok);

    QTest::keyClick(box.get(), Qt::Key_Return);  // the default button answers Enter
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->result(), QDialog::Accepted);
}

TEST(HomePage, OpensTheMakersAddressInTheBrowser) {
    const QUrl address(QStringLiteral(ZELVORA_HOMEPAGE_URL));
    ASSERT_TRUE(address.isValid());
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(address.scheme(), &catcher, "Open");
    OpenHomePage();
    // The handler is taken away while catcher still exists, so Qt keeps no pointer to a destroyed
    // object.
    QDesktopServices::unsetUrlHandler(address.scheme());
    // The whole list is compared, so opening the address twice would fail too.
    EXPECT_EQ(catcher.opened, QList<QUrl>{address});
}

}  // namespace
}  // namespace zelvora

#include "about_box_test.moc"
