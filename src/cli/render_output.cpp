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

void WritePng(const SlipPages& pages, const QString& output, QIODevice& file) {
    QImage image(PagePixels(FormWidth, pages.dpi), PagePixels(FormHeight, pages.dpi),
                 QImage::Format_RGB32);
    if (image.isNull()) {
        throw Error(
            QStringLiteral("%1 の画像を作るためのメモリが足りません（--dpi を小さくしてください）")
                .arg(QDir::toNativeSeparators(output)));
    }
    const int dotsPerMetre = static_cast<int>(std::lround(pages.dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        pages.draw(0, painter);
    }
    if (!image.save(&file, "PNG")) {
        throw WriteError(output);
    }
}

void WriteSvg(const SlipPages& pages, const QString& output, QIODevice& file) {
    const QSize size(PagePixels(FormWidth, pages.dpi), PagePixels(FormHeight, pages.dpi));
    SvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(pages.dpi);
    generator.setTitle(pages.title);
    QPainter painter;
    if (!painter.begin(&generator)) {
        throw WriteError(output);
    }
    pages.draw(0, painter);
    painter.end();
}

}  // namespace

std::optional<OutputFormat> FormatOf(const QString& path) {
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
        return true;
    });
}

}  // namespace zelvora::cli
