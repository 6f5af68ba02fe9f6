#include "cli/render_output.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>

#include "platform/error.h"

namespace zelvora::cli {

namespace {

void DrawPage(const RenderJob& job, QPainter& painter) {
    DrawSlipPage(job, job.slip, painter);
}

void Commit(QSaveFile& file) {
    if (!file.commit()) {
        throw WriteError(file.fileName(), file.errorString());
    }
}

void WritePng(const RenderJob& job, QSaveFile& file) {
    QImage image(PagePixels(FormWidth, job.dpi), PagePixels(FormHeight, job.dpi),
                 QImage::Format_RGB32);
    if (image.isNull()) {
        throw Error(
            QStringLiteral("%1 の画像を作るためのメモリが足りません（--dpi を小さくしてください）")
                .arg(QDir::toNativeSeparators(file.fileName())));
    }
    const int dotsPerMetre = static_cast<int>(std::lround(job.dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        DrawPage(job, painter);
    }
    if (!image.save(&file, "PNG")) {
        throw WriteError(file.fileName());
    }
}

void WriteSvg(const RenderJob& job, QSaveFile& file) {
    const QSize size(PagePixels(FormWidth, job.dpi), PagePixels(FormHeight, job.dpi));
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(job.dpi);
    generator.setTitle(job.title);
    QPainter painter;
    if (!painter.begin(&generator)) {
        throw WriteError(file.fileName());
    }
    DrawPage(job, painter);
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

void RenderToFile(const RenderJob& job, const QString& output, OutputFormat format) {
    PrepareFolderFor(output);
    if (format == OutputFormat::Pdf) {
        WriteSlipPdf(job, output);
        return;
    }
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly)) {
        throw WriteError(output, file.errorString());
    }
    switch (format) {
        case OutputFormat::Pdf:
            break;
        case OutputFormat::Png:
            WritePng(job, file);
            break;
        case OutputFormat::Svg:
            WriteSvg(job, file);
            break;
    }
    Commit(file);
}

}  // namespace zelvora::cli
