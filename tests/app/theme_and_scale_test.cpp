// Any theme and any screen: a dark palette and a scaled screen leave the window readable.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <QToolButton>

#include "app/slip_form.h"
#include "main_window_fixture.h"

namespace zelvora {
namespace {

// A dark theme: the window's texts turn light, the preview keeps its white paper and red form.
TEST(DarkThemeTest, ThePreviewKeepsWhitePaperAndRedLinesWhileTheWindowTurnsDark) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    dialogs::testing::Install();
    const QPalette before = QApplication::palette();
    // Built from one dark colour, the palette gets light text to go with it. It is set before the
    // window exists, so the controls are created under it.
    QApplication::setPalette(QPalette(QColor(45, 45, 45)));
    {
        // The window lives in a block of its own and is gone before the palette and the dialogs
        // are put back.
        MainWindowOptions options;
        options.statePath = dir.filePath(QStringLiteral("zelvora.ini"));
        options.screenSize = QSize(1920, 1080);
        options.printerMetrics = MainWindowTest::Printer600();
        MainWindow window(options);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.findChild<QToolButton*>(QStringLiteral("ToolButton2"))->click();

        QWidget* paper = window.findChild<QWidget*>(QStringLiteral("PanelImage"));
        ASSERT_NE(paper, nullptr);
        const QImage image = paper->grab().toImage();
        ASSERT_FALSE(image.isNull());
        // Pixels are counted instead of compared with a stored image, so smoothing and the panel's
        // size do not matter. The limits for red leave room for lines blended with the white
        // around them.
        int white = 0;
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                white += colour.lightness() > 245 ? 1 : 0;
                red += colour.red() > 180 && colour.green() < 140 && colour.blue() < 140 ? 1 : 0;
            }
        }
        const int all = image.width() * image.height();
        // For a panel of 366 x 212, 77592 pixels in all, this asks for more than 38796 white and
        // more than 387 red ones.
        EXPECT_GT(white, all / 2) << "the paper went dark";
        EXPECT_GT(red, all / 200) << "the form's red lines are gone";
        // The corner belongs to the paper: no strip of the dark window may show there.
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));

        // The window's own texts, notes in colour among them, are light on the dark controls.
        window.findChild<SlipForm*>(QStringLiteral("PageControl1"))->PlaceEveryPage();
        for (const char* name : {"Label29", "CheckBox1", "SpeedButton12"}) {
            SCOPED_TRACE(name);
            const QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(control, nullptr);
            EXPECT_GT(control->palette().color(QPalette::WindowText).lightness(), 128);
            EXPECT_GT(control->palette().color(QPalette::ButtonText).lightness(), 128);
        }
        auto* stub = window.findChild<QToolButton*>(QStringLiteral("SBhikae"));
        // Switching off first makes the next call a real change, so whatever recolours the button
        // on a switch has run before its text colour is read.
        stub->setChecked(false);
        stub->setChecked(true);
        EXPECT_GT(stub->palette().color(QPalette::ButtonText).lightness(), 128);
    }
    // The palette belongs to the whole application and would otherwise stay dark for the tests
    // that follow.
    QApplication::setPalette(before);
    dialogs::testing::Uninstall();
}

// No caption is cut off on any page: run with QT_SCALE_FACTOR=2 it checks the doubled screen.
TEST_F(MainWindowTest, NoCaptionOfAnyPageIsCutOff) {
    auto window = Start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* form = window->findChild<SlipForm*>(QStringLiteral("PageControl1"));
    ASSERT_NE(form, nullptr);
    form->PlaceEveryPage();
    for (int tab = 0; tab < form->count(); ++tab) {
        SCOPED_TRACE(form->tabText(tab).toStdString());
        // Widgets on a tab that is not current count as hidden and would be skipped below, so each
        // tab is brought forward and laid out first.
        form->setCurrentIndex(tab);
        QApplication::processEvents();
        for (const QWidget* widget : form->widget(tab)->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<const QLabel*>(widget);
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            // Left out are hidden widgets, those that are neither label nor button, and those
            // without text. Labels that wrap are left out too, since they can break their text
            // over more lines.
            if (!widget->isVisible() || (label == nullptr && button == nullptr) ||
                (label != nullptr && (label->wordWrap() || label->text().isEmpty())) ||
                (button != nullptr && button->text().isEmpty())) {
                continue;
            }
            SCOPED_TRACE((label != nullptr ? label->text() : button->text()).toStdString());
            // The smallest size the widget asks for depends on its text and font; a widget smaller
            // than that would cut its caption.
            EXPECT_LE(widget->minimumSizeHint().width(), widget->width());
            EXPECT_LE(widget->minimumSizeHint().height(), widget->height());
        }
    }
}

}  // namespace
}  // namespace zelvora
