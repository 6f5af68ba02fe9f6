#pragma once

#include <QIODevice>
#include <QSizeF>
#include <QString>
#include <functional>

namespace zelvora {

// The slip's exact size in points (240.5 × 139.5 mm); Qt's PDF writer rounds page sizes to whole
// points.
QSizeF SlipPagePoints();

// Copies the PDF file that Qt's PDF writer wrote at source to output so that viewers print it at
// actual size: the catalog asks for no print scaling ("/ViewerPreferences << /PrintScaling /None
// >>") and every page whose size is within a point of pagePoints gets exactly pagePoints (an
// empty pagePoints leaves the pages as they are). The objects are copied by the file's cross-
// reference table and a new table is written. Throws Error when source is no such PDF file.
void WriteActualSizePdf(const QString& source, QIODevice& output, QSizeF pagePoints);

// Writes the PDF file at path as WriteFileSafely does, produce drawing it with Qt's PDF writer
// onto the device it is given (a temporary file), which is then copied as WriteActualSizePdf
// does with pages of the slip's size. Returns what produce returned; nothing is written when
// it returns false or throws. With repeat above 1, each page is followed by repeat - 1 pages that
// show the same content (see RepeatedPagesUpdate): copies drawn once.
bool WriteActualSizePdfSafely(const QString& path, const std::function<bool(QIODevice&)>& produce,
                              int repeat = 1);

}  // namespace zelvora
