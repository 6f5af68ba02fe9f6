#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <cmath>
#include <memory>
#include <thread>

#include "platform/fonts.h"
#include "platform/painter_canvas.h"
#include "platform/text_measurer.h"

namespace zelvora {
namespace {

// What the painter itself measures for text in the font a canvas selects, nothing remembered.
QSize PainterMeasures(QPainter& painter, const QString& face, int pointSize, int resolution,
                      const QString& text) {
    QFont font(face.isEmpty() ? fonts::DefaultFace() : face);
    font.setPixelSize(static_cast<int>(std::lround(pointSize * resolution / 72.0)));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    painter.save();
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const QSize size(metrics.horizontalAdvance(text), metrics.height());
    painter.restore();
    return size;
}

// The devices a slip is drawn on, each with a painter.
struct Devices {
    QImage image{1, 1, QImage::Format_RGB32};
    QPicture picture;
    QBuffer pdfBytes;
    std::unique_ptr<QPdfWriter> pdf;

    Devices() {
        pdfBytes.open(QIODevice::WriteOnly);
        pdf = std::make_unique<QPdfWriter>(&pdfBytes);
        pdf->setResolution(600);
    }
};

struct Measured {
    const char* face;
    int pointSize;
    int resolution;
    QString text;
};

const Measured kMeasured[] = {
    {"OCRB", 12, 600, "0"},
    {"OCRB", 12, 1200, "0"},  // the same font at another resolution
    {"OCRB", 24, 600, "0"},
    {"IPAMincho", 10, 600, "ご確認のほどよろしくお願いいたします。"},
    {"IPAMincho", 9, 600, "ご確認のほどよろしくお願いいたします。"},
    {"", 9, 600, "Invoice No. 2024-0401"},
    {"IPAGothic", 12, 600, "山田\t太郎"},  // a tab's stop follows the device
    {"ＭＳゴシック", 12, 600, "令和6年4月1日"},
};

// Measurements a canvas on one device remembered are used on the others: they must be what each
// device's own painter measures, or a slip would print elsewhere than the check saw it.
TEST(MeasurementCache, EveryDeviceGetsWhatItsOwnPainterMeasures) {
    Devices devices;
    QPainter onImage(&devices.image);
    QPainter onPicture(&devices.picture);
    QPainter onPdf(devices.pdf.get());
    MeasurementCache cache;
    for (int round = 0; round < 2; ++round) {  // measured, then remembered
        for (QPainter* painter : {&onImage, &onPicture, &onPdf}) {
            PainterCanvas canvas(*painter, 600, cache);
            for (const Measured& m : kMeasured) {
                SCOPED_TRACE(QStringLiteral("%1 %2 pt at %3 ppi: %4")
                                 .arg(m.face)
                                 .arg(m.pointSize)
                                 .arg(m.resolution)
                                 .arg(m.text)
                                 .toStdString());
                canvas.SetFontResolution(m.resolution);
                canvas.SetFont(m.face, m.pointSize);
                EXPECT_EQ(canvas.TextExtent(m.text),
                          PainterMeasures(*painter, m.face, m.pointSize, m.resolution, m.text));
            }
        }
    }
    // The tab case tells the devices apart at all.
    const Measured& tabbed = kMeasured[6];
    EXPECT_NE(PainterMeasures(onImage, tabbed.face, tabbed.pointSize, 600, tabbed.text),
              PainterMeasures(onPdf, tabbed.face, tabbed.pointSize, 600, tabbed.text));
}

TEST(MeasurementCache, StaysBoundedAndMeasuresRightWhenFullOrTooLong) {
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    MeasurementCache cache;
    PainterCanvas canvas(painter, 600, cache);
    canvas.SetFont("IPAGothic", 10);
    const QSize zero = canvas.TextExtent("0");
    for (qsizetype i = 0; i < MeasurementCache::kCapacity + 100; ++i) {
        canvas.TextExtent(QStringLiteral("支払 %1").arg(i));
        ASSERT_LE(cache.size(), MeasurementCache::kCapacity + 1);  // the widths and one font
    }
    EXPECT_EQ(canvas.TextExtent("0"), zero);
    EXPECT_EQ(canvas.TextExtent("支払 17"),
              PainterMeasures(painter, "IPAGothic", 10, 600, "支払 17"));

    const qsizetype kept = cache.size();
    const QString longText = QStringLiteral("あ").repeated(MeasurementCache::kLongestText + 1);
    EXPECT_EQ(canvas.TextExtent(longText),
              PainterMeasures(painter, "IPAGothic", 10, 600, longText));
    EXPECT_EQ(cache.size(), kept);

    // Each thread has a cache of its own.
    const MeasurementCache* other = nullptr;
    std::thread([&] { other = &MeasurementCache::ForThisThread(); }).join();
    EXPECT_NE(other, &MeasurementCache::ForThisThread());
}

}  // namespace
}  // namespace zelvora
