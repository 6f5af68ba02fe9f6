#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <thread>

#include "platform/glyph_runs.h"
#include "platform/painter_canvas.h"
#include "support/pdf_words.h"

namespace zelvora {
namespace {

struct Case {
    const char* face;
    int pointSize;
    int resolution;
    QString text;
};

// Faces, sizes and resolutions that share texts, so that a run kept for one would be served to
// another if the key forgot any of them; texts that fall back to another face and that end in
// blanks.
const Case kCases[] = {
    {"OCRB", 12, 600, "0"},
    {"OCRB", 24, 600, "0"},
    {"OCRB", 12, 1200, "0"},
    {"IPAGothic", 12, 600, "0"},
    {"IPAMincho", 12, 600, "0"},
    {"OCRB", 12, 600, "区分 2 ご確認  "},
    {"IPAMincho", 9, 600, "区分 2 ご確認  "},
    {"", 10, 600, "Invoice No. 2024-0401"},
};

QFont QtFontOf(const Case& c, const QPaintDevice* device) {
    TextMeasurer measurer(device);
    measurer.SetFont({c.face, c.pointSize, c.resolution});
    return measurer.QtFont();
}

struct Pdf {
    QBuffer bytes;
    std::unique_ptr<QPdfWriter> writer;
    Pdf() {
        bytes.open(QIODevice::WriteOnly);
        writer = std::make_unique<QPdfWriter>(&bytes);
        writer->setResolution(600);
    }
};

// The runs kept are those the font itself shapes, whatever was asked before in another font; a
// text is shaped the second time it is asked for.
TEST(GlyphRunCache, ServesEachFontItsOwnRuns) {
    Pdf pdf;
    GlyphRunCache cache;
    for (const Case& c : kCases) {
        EXPECT_EQ(cache.RunsOf({c.face, c.pointSize, c.resolution}, QtFontOf(c, pdf.writer.get()),
                               pdf.writer.get(), c.text),
                  nullptr);
    }
    EXPECT_EQ(cache.size(), 0);
    for (int round = 0; round < 2; ++round) {  // shaped, then kept
        for (const Case& c : kCases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 pt at %3 ppi: %4")
                             .arg(c.face)
                             .arg(c.pointSize)
                             .arg(c.resolution)
                             .arg(c.text)
                             .toStdString());
            const QFont font = QtFontOf(c, pdf.writer.get());
            const QList<QGlyphRun>* kept =
                cache.RunsOf({c.face, c.pointSize, c.resolution}, font, pdf.writer.get(), c.text);
            ASSERT_NE(kept, nullptr);
            const QList<QGlyphRun> served = *kept;
            const QList<QGlyphRun> fresh = ShapeLine(font, pdf.writer.get(), c.text);
            ASSERT_EQ(served.size(), fresh.size());
            ASSERT_FALSE(served.isEmpty());
            for (qsizetype i = 0; i < served.size(); ++i) {
                EXPECT_EQ(served[i].glyphIndexes(), fresh[i].glyphIndexes());
                EXPECT_EQ(served[i].positions(), fresh[i].positions());
                EXPECT_EQ(served[i].rawFont().familyName(), fresh[i].rawFont().familyName());
                EXPECT_EQ(served[i].rawFont().pixelSize(), font.pixelSize());
            }
        }
    }
    EXPECT_EQ(cache.size(), std::size(kCases));
}

TEST(GlyphRunCache, StaysBoundedAndNeverKeepsALongText) {
    Pdf pdf;
    GlyphRunCache cache;
    const Case c{"IPAGothic", 10, 600, ""};
    const QFont font = QtFontOf(c, pdf.writer.get());
    for (qsizetype i = 0; i < GlyphRunCache::kCapacity + 10; ++i) {
        for (int time = 0; time < 2; ++time) {
            cache.RunsOf({c.face, 10, 600}, font, pdf.writer.get(),
                         QStringLiteral("支払 %1").arg(i));
        }
        ASSERT_LE(cache.size(), GlyphRunCache::kCapacity);
    }
    const QList<QGlyphRun>* digits = nullptr;
    for (int time = 0; time < 2; ++time) {
        digits = cache.RunsOf({c.face, 10, 600}, font, pdf.writer.get(), QStringLiteral("支払 7"));
    }
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->at(0).glyphIndexes(),
              ShapeLine(font, pdf.writer.get(), QStringLiteral("支払 7")).at(0).glyphIndexes());

    const qsizetype kept = cache.size();
    const QString longText = QStringLiteral("あ").repeated(GlyphRunCache::kLongestText + 1);
    for (int time = 0; time < 3; ++time) {
        EXPECT_EQ(cache.RunsOf({c.face, 10, 600}, font, pdf.writer.get(), longText), nullptr);
    }
    EXPECT_EQ(cache.size(), kept);

    const GlyphRunCache* other = nullptr;
    std::thread([&] { other = &GlyphRunCache::ForThisThread(); }).join();
    EXPECT_NE(other, &GlyphRunCache::ForThisThread());
}

// A PDF drawn through a canvas, with glyphs shaped once, reads back the words a painter's own
// drawText puts at the same places.
TEST(GlyphRunCache, APdfCanvasDrawsTheWordsDrawTextDraws) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: cannot read the PDF back";
    }
    QTemporaryDir dir;
    const auto draw = [&](const QString& name, bool throughCanvas) {
        const QString path = dir.filePath(name);
        QPdfWriter writer(path);
        writer.setResolution(600);
        QPainter painter(&writer);
        PainterCanvas canvas(painter, 600);
        int y = 100;
        for (int round = 0; round < 3; ++round) {  // drawn as text, shaped, kept
            for (const Case& c : kCases) {
                canvas.SetFontResolution(c.resolution);
                canvas.SetFont(c.face, c.pointSize);
                if (throughCanvas) {
                    canvas.TextOut(100, y, c.text);
                } else {
                    painter.setFont(QtFontOf(c, &writer));
                    painter.drawText(QPoint(100, y + painter.fontMetrics().ascent()), c.text);
                }
                y += 250;
            }
        }
        painter.end();
        return WordsOf(path);
    };
    const QList<QList<Word>> drawn = draw(QStringLiteral("canvas.pdf"), true);
    const QList<QList<Word>> expected = draw(QStringLiteral("drawtext.pdf"), false);
    ASSERT_EQ(drawn.size(), 1);
    ASSERT_EQ(expected.size(), 1);
    EXPECT_FALSE(expected[0].isEmpty());
    EXPECT_EQ(Described(drawn[0]), Described(expected[0]));
}

}  // namespace
}  // namespace zelvora
