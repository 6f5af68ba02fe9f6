#include "cli/render_output.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>

#include "calibration/calibration_sheet.h"
#include "platform/error.h"
#include "platform/painter_canvas.h"
#include "platform/picture_replay.h"
#include "render/blank_form.h"
#include "render/print_geometry.h"
#include "render/slip_renderer.h"

namespace zelvora::cli {

namespace {

// The output is a device of its own at the requested resolution: no physical margins.
PrintGeometry GeometryOf(const RenderJob& job) {
    PrinterMetrics metrics;
    metrics.dpiX = job.dpi;
    metrics.dpiY = job.dpi;
    metrics.pageWidth = PagePixels(FormWidth, job.dpi);
    metrics.pageHeight = PagePixels(FormHeight, job.dpi);
    metrics.physicalWidth = metrics.pageWidth;
    metrics.physicalHeight = metrics.pageHeight;
    return PrintGeometry(metrics, IntegerOr(job.slip.SEleftright, 0),
                         IntegerOr(job.slip.SEtopbottom, 0), job.scale);
}

void DrawPage(const RenderJob& job, QPainter& painter) {
    const PrintGeometry geometry = GeometryOf(job);
    if (job.alignmentSheet) {
        PainterCanvas canvas(painter, job.dpi);
        DrawCalibrationSheet(geometry, canvas, QString());
        return;
    }
    if (job.outline) {
        // The outline's pen, brush and clipping must not carry over to the data.
        painter.save();
        PainterCanvas outline(painter, job.dpi);
        DrawBlankForm(geometry, outline);
        painter.restore();
    }
    PainterCanvas canvas(painter, job.dpi);
    DrawSlipData(job.slip, job.positions, geometry, canvas);
}

void Commit(QSaveFile& file) {
    if (!file.commit()) {
        throw WriteError(file.fileName(), file.errorString());
    }
}

void WritePdf(const RenderJob& job, QSaveFile& file) {
    // One recorded page replayed for every copy: the slip is laid out once, and memory does
    // not grow with the number of copies.
    QPicture page;
    {
        QPainter recorder(&page);
        DrawPage(job, recorder);
    }

    QPdfWriter writer(&file);
    writer.setResolution(job.dpi);
    writer.setTitle(job.title);
    writer.setCreator(QStringLiteral("Zelvora"));
    writer.setPageSize(QPageSize(QSizeF(FormWidth / 10.0, FormHeight / 10.0), QPageSize::Millimeter,
                                 QString(), QPageSize::ExactMatch));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw WriteError(file.fileName());
    }
    for (int copy = 0; copy < job.copies; ++copy) {
        if (copy > 0 && !writer.newPage()) {
            throw WriteError(file.fileName());
        }
        ReplayPicture(painter, page);
    }
    if (!painter.end()) {
        throw WriteError(file.fileName());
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

int PagePixels(int tenthsOfMillimetre, int dpi) {
    return static_cast<int>(std::lround(tenthsOfMillimetre * static_cast<double>(dpi) / 254.0));
}

void RenderToFile(const RenderJob& job, const QString& output, OutputFormat format) {
    PrepareFolderFor(output);
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly)) {
        throw WriteError(output, file.errorString());
    }
    switch (format) {
        case OutputFormat::Pdf:
            WritePdf(job, file);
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
