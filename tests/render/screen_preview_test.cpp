/*
 * Checks the on-screen preview from recording to file. RecordScreenPreview turns a slip, its print
 * positions and a printer's geometry into a picture with a size in device pixels;
 * WriteScreenPreview saves that as an SVG at the given resolution. PreviewFileWriter does the same
 * saving in the background: Post hands over a picture, WriteNow saves one before returning, and
 * TakeFailure tells of a posted write that failed. The tests look at single pixels of the picture,
 * or read the written file back, and use an empty slip where the outline alone should show.
 */
#include "render/screen_preview.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include "platform/error.h"
#include "render/preview_file_writer.h"
#include "support/ink.h"
#include "support/svg_file.h"

namespace zelvora {
namespace {

PrinterMetrics Printer(int dpi, int physX = 0, int physY = 0) {
    PrinterMetrics metrics;
    metrics.dpiX = metrics.dpiY = dpi;
    metrics.physX = physX;
    metrics.physY = physY;
    return metrics;
}

// An empty slip: nothing to print, no stub.
SlipRecord EmptySlip() {
    SlipRecord slip;
    slip.SEkingaku.clear();
    slip.ComboBox11 = slip.ComboBox12 = 0;
    return slip;
}

// The colour of one device pixel of the picture.
QColor PixelAt(const QPicture& picture, QPoint device) {
    // Draws just the surroundings of the pixel instead of a picture thousands of pixels wide. The
    // shift puts the wanted pixel in the middle: for device (137, 271) it is (-127, -261), so 137
    // lands on 10 and 271 on 10.
    QImage image(21, 21, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(10 - device.x(), 10 - device.y());
    painter.drawPicture(0, 0, picture);
    painter.end();
    return image.pixelColor(10, 10);
}

TEST(PreviewPanelHeightTest, KeepsThePicturesProportionsRoundingDown) {
    struct Case {
        QSize picture;
        int width;
        int height;
    };
    // The height is width * picture height / picture width, cut to a whole number: 366 * 3295 /
    // 5917 = 203.8 gives 203. A picture of no width gives 0 rather than a division by zero.
    const Case cases[] = {
        {{5681, 3295}, 366, 212}, {{5917, 3295}, 366, 203}, {{1000, 1000}, 250, 250},
        {{3, 2}, 2, 1},           {{0, 3295}, 366, 0},      {{5681, 3295}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(PreviewPanelHeight(c.picture, c.width), c.height);
    }
}

TEST(ScreenPreviewTest, ThePictureSpansTheSlipInDevicePixels) {
    struct Case {
        PrinterMetrics printer;
        int leftRight, topBottom;
        QSize size;
        QPoint outlineCorner;  // device pixel of the upper frame's top-left corner (58, 115)
    };
    // The picture starts at the printable area's corner and ends at the slip's shifted edge. A
    // shift of 100 (10 mm) is 236 pixels at 600 per inch: the width grows from 5681 to 5917 and
    // the corner moves from 137 to 373. Unprintable margins of 100 and 80 are taken off both: 5681
    // - 100 = 5581, 137 - 100 = 37. At 1200 per inch, -50 is 236 pixels up: 6591 - 236 is about
    // 6354.
    const Case cases[] = {
        {Printer(600), 0, 0, {5681, 3295}, {137, 271}},
        {Printer(600), 100, 0, {5917, 3295}, {373, 271}},
        {Printer(600, 100, 80), 0, 0, {5581, 3215}, {37, 191}},
        {Printer(1200), 0, -50, {11362, 6354}, {274, 307}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width());
        const PrintGeometry geometry(c.printer, c.leftRight, c.topBottom);
        const ScreenPreview preview =
            RecordScreenPreview(EmptySlip(), PrintPositions::Standard(), geometry);
        EXPECT_EQ(preview.size, c.size);
        EXPECT_FALSE(preview.fittedSize.has_value());
        EXPECT_EQ(PixelAt(preview.picture, c.outlineCorner), QColor(Qt::red));
        // Nothing is drawn in the empty slip's amount boxes.
        EXPECT_EQ(PixelAt(preview.picture, c.outlineCorner + QPoint(1000, 100)), QColor(Qt::white));
    }
}

TEST(ScreenPreviewTest, DataAreDrawnOverTheOutline) {
    SlipRecord slip = EmptySlip();
    slip.CheckBox2 = true;
    slip.SEkingaku = QStringLiteral("8888888888");
    const PrintGeometry geometry(Printer(600), 0, 0);
    const ScreenPreview preview = RecordScreenPreview(slip, PrintPositions::Standard(), geometry);
    // Render the upper frame's amount boxes and look for dark (not red, not white) pixels.
    QImage image(preview.size / 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.25, 0.25);
    painter.drawPicture(0, 0, preview.picture);
    painter.end();
    int dark = 0;
    // The bounds are device pixels divided by 4, as the image is drawn at a quarter of the size.
    for (int y = 271 / 4; y < 531 / 4; ++y) {
        for (int x = 2057 / 4; x < 3257 / 4; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The outline's red keeps a full red channel even where scaling blends it with white,
            // so it fails the first test; dark ink passes both.
            dark += c.red() < 128 && c.green() < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20);
}

TEST(ScreenPreviewTest, OffsetsThatLeaveNoPictureAreAnError) {
    // -2405 moves the slip left by its whole width of 240.5 mm, which leaves a picture of no
    // width.
    const PrintGeometry geometry(Printer(600), -2405, 0);
    EXPECT_THROW(RecordScreenPreview(EmptySlip(), PrintPositions::Standard(), geometry), Error);
}

TEST(ScreenPreviewTest, TheFileIsAnSvgOfTheSlipsSizeAndIsReplacedWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = ScreenPreviewPath(dir.filePath(QStringLiteral("zelvora.ini")));
    EXPECT_EQ(path, dir.filePath(QStringLiteral("zelvora.svg")));

    // The wider picture goes first, 5917 pixels against 5681, to the same path. Anything left of
    // it after the second write would show in the checks on the final text.
    for (const int leftRight : {100, 0}) {
        const PrintGeometry geometry(Printer(600), leftRight, 0);
        const ScreenPreview preview =
            RecordScreenPreview(EmptySlip(), PrintPositions::Standard(), geometry);
        WriteScreenPreview(preview, 600, path);
        EXPECT_EQ(SvgViewBox(path), QRect(QPoint(0, 0), preview.size));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_EQ(text.count("<svg"), 1);
    EXPECT_TRUE(text.contains("viewBox=\"0 0 5681 3295\""));
}

TEST(ScreenPreviewTest, TheFileDrawsTheOutlineWhereThePictureHasIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zelvora.svg"));
    // At 1200 pixels per inch a picture replayed without care lands 12.5 times too far out.
    const PrintGeometry geometry(Printer(1200), 0, 0);
    const ScreenPreview preview =
        RecordScreenPreview(EmptySlip(), PrintPositions::Standard(), geometry);
    WriteScreenPreview(preview, 1200, path);

    ASSERT_TRUE(SvgViewBox(path)) << "the file is no SVG";
    // The drawing can be checked only where Qt SVG is present; the view box above is checked in
    // either case.
    const std::optional<QImage> image = SvgPicture(path, preview.size / 10);
    if (!image) {
        GTEST_SKIP() << "this build has no Qt SVG to draw the file back";
    }
    const QRect ink = InkBounds(*image);
    ASSERT_TRUE(ink.isValid()) << "the outline is missing from the file";
    // The upper frame's top-left corner (58, 115) in 0.1 mm, a tenth of the device pixels.
    EXPECT_NEAR(ink.left(), geometry.ToDeviceX(58) / 10, 2);
    // The frame's right edge is checked as well as its left, so a wrong scale shows and not just a
    // wrong position: 2348 is device pixel 11092, about 1109 in the image.
    EXPECT_NEAR(ink.right(), geometry.ToDeviceX(2348) / 10, 2);
}

TEST(ScreenPreviewTest, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A plain file where the folder should be: cannot be written, also not by root.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath(QStringLiteral("blocker/zelvora.svg"));
    const PrintGeometry geometry(Printer(600), 0, 0);
    const ScreenPreview preview =
        RecordScreenPreview(EmptySlip(), PrintPositions::Standard(), geometry);
    // Caught by hand rather than with EXPECT_THROW, because the message has to name the file.
    try {
        WriteScreenPreview(preview, 600, path);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("zelvora.svg")))
            << error.message().toStdString();
    }
}

// The file written meanwhile is the last picture asked for, also when the window goes at once;
// one written now is never overtaken by an older one; a write that fails is told once.
TEST(ScreenPreviewTest, TheFileWrittenMeanwhileIsTheLastPictureAskedFor) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvora.svg"));
    // The shift changes the picture's width, so pictures for different shifts give different files
    // and the bytes tell which one was written last.
    const auto pictureAt = [](int leftRight) {
        return RecordScreenPreview(EmptySlip(), PrintPositions::Standard(),
                                   PrintGeometry(Printer(600), leftRight, 0));
    };
    // Written directly, without the background writer, to a file of its own: the bytes to compare
    // with.
    const auto svgOf = [&](int leftRight) {
        const QString expected = dir.filePath(QStringLiteral("expected.svg"));
        WriteScreenPreview(pictureAt(leftRight), 600, expected);
        QFile file(expected);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const auto written = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        // The block ends the writer's life straight after the last Post. Its destructor has to see
        // that picture 40 is on disk before the file is read; the earlier ones may be skipped.
        PreviewFileWriter writer;
        for (const int leftRight : {10, 20, 30, 40}) {
            writer.Post(pictureAt(leftRight), 600, path);
        }
    }
    EXPECT_EQ(written(), svgOf(40));
    {
        // The file is read after the writer is gone, so a late write of the older picture 50 would
        // be noticed.
        PreviewFileWriter writer;
        writer.Post(pictureAt(50), 600, path);
        writer.WriteNow(pictureAt(60), 600, path);
    }
    EXPECT_EQ(written(), svgOf(60));

    // A folder in the file's place: the file cannot be replaced, also not by root.
    ASSERT_TRUE(QFile::remove(path));
    // The file had to be removed first, since a folder cannot be made under a name in use. The
    // inner folder keeps the outer one from being empty.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/x")));
    PreviewFileWriter writer;
    EXPECT_THROW(writer.WriteNow(pictureAt(0), 600, path), Error);
    writer.Post(pictureAt(0), 600, path);
    QString failure;
    QElapsedTimer waited;
    waited.start();
    // A posted write fails in the background, so its message is asked for until it arrives. After
    // 30 seconds the loop gives up, and the empty text fails the check below instead of hanging
    // the test.
    while (failure.isEmpty() && waited.elapsed() < 30000) {
        QThread::msleep(5);
        failure = writer.TakeFailure();
    }
    EXPECT_TRUE(failure.contains(QStringLiteral("zelvora.svg"))) << failure.toStdString();
    // Taking the message clears it, so the same failure is not told twice.
    EXPECT_TRUE(writer.TakeFailure().isEmpty());
}

}  // namespace
}  // namespace zelvora
