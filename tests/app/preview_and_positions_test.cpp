// The screen preview as the main window shows it, and the print position settings window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "main_window_fixture.h"
#include "preview/large_preview.h"
#include "render/outline_labels.h"
#include "render/screen_preview.h"
#include "settings/position_window.h"
#include "widgets/field_widgets.h"
#include "widgets/preview_image.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

// The preview picture is kept beside the state file under a fixed name, so each test folder has
// its own.
QString PreviewFile(const QString& statePath) {
    return QFileInfo(statePath).dir().filePath(QStringLiteral("zelvora.svg"));
}

TEST_F(MainWindowTest, EveryTriggerRefreshesThePreviewAndItsFile) {
    struct Case {
        const char* what;
        std::function<void(MainWindow&)> trigger;
    };
    // Each row starts a refresh in a different way. One window serves all of them, so a trigger
    // must work whatever the earlier ones did.
    const Case cases[] = {
        {"tool button", [](MainWindow& w) { Find<QToolButton>(w, "ToolButton2")->click(); }},
        {"view menu", [](MainWindow& w) { Find<QAction>(w, "Mpreview")->trigger(); }},
        {"file menu", [](MainWindow& w) { Find<QAction>(w, "Mpreview2")->trigger(); }},
        {"double click on the picture (which also opens the large view)",
         [](MainWindow& w) {
             QTest::mouseDClick(Find<PreviewImage>(w, "Image1"), Qt::LeftButton);
         }},
        {"end of a splitter drag",
         [](MainWindow& w) {
             // The signal is emitted by name instead of dragging the handle. The splitter does not
             // move, but whatever is connected to the end of a drag runs as usual.
             QMetaObject::invokeMethod(Find<QSplitter>(w, "Splitter1"), "splitterMoved",
                                       Q_ARG(int, 300), Q_ARG(int, 1));
         }},
        {"New", [](MainWindow& w) { Find<QAction>(w, "New1")->trigger(); }},
    };
    auto window = Start();
    window->show();
    auto* image = Find<PreviewImage>(*window, "Image1");
    const QString file = PreviewFile(StatePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Picture and file are both removed before each trigger. Otherwise the result of the
        // previous row would pass for this one.
        image->Clear();
        QFile::remove(file);
        c.trigger(*window);
        EXPECT_TRUE(image->HasPicture());
        // 2405 x 1395 tenths of a millimetre at 600 pixels per inch.
        EXPECT_EQ(image->pictureSize(), QSize(5681, 3295));
        QFile svg(file);
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        EXPECT_TRUE(svg.readAll().contains("<svg"));
    }
    const auto shown = Shown();
    // Taken once after all rows: only the double click opens a dialog, the large view. The other
    // triggers, New among them, must show nothing.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::Modal);
    EXPECT_EQ(shown[0].text, QStringLiteral("印刷プレビュー（拡大）"));
}

TEST_F(MainWindowTest, ThePreviewPanelKeepsThePicturesProportions) {
    auto window = Start();
    window->show();
    auto* panel = Find<QWidget>(*window, "PanelImage");
    // A fixed width makes the height predictable: 3295 * 366 / 5681 is 212.3, which gives 212
    // pixels.
    panel->setFixedWidth(366);
    Find<QToolButton>(*window, "ToolButton2")->click();
    EXPECT_EQ(panel->height(), 212);

    // With the shift, the picture grows: 2505 tenths of a millimetre wide.
    Find<QLineEdit>(*window, "SEleftright")->setText(QStringLiteral("100"));
    Find<QToolButton>(*window, "ToolButton2")->click();
    EXPECT_EQ(Find<PreviewImage>(*window, "Image1")->pictureSize(), QSize(5917, 3295));
    // A shift of 100 adds 100 tenths to the width: 2505 * 600 / 254 gives 5917 pixels. The wider
    // picture makes the panel lower, 203 instead of 212.
    EXPECT_EQ(panel->height(), 3295 * 366 / 5917);
}

