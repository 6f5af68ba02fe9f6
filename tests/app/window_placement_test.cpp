// The main window's size and the split between the preview and the slip's pages: a first
// window that shows the preview large enough to read, kept from one run to the next.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include "main_window_fixture.h"
#include "platform/ini_file.h"

namespace zelvora {
namespace {

class WindowPlacementTest : public MainWindowTest {
  protected:
    static int PreviewWidth(const MainWindow& window) {
        return Find<QSplitter>(window, "Splitter1")->sizes().value(0);
    }
    static QScrollBar* FormScrollBar(const MainWindow& window) {
        return Find<QScrollArea>(window, "ScrollBoxForm")->horizontalScrollBar();
    }
    // Drags the splitter's handle by dx pixels, as the user does with the mouse.
    static void DragSplitter(MainWindow& window, int dx) {
        QSplitterHandle* handle = Find<QSplitter>(window, "Splitter1")->handle(1);
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip + QPoint(dx / 2, 0));
        QTest::mouseMove(handle, grip + QPoint(dx, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(dx, 0));
    }
};

// A new user on a 1280 x 900 screen sees the slip large enough to read beside whole pages, and
// can widen it further with the splitter: the pages then scroll.
TEST_F(WindowPlacementTest, TheFirstWindowShowsTheSlipLargeAndTheSplitterWidensIt) {
    auto window = Start(QSize(1280, 900));
    window->show();
    QApplication::processEvents();
    EXPECT_LE(window->width(), 1280);
    EXPECT_LE(window->height(), 900);
    EXPECT_GE(Find<QWidget>(*window, "PanelImage")->width(), 500);
    EXPECT_FALSE(FormScrollBar(*window)->isVisible()) << "the pages are whole";

    const int before = PreviewWidth(*window);
    DragSplitter(*window, 200);
    QApplication::processEvents();
    EXPECT_EQ(PreviewWidth(*window), before + 200);
    EXPECT_TRUE(FormScrollBar(*window)->isVisible());
    DragSplitter(*window, -300);
    EXPECT_EQ(PreviewWidth(*window), before - 100);
}

// In the first window every caption of the pages shows whole: box titles, labels and buttons are
// at least as wide as their text needs in the font in use.
TEST_F(WindowPlacementTest, EveryCaptionOfThePagesIsWhole) {
    auto window = Start(QSize(1280, 900));
    window->show();
    auto* pages = Find<QTabWidget>(*window, "PageControl1");
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        SCOPED_TRACE(pages->tabText(i).toStdString());
        for (QWidget* widget : pages->widget(i)->findChildren<QWidget*>()) {
            QString caption;
            if (auto* box = qobject_cast<QGroupBox*>(widget)) {
                caption = box->title();
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                caption = label->wordWrap() ? QString() : label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                caption = button->text();
            }
            if (caption.isEmpty() || !widget->isVisible()) {
                continue;
            }
            EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << caption.toStdString();
        }
    }
}

// The window's size and the split are stored at close and restored at start; what cannot be
// used falls back to the first window's, and a window from a larger screen comes back whole.
TEST_F(WindowPlacementTest, SizeAndSplitSurviveClosingAndBadValuesFallBack) {
    const QSize screen(1280, 900);
    QSize firstSize;
    int firstSplit = 0;
    {
        auto window = Start(screen);
        window->show();
        QApplication::processEvents();
        firstSize = window->size();
        firstSplit = PreviewWidth(*window);
        window->resize(1200, 700);
        QApplication::processEvents();
        DragSplitter(*window, 100);
        // The wider window went to the preview, and so did the drag.
        ASSERT_EQ(PreviewWidth(*window), firstSplit + 1200 - firstSize.width() + 100);
        ASSERT_TRUE(window->close());
    }
    {
        auto window = Start(screen);
        window->show();
        QApplication::processEvents();
        EXPECT_EQ(window->size(), QSize(1200, 700));
        EXPECT_EQ(PreviewWidth(*window), firstSplit + 1200 - firstSize.width() + 100);
        ASSERT_TRUE(window->close());
    }

    const struct {
        const char* name;
        const char* width;  // as stored
        const char* previewWidth;
        QSize size;
        bool firstSplit;
    } cases[] = {
        {"no number", "abc", "abc", QSize(firstSize.width(), 700), true},
        {"none", "1000", "0", QSize(1000, 700), true},
        {"negative", "1000", "-5", QSize(1000, 700), true},
        {"no room for the pages", "1000", "1000", QSize(1000, 700), true},
        {"wider than the screen", "3000", "900", QSize(1280, 700), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            IniFile state(StatePath());
            state.WriteString(QStringLiteral("Form"), QStringLiteral("Left"),
                              QStringLiteral("600"));
            state.WriteString(QStringLiteral("Form"), QStringLiteral("Width"),
                              QString::fromLatin1(c.width));
            state.WriteString(QStringLiteral("Form"), QStringLiteral("PreviewWidth"),
                              QString::fromLatin1(c.previewWidth));
            state.Save();
        }
        auto window = Start(screen);
        window->show();
        QApplication::processEvents();
        EXPECT_EQ(window->size(), c.size);
        EXPECT_LE(window->x() + window->width(), screen.width()) << "on the screen";
        if (c.firstSplit) {
            EXPECT_EQ(PreviewWidth(*window), firstSplit + c.size.width() - firstSize.width());
        } else {
            EXPECT_EQ(PreviewWidth(*window), 900);
        }
    }
}

}  // namespace
}  // namespace zelvora
