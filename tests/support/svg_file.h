#pragma once

// What a test reads back from an SVG file: its view box, and the picture drawn from it. Qt SVG
// draws it where the build has Qt SVG; the Windows build has only the view box, read from the
// file's own text.
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>

#if ZELVORA_HAVE_QT_SVG
#include <QPainter>
#include <QSvgRenderer>
#else
#include <QFile>
#include <QXmlStreamReader>
#endif

namespace zelvora {

// The view box of a valid SVG file; nothing when the file is no SVG.
inline std::optional<QRect> SvgViewBox(const QString& path) {
#if ZELVORA_HAVE_QT_SVG
    QSvgRenderer svg(path);
    if (!svg.isValid()) {
        return std::nullopt;
    }
    return svg.viewBox();
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QXmlStreamReader xml(&file);
    std::optional<QRect> box;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && !box) {
            if (xml.name() != QLatin1String("svg")) {
                return std::nullopt;
            }
            const QStringList numbers =
                xml.attributes().value(QLatin1String("viewBox")).toString().split(QLatin1Char(' '));
            if (numbers.size() != 4) {
                return std::nullopt;
            }
            box = QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(),
                        numbers[3].toInt());
        }
    }
    if (xml.hasError()) {
        return std::nullopt;
    }
    return box;
#endif
}

// The file drawn into an image of size; nothing where the build cannot draw SVG.
inline std::optional<QImage> SvgPicture(const QString& path, QSize size) {
#if ZELVORA_HAVE_QT_SVG
    QSvgRenderer svg(path);
    if (!svg.isValid()) {
        return std::nullopt;
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    return image;
#else
    (void)path;
    (void)size;
    return std::nullopt;
#endif
}

}  // namespace zelvora
