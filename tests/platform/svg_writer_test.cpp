// The SVG writer of the builds without Qt SVG: a reader finds the slip's size, its lines where
// they were drawn (with the painter's transform), its text in the face it was drawn in, and
// nothing of a file it could not finish.
#include "platform/svg_writer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include "support/file_bytes.h"
#include "support/ink.h"
#include "support/svg_file.h"

namespace zelvora {
namespace {

void Draw(QIODevice& device, QSize size, int dpi, const std::function<void(QPainter&)>& draw) {
    SvgWriter writer;
    writer.setOutputDevice(&device);
    writer.setSize(size);
    writer.setViewBox(QRect(QPoint(0, 0), size));
    writer.setResolution(dpi);
    writer.setTitle(QStringLiteral("Zelvora"));
    writer.setDescription(QStringLiteral("払出書 & <プレビュー>"));
    QPainter painter;
    EXPECT_TRUE(painter.begin(&writer));
    draw(painter);
    EXPECT_TRUE(painter.end());
}

TEST(SvgWriterTest, LinesLandWhereTheyWereDrawnAndTheSizeIsThePages) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 600 pixels per inch: 1200 x 600 pixels are 50.8 x 25.4 mm.
    Draw(file, QSize(1200, 600), 600, [](QPainter& painter) {
        painter.setPen(QPen(Qt::black, 20));  // 2 pixels wide when drawn back at a tenth
        painter.drawRect(100, 50, 400, 200);
        painter.translate(600, 300);
        painter.drawLine(0, 0, 500, 0);  // from (600, 300) to (1100, 300)
    });
    file.close();

    const QByteArray text = Bytes(path);
    EXPECT_TRUE(text.contains("width=\"50.8mm\" height=\"25.4mm\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("払出書 &amp; &lt;プレビュー&gt;"));
    EXPECT_EQ(SvgViewBox(path), QRect(0, 0, 1200, 600));
    const std::optional<QImage> image = SvgPicture(path, QSize(120, 60));
    if (!image) {
        GTEST_SKIP() << "this build has no Qt SVG to draw the file back";
    }
    const QRect ink = InkBounds(*image);
    EXPECT_NEAR(ink.left(), 10, 1);
    EXPECT_NEAR(ink.top(), 5, 1);
    EXPECT_NEAR(ink.right(), 110, 1);
    EXPECT_NEAR(ink.bottom(), 30, 1);
}

TEST(SvgWriterTest, TextKeepsItsFaceSizeAndCharacters) {
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    Draw(buffer, QSize(1200, 600), 600, [](QPainter& painter) {
        QFont font(QStringLiteral("IPAGothic"));
        font.setPixelSize(50);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(100, 200), QStringLiteral("山田 & 子 <株>"));
    });
    const QByteArray svg = buffer.data();
    EXPECT_TRUE(svg.contains("font-family=\"IPAGothic\"")) << svg.toStdString();
    EXPECT_TRUE(svg.contains("font-size=\"50\""));
    EXPECT_TRUE(svg.contains("x=\"100\" y=\"200\""));
    EXPECT_TRUE(svg.contains(QStringLiteral("山田 &amp; 子 &lt;株&gt;</text>").toUtf8()));
}

TEST(SvgWriterTest, AWriterWithoutAFileCannotBegin) {
    SvgWriter writer;
    writer.setSize(QSize(10, 10));
    QPainter painter;
    EXPECT_FALSE(painter.begin(&writer));
}

}  // namespace
}  // namespace zelvora
