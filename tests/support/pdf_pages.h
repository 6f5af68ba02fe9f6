#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace zelvora {

// The number of pages of a PDF file written by Qt (0 when there is no file).
inline int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    static const QRegularExpression kPage(QStringLiteral("/Type\\s*/Page[^s]"));
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(kPage));
}

}  // namespace zelvora
