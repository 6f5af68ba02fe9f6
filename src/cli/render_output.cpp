/*
 * Writes slip pages to a PDF, PNG or SVG file. PDF goes to its own writer with the path, while PNG
 * and SVG draw the first page into the device that WriteFileSafely supplies, and report failure by
 * throwing out of its callback. WritePng and MaxPngDpi compute the page's pixels the same way, so
 * the dpi suggested when an image is too large is one that will be accepted.
 */
#include "cli/render_output.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "platform/error.h"
#include "platform/safe_write.h"
#include "platform/svg_output.h"
#include "render/print_geometry.h"

namespace zelvora::cli {

namespace {

// The reason a write to file failed, as the safe write found it.
QString ReasonOf(const QIODevice& file) {
    // "Unknown error" is what QIODevice returns when no error was set; it is dropped because it
    // gives the user no reason.
    return file.errorString() == QLatin1String("Unknown error") ? QString() : file.errorString();
}

void WritePng(const SlipPages& pages, const QString& output, QIODevice& file) {
    // Held in 64 bits so that multiplying the two sides cannot overflow an int at a high dpi.
    const qint64 width = PagePixels(FormWidth, pages.dpi);
    const qint64 height = PagePixels(FormHeight, pages.dpi);
    if (width * height > kMaxPngPixels) {
        // Pixel counts are shown in units of 万 (10,000): the limit of 80,000,000 reads as 8000.
        throw Error(QStringLiteral("%1 の画像は %2 万画素までです（%3 dpi では %4 万画素）。"
                                   "--dpi を %5 以下にしてください")
                        .arg(QDir::toNativeSeparators(output))
                        .arg(kMaxPngPixels / 10000)
                        .arg(pages.dpi)
                        .arg(width * height / 10000)
                        .arg(MaxPngDpi()));
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    // QImage reports a failed allocation by being null, not by throwing.
    if (image.isNull()) {
        throw Error(
            QStringLiteral("%1 の画像を作るためのメモリが足りません（--dpi を小さくしてください）")
                .arg(QDir::toNativeSeparators(output)));
    }
    // An inch is 0.0254 m, so 600 dpi becomes 23622 dots per metre. Stored in the PNG, it lets a
    // viewer work out the page's printed size.
    const int dotsPerMetre = static_cast<int>(std::lround(pages.dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new QImage's pixels are uninitialised, so the paper has to be painted white first.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&image);
        pages.draw(0, painter);
    }
    if (!image.save(&file, "PNG")) {
        throw WriteError(output, ReasonOf(file));
    }
}

void WriteSvg(const SlipPages& pages, const QString& output, QIODevice& file) {
    const QSize size(PagePixels(FormWidth, pages.dpi), PagePixels(FormHeight, pages.dpi));
    SvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(size);
    // Matches the size in pixels, so one drawing unit is one dot at pages.dpi, as in the PNG.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(pages.dpi);
    generator.setTitle(pages.title);
    QPainter painter;
    if (!painter.begin(&generator)) {
        throw WriteError(output, ReasonOf(file));
    }
    pages.draw(0, painter);
    painter.end();
}

}  // namespace

int MaxPngDpi() {
    int dpi = 1;
    // Tests the next dpi before stepping to it, so the result is the last one that fits. Widening
    // the first factor keeps the product in 64 bits.
    while (qint64{PagePixels(FormWidth, dpi + 1)} * PagePixels(FormHeight, dpi + 1) <=
           kMaxPngPixels) {
        ++dpi;
    }
    return dpi;
}

std::optional<OutputFormat> FormatOf(const QString& path) {
    // Takes what follows the last dot: "slip.v2.PNG" gives "png". A name without an extension
    // gives an empty suffix and ends in nullopt.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) {
        return OutputFormat::Pdf;
    }
    if (suffix == QLatin1String("png")) {
        return OutputFormat::Png;
    }
    if (suffix == QLatin1String("svg")) {
        return OutputFormat::Svg;
    }
    return std::nullopt;
}

void RenderToFile(const SlipPages& pages, const QString& output, OutputFormat format) {
    if (format == OutputFormat::Pdf) {
        WriteSlipPdf(pages, output);
        return;
    }
    WriteFileSafely(output, [&](QIODevice& file) {
        if (format == OutputFormat::Png) {
            WritePng(pages, output, file);
        } else {
            WriteSvg(pages, output, file);
        }
        // Reached only if the writer did not throw, so it reports success.
        return true;
    });
}

}  // namespace zelvora::cli