TEST_F(MainWindowTest, ThePreviewShowsAtStartAndFollowsEveryEdit) {
    auto window = Start();
    window->show();
    auto* image = Find<PreviewImage>(*window, "Image1");
    // No command is triggered here. The wait runs the event loop, where the picture of the start
    // has to appear by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return image->HasPicture(); }));
    EXPECT_EQ(image->pictureSize(), QSize(5681, 3295));

    // A burst of typing gives one refresh once it ends, with the last value.
    auto* shift = Find<QLineEdit>(*window, "SEleftright");
    // The event loop does not run between these changes, so no refresh can come in between and
    // only the value 100 may show.
    for (const char* typed : {"1", "10", "100"}) {
        shift->setText(QString::fromLatin1(typed));
    }
    // The result of the wait is dropped because the comparison after it reports the actual size
    // when it fails.
    static_cast<void>(QTest::qWaitFor([&] { return image->pictureSize() == QSize(5917, 3295); }));
    EXPECT_EQ(image->pictureSize(), QSize(5917, 3295));
    // The print position window's fields count as edits too.
    Find<QLineEdit>(window->PrintPositionWindow(), "SEkouza1")->setText(QStringLiteral("310"));
    // Cleared after the edit but before events run again, so the picture that appears can only
    // come from the refresh this edit asked for.
    image->Clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return image->HasPicture(); }));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(MainWindowTest, ThePreviewKeepsItsProportionsWhenTheWindowIsResized) {
    auto window = Start();
    window->show();
    auto* image = Find<PreviewImage>(*window, "Image1");
    auto* panel = Find<QWidget>(*window, "PanelImage");
    EXPECT_TRUE(QTest::qWaitFor([&] { return image->HasPicture(); }));
    // The sizes cover a wide, a square and a very low window, so that both limits, the panel's
    // width and the room above it, come into play.
    for (const QSize size : {QSize(1400, 700), QSize(900, 900), QSize(1800, 500)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        static_cast<void>(QTest::qWaitFor([&] { return window->size() == size; }));
        EXPECT_EQ(window->size(), size);
        // Handles the layout events still waiting after the resize, so that the panel's width is
        // the new one when it is read.
        QApplication::processEvents();
        // As high as the width asks, unless the pane is lower than that.
        const int wanted = PreviewPanelHeight(image->pictureSize(), panel->width());
        const int room = panel->parentWidget()->contentsRect().height();
        static_cast<void>(
            QTest::qWaitFor([&] { return panel->height() == std::min(wanted, room); }));
        EXPECT_EQ(panel->height(), std::min(wanted, room));
        // The panel may be too low for the full width. The picture is then fitted inside it with
        // bars, and the drawn part must keep the page's ratio of about 1.72.
        const QRectF drawn = FittedRect(image->pictureSize(), image->rect());
        EXPECT_NEAR(drawn.width() / drawn.height(), 5681.0 / 3295.0, 0.01);
    }
}

TEST(PreviewImageTest, FitsThePictureInProportionAndCentresIt) {
    // In the first row the height is the limit: 200 x 100 fits, and (470 - 200) / 2 = 135 centres
    // it. In the second the width halves the picture to 100 x 50, with 25 above. The third is
    // enlarged and keeps the area's corner, and an empty area gives an empty rectangle.
    const struct {
        QSize picture;
        QRect area;
        QRectF fitted;
    } cases[] = {
        {{200, 100}, {0, 0, 470, 100}, {135, 0, 200, 100}},  // wide pane: bars left and right
        {{200, 100}, {0, 0, 100, 100}, {0, 25, 100, 50}},    // tall pane: bars above and below
        {{200, 100}, {10, 10, 400, 200}, {10, 10, 400, 200}},
        {{200, 100}, {0, 0, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FittedRect(c.picture, c.area), c.fitted);
    }
}

TEST_F(MainWindowTest, DoubleClickOpensALargeZoomableViewOfThePage) {
    auto window = Start();
    window->show();
    // The action runs while the dialog is open, inside the double click below, so it must be
    // queued first. Its return value is taken as the dialog's result.
    dialogs::testing::PushModalAction([](QDialog& dialog) {
        auto* page = Find<LargePreviewPage>(dialog, "LargePreviewPage");
        const QSize fitted = page->size();
        EXPECT_GT(fitted.width(), 200);
        EXPECT_NEAR(double(fitted.width()) / fitted.height(), 5681.0 / 3295.0, 0.01);
        Find<QToolButton>(dialog, "ZoomIn")->click();
        EXPECT_GT(page->width(), fitted.width());
        Find<QToolButton>(dialog, "ZoomFit")->click();
        // Fitting again must give exactly the first size, so zooming in may not leave a changed
        // scale behind.
        EXPECT_EQ(page->size(), fitted);
        return QDialog::Accepted;
    });
    QTest::mouseDClick(Find<PreviewImage>(*window, "Image1"), Qt::LeftButton);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::Modal);
}

TEST(OutlineLabelsTest, NameTheFixedBoxesAndFollowTheMovableOnes) {
    PrintPositions positions = PrintPositions::Standard();
    positions.subscriberLeft = 900;
    positions.recipientTop = 1020;
    const auto labels = OutlineLabels(positions);
    // Looks a box up by its label. A lambda that returns a value cannot use ASSERT, so an unknown
    // label is reported as a failure and an empty rectangle is returned.
    const auto box = [&](const QString& text) {
        for (const OutlineLabel& label : labels) {
            if (label.text == text) {
                return label.box;
            }
        }
        ADD_FAILURE() << text.toStdString();
        return QRect();
    };
    // QRect built from two points includes both corners, so these are the edges themselves in
    // tenths of a millimetre, not a position and a size.
    EXPECT_EQ(box(QStringLiteral("金額")), QRect(QPoint(871, 145), QPoint(1378, 224)));
    EXPECT_EQ(box(QStringLiteral("控え")).left(), 1840);
    EXPECT_EQ(box(QStringLiteral("加入者名")).left(), 900);
    EXPECT_EQ(box(QStringLiteral("受取人名")).top(), 1020);
    for (const OutlineLabel& label : labels) {
        // Overlap with the 2405 x 1395 page is enough. A label need not lie wholly inside it.
        EXPECT_TRUE(QRect(0, 0, 2405, 1395).intersects(label.box)) << label.text.toStdString();
    }
}

TEST_F(MainWindowTest, AutomaticSizingPutsTheFittedSizeIntoTheSizeField) {
    auto window = Start();
    SlipRecord slip = window->CurrentSlip();
    slip.CheckBox1 = true;
    slip.CheckBoxfont5 = true;
    slip.Ekanyu = {QStringLiteral("とても長い加入者名の株式会社サンプル商事")};
    // A size that the long name cannot have after fitting, so the field must visibly change when
    // the preview runs.
    slip.SEfont5 = 99;
    window->ApplySlip(slip);
    // The same recording is made directly from the window's slip, positions and geometry. It must
    // happen before the trigger, while the field still holds 99.
    const auto expected =
        RecordScreenPreview(window->CurrentSlip(), window->PrintPositionWindow().Positions(),
                            window->Geometry())
            .fittedSize;
    ASSERT_TRUE(expected.has_value());

    Find<QAction>(*window, "Mpreview")->trigger();
    EXPECT_EQ(Find<QLineEdit>(*window, "SEfont5")->text(), QString::number(*expected));
}

TEST_F(MainWindowTest, APreviewFileThatCannotBeWrittenKeepsThePreviousPicture) {
    auto window = Start();
    auto* image = Find<PreviewImage>(*window, "Image1");
    Find<QToolButton>(*window, "ToolButton2")->click();
    ASSERT_TRUE(image->HasPicture());
    // A folder in the file's place: the file cannot be replaced, also not by root.
    const QString file = PreviewFile(StatePath());
    ASSERT_TRUE(QFile::remove(file));
    // The folder takes the file's name and is not empty, so it can be neither overwritten nor
    // simply removed.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/x")));

    Find<QLineEdit>(*window, "SEleftright")->setText(QStringLiteral("100"));
    Find<QToolButton>(*window, "ToolButton2")->click();

    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::Error);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("zelvora.svg")))
        << shown[0].text.toStdString();
    // The old width of 5681 shows that the shifted picture, 5917 wide, was not put on screen when
    // its file failed.
    EXPECT_EQ(image->pictureSize(), QSize(5681, 3295));
}

