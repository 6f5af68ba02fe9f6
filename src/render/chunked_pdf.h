#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace zelvora {

// What Qt's PDF writer is set to for every page of a file.
struct PdfSetup {
    QString title;
    QString creator;
    int resolution = 600;
    QPageLayout layout;
};

// Writes count drawn pages, each followed by copies - 1 pages that show its content, as one PDF
// file at path through WriteFileSafely. Pages are drawn a chunk of a few hundred at a time, each
// chunk into a Qt PDF writer of its own, and joined as PdfAssembler does (pages of about the
// slip's size get its exact size, and viewers are asked for no print scaling): memory does not
// grow with the pages. At least one page is written, an empty one for no pages. draw(page,
// painter, device) draws drawn page page (from 0, in order, each once) on device; drawn(done) is
// told after each drawn page and may return false to cancel: path is then left as it was and
// false returned. Throws Error when the file cannot be written, or what draw throws.
bool WriteChunkedPdf(const QString& path, const PdfSetup& setup, qint64 count, int copies,
                     const std::function<void(qint64, QPainter&, QPagedPaintDevice&)>& draw,
                     const std::function<bool(qint64)>& drawn = {});

// For tests: the drawn pages a chunk holds at most from now on; 0 gives the usual number back.
void SetPdfChunkPagesForTests(int pages);

}  // namespace zelvora
