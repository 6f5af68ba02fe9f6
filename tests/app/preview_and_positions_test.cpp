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
#include "render/screen_preview.h"
#include "settings/position_window.h"
#include "widgets/field_widgets.h"
#include "widgets/preview_image.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

QString PreviewFile(const QString& statePath) {
    return QFileInfo(statePath).dir().filePath(QStringLiteral("zelvora.svg"));
}

TEST_F(MainWindowTest, EveryTriggerRefreshesThePreviewAndItsFile) {
    struct Case {
        const char* what;
        std::function<void(MainWindow&)> trigger;
    };
    const Case cases[] = {
        {"tool button", [](MainWindow& w) { Find<QToolButton>(w, "ToolButton2")->click(); }},
        {"view menu", [](MainWindow& w) { Find<QAction>(w, "Mpreview")->trigger(); }},
        {"file menu", [](MainWindow& w) { Find<QAction>(w, "Mpreview2")->trigger(); }},
        {"double click on the picture",
         [](MainWindow& w) {
             QTest::mouseDClick(Find<PreviewImage>(w, "Image1"), Qt::LeftButton);
         }},
        {"end of a splitter drag",
         [](MainWindow& w) {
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
    EXPECT_TRUE(Shown().empty());
}

TEST_F(MainWindowTest, ThePreviewPanelKeepsThePicturesProportions) {
    auto window = Start();
    window->show();
    auto* panel = Find<QWidget>(*window, "PanelImage");
    panel->setFixedWidth(366);
    Find<QToolButton>(*window, "ToolButton2")->click();
    EXPECT_EQ(panel->height(), 212);

    // With the shift, the picture grows: 2505 tenths of a millimetre wide.
    Find<QLineEdit>(*window, "SEleftright")->setText(QStringLiteral("100"));
    Find<QToolButton>(*window, "ToolButton2")->click();
    EXPECT_EQ(Find<PreviewImage>(*window, "Image1")->pictureSize(), QSize(5917, 3295));
    EXPECT_EQ(panel->height(), 3295 * 366 / 5917);
}

TEST_F(MainWindowTest, AutomaticSizingPutsTheFittedSizeIntoTheSizeField) {
    auto window = Start();
    SlipRecord slip = window->CurrentSlip();
    slip.CheckBox1 = true;
    slip.CheckBoxfont5 = true;
    slip.Ekanyu = {QStringLiteral("とても長い加入者名の株式会社サンプル商事")};
    slip.SEfont5 = QStringLiteral("99");
    window->ApplySlip(slip);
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
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/x")));

    Find<QLineEdit>(*window, "SEleftright")->setText(QStringLiteral("100"));
    Find<QToolButton>(*window, "ToolButton2")->click();

    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::Error);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("zelvora.svg")))
        << shown[0].text.toStdString();
    EXPECT_EQ(image->pictureSize(), QSize(5681, 3295));
}

TEST_F(MainWindowTest, ThePositionWindowOpensOnItsFirstPageAndKeepsEditsOnCancel) {
    auto window = Start();
    std::vector<int> pagesOnOpening;
    const auto editAndCancel = [&](QDialog& dialog) {
        auto* pages = Find<QTabWidget>(dialog, "PageControl1");
        pagesOnOpening.push_back(pages->currentIndex());
        pages->setCurrentIndex(2);
        Find<QLineEdit>(dialog, "SEkingakLeft")->setText(QStringLiteral("123"));
        Find<QPushButton>(dialog, "BitBtn2")->click();
        return dialog.result();
    };
    dialogs::testing::PushModalAction(editAndCancel);
    Find<QPushButton>(*window, "Button1")->click();
    dialogs::testing::PushModalAction(editAndCancel);
    Find<QAction>(*window, "Mprintshousai")->trigger();

    EXPECT_EQ(pagesOnOpening, (std::vector<int>{0, 0}));
    EXPECT_EQ(window->PrintPositionWindow().Positions().SEkingakLeft, QStringLiteral("123"));
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, Kind::Modal);
    EXPECT_EQ(shown[0].text, QStringLiteral("印刷位置設定"));
    EXPECT_FALSE(window->PrintPositionWindow().isVisible());
}

TEST(PositionWindowTest, FieldsHoldTheirTextsAndStayWithinBoundsWhenLeft) {
    PositionWindow window;
    EXPECT_EQ(window.Positions(), PrintPositions::Standard());

    PrintPositions odd = PrintPositions::FirstStart();
    odd.SEtokushu = QStringLiteral("abc");  // kept as it stands; the renderer reads it leniently
    odd.SEzipleft = QStringLiteral("20000");
    window.SetPositions(odd);
    EXPECT_EQ(window.Positions(), odd);

    auto* zip = window.findChild<SpinField*>(QStringLiteral("SEzipleft"));
    ASSERT_NE(zip, nullptr);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(zip, &leave);
    EXPECT_EQ(zip->text(), QStringLiteral("10000"));
    QTest::keyClick(zip, Qt::Key_Down);
    EXPECT_EQ(zip->text(), QStringLiteral("9990"));
}

}  // namespace
}  // namespace zelvora