TEST_F(MainWindowTest, ThePositionWindowOpensOnItsFirstPageAndCancelPutsTheValuesBack) {
    auto window = Start();
    std::vector<int> pagesOnOpening;
    // Makes one action for each way of closing the window. A null button means Escape. The list of
    // pages is captured by reference and gathers one entry per opening.
    const auto edit = [&](const char* button) {
        return [&pagesOnOpening, button](QDialog& dialog) {
            auto* pages = Find<QTabWidget>(dialog, "PageControl1");
            pagesOnOpening.push_back(pages->currentIndex());
            // Leaves the window on another page, so that the next opening has to go back to the
            // first one by itself.
            pages->setCurrentIndex(2);
            Find<QLineEdit>(dialog, "SEkingakLeft")->setText(QStringLiteral("123"));
            Find<QLineEdit>(dialog, "SEkanyuLleft")->setText(QStringLiteral("456"));
            if (button != nullptr) {
                Find<QPushButton>(dialog, button)->click();
            } else {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            }
            return dialog.result();
        };
    };
    const PrintPositions before = window->PrintPositionWindow().Positions();
    dialogs::testing::PushModalAction(edit("BitBtn2"));
    Find<QPushButton>(*window, "Button1")->click();
    EXPECT_EQ(window->PrintPositionWindow().Positions(), before);
    dialogs::testing::PushModalAction(edit(nullptr));  // Escape is a Cancel too
    Find<QAction>(*window, "Mprintshousai")->trigger();
    EXPECT_EQ(window->PrintPositionWindow().Positions(), before);

    dialogs::testing::PushModalAction(edit("BitBtn1"));
    Find<QAction>(*window, "Mprintshousai")->trigger();
    // Only the accepted round keeps its values. The same edits were made in the two cancelled
    // rounds, where the positions had to equal the ones from before.
    EXPECT_EQ(window->PrintPositionWindow().Positions().messageLeft, 123);
    EXPECT_EQ(window->PrintPositionWindow().Positions().subscriberLeft, 456);

    EXPECT_EQ(pagesOnOpening, (std::vector<int>{0, 0, 0}));
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, Kind::Modal);
    EXPECT_EQ(shown[0].text, QStringLiteral("印刷位置設定"));
    EXPECT_FALSE(window->PrintPositionWindow().isVisible());
}

