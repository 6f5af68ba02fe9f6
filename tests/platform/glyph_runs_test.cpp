#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <thread>

#include "platform/glyph_runs.h"
#include "platform/painter_canvas.h"
#include "support/ink.h"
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
    {"IPAGothic", 10, 600, "שלום 支払 12 abc"},  // starts right to left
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

// How a page's texts are drawn.
enum class Drawn { ByPainter, ByCanvas, ByCanvasHoldingTexts };

// A PDF drawn through a canvas, with glyphs shaped once and texts held to be drawn together,
// reads back the words a painter's own drawText puts at the same places.
TEST(GlyphRunCache, APdfCanvasDrawsTheWordsDrawTextDraws) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: cannot read the PDF back";
    }
    QTemporaryDir dir;
    const QRect box(2000, 100, 3000, 120);  // one line high, beside the texts
    const QString boxed = QStringLiteral("箱の中 inside\nbelow the box");
    const auto draw = [&](Drawn how) {
        const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(static_cast<int>(how)));
        QPdfWriter writer(path);
        writer.setResolution(600);
        QPainter painter(&writer);
        GlyphRunCache::ForThisThread().Clear();
        PainterCanvas canvas(painter, 600);
        if (how == Drawn::ByCanvasHoldingTexts) {
            canvas.HoldTexts();
        }
        int y = 100;
        for (int round = 0; round < 3; ++round) {  // drawn as text, shaped, kept
            for (const Case& c : kCases) {
                canvas.SetFontResolution(c.resolution);
                canvas.SetFont(c.face, c.pointSize);
                if (how == Drawn::ByPainter) {
                    painter.setFont(QtFontOf(c, &writer));
                    painter.drawText(QPoint(100, y + painter.fontMetrics().ascent()), c.text);
                } else {
                    canvas.TextOut(100, y, c.text);
                }
                y += 250;
            }
            canvas.SetFont("IPAGothic", 10);
            if (how == Drawn::ByPainter) {
                painter.save();
                painter.setClipRect(box);
                painter.setFont(QtFontOf({"IPAGothic", 10, 600, ""}, &writer));
                painter.drawText(QPoint(box.left(), box.top() + painter.fontMetrics().ascent()),
                                 boxed.section(QLatin1Char('\n'), 0, 0));
                painter.restore();
            } else {
                canvas.DrawTextInRect(box, boxed, TextLayout::Flowing);
            }
        }
        canvas.DrawHeldTexts();
        painter.end();
        // With the painter's own direction left to the texts, as every job leaves it, the
        // texts that came again were drawn from their glyphs.
        if (how != Drawn::ByPainter) {
            EXPECT_GT(GlyphRunCache::ForThisThread().size(), 0);
        }
        return WordsOf(path);
    };
    const QList<QList<Word>> expected = draw(Drawn::ByPainter);
    ASSERT_EQ(expected.size(), 1);
    EXPECT_FALSE(expected[0].isEmpty());
    for (const Drawn how : {Drawn::ByCanvas, Drawn::ByCanvasHoldingTexts}) {
        SCOPED_TRACE(static_cast<int>(how));
        const QList<QList<Word>> drawn = draw(how);
        ASSERT_EQ(drawn.size(), 1);
        EXPECT_EQ(Described(drawn[0]).toStdString(), Described(expected[0]).toStdString());
    }
}

// A text held is drawn before the clip that follows it, and a text asked for after it is clipped.
TEST(GlyphRunCache, AHeldTextIsDrawnBeforeTheClipThatFollowsIt) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: cannot see the PDF";
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("clip.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        QPainter painter(&writer);
        PainterCanvas canvas(painter, 600);
        canvas.SetFont("OCRB", 24);
        for (int time = 0; time < 2; ++time) {
            canvas.TextOut(-1000, -1000, QStringLiteral("0"));  // shaped and kept, off the page
        }
        canvas.HoldTexts();
        canvas.TextOut(600, 600, QStringLiteral("0"));
        canvas.SetClipRect(QRect(0, 0, 300, 300));
        canvas.TextOut(600, 1800, QStringLiteral("0"));
        canvas.DrawHeldTexts();
    }
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("clip"))});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QImage page(dir.filePath(QStringLiteral("clip.png")));
    ASSERT_FALSE(page.isNull());
    // At 60 ppi a tenth of the printer's pixels: the first 0 from (60, 60), the second from (60,
    // 180).
    EXPECT_FALSE(InkBounds(page.copy(50, 50, 40, 60)).isEmpty());
    EXPECT_TRUE(InkBounds(page.copy(50, 170, 40, 60)).isEmpty());
}

}  // namespace
}  // namespace zelvora