TEST(PositionWindowTest, ResetAsksFirstAndUsesTheProgramsFont) {
    // There is no fixture here, so the test dialogs are put in place by hand. Without them the
    // reset would ask its question on screen.
    dialogs::testing::Install();
    QWidget owner;
    QFont font = owner.font();
    // The font is set on the owner before the window is made, and the window must come up with the
    // same family.
    font.setFamily(QStringLiteral("ＭＳ Ｐゴシック"));
    owner.setFont(font);
    PositionWindow window(&owner);
    EXPECT_EQ(window.font().family(), font.family());

    const PrintPositions first = PrintPositions::FirstStart();
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree);
        // Set again in each round, since an agreed reset replaces the values. These positions
        // differ from the standard ones, so a refusal can be told from a reset.
        window.SetPositions(first);
        dialogs::testing::PushAnswer(agree);
        window.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->click();
        EXPECT_EQ(window.Positions(), agree ? PrintPositions::Standard() : first);
    }
    const auto shown = dialogs::testing::TakeShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, Kind::Question);
    dialogs::testing::Uninstall();
}

TEST(PositionWindowTest, FieldsHoldTheirValuesAndStayWithinBoundsWhenLeft) {
    PositionWindow window;
    EXPECT_EQ(window.Positions(), PrintPositions::Standard());

    PrintPositions odd = PrintPositions::FirstStart();
    // Beyond the field's upper bound of 10000, yet setting and reading must not alter it. Limiting
    // happens only when the user leaves the field.
    odd.postalCodeLeft = 20000;
    window.SetPositions(odd);
    EXPECT_EQ(window.Positions(), odd);
    // A field left without a number prints at the standard place.
    for (const char* text : {"", "-", "1.5"}) {
        window.findChild<SpinField*>(QStringLiteral("SEkouza1"))->setText(QLatin1String(text));
        EXPECT_EQ(window.Positions().accountRow, 300) << text;
    }

    auto* zip = window.findChild<SpinField*>(QStringLiteral("SEzipleft"));
    ASSERT_NE(zip, nullptr);
    // The event is sent directly, so the window need not be shown or hold the focus. Leaving
    // brings 20000 down to 10000, and one step down then takes off 10.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(zip, &leave);
    EXPECT_EQ(zip->text(), QStringLiteral("10000"));
    QTest::keyClick(zip, Qt::Key_Down);
    EXPECT_EQ(zip->text(), QStringLiteral("9990"));
}

}  // namespace
}  // namespace zelvora
