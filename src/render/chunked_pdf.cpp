#include "render/chunked_pdf.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "platform/error.h"
#include "platform/safe_write.h"
#include "render/pdf_assembler.h"

namespace zelvora {

namespace {

// Enough pages that a chunk's fonts, embedded once each, cost little beside its pages; few
// enough that a chunk stays a few megabytes in memory.
constexpr int kChunkPages = 2000;
// A chunk whose pages are large (pictures) ends early.
constexpr qint64 kChunkBytes = 8 << 20;

int chunkPages = kChunkPages;

// Draws pages from first into chunk with one writer; returns the page after the last drawn, or
// -1 when drawn cancelled.
qint64 DrawChunk(QBuffer& chunk, const QString& path, const PdfSetup& setup, qint64 first,
                 qint64 count,
                 const std::function<void(qint64, QPainter&, QPagedPaintDevice&)>& draw,
                 const std::function<bool(qint64)>& drawn) {
    QPdfWriter writer(&chunk);
    writer.setResolution(setup.resolution);
    writer.setPageLayout(setup.layout);
    writer.setTitle(setup.title);
    writer.setCreator(setup.creator);
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw WriteError(path);
    }
    qint64 page = first;
    try {
        while (page < count && page - first < chunkPages &&
               (page == first || chunk.size() < kChunkBytes)) {
            if (page > first && !writer.newPage()) {
                throw WriteError(path);
            }
            draw(page, painter, writer);
            ++page;
            if (drawn && !drawn(page)) {
                painter.end();
                return -1;
            }
        }
    } catch (...) {
        painter.end();
        throw;
    }
    if (!painter.end()) {
        throw WriteError(path);
    }
    return page;
}

}  // namespace

bool WriteChunkedPdf(const QString& path, const PdfSetup& setup, qint64 count, int copies,
                     const std::function<void(qint64, QPainter&, QPagedPaintDevice&)>& draw,
                     const std::function<bool(qint64)>& drawn) {
    RequireWritableFilePath(path);  // before any page is drawn
    return WriteFileSafely(path, [&](QIODevice& output) {
        PdfAssembler assembler(output, path, SlipPagePoints());
        // The chunk is drawn in memory: a file of the program's own, never the user's.
        QByteArray bytes;
        QBuffer chunk(&bytes);
        qint64 page = 0;
        do {
            bytes.resize(0);
            if (!chunk.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                throw WriteError(path);
            }
            page = DrawChunk(chunk, path, setup, page, count, draw, drawn);
            chunk.close();
            if (page < 0) {
                return false;
            }
            assembler.Append(bytes, copies);
        } while (page < count);
        assembler.Finish();
        return true;
    });
}

void SetPdfChunkPagesForTests(int pages) {
    chunkPages = pages > 0 ? pages : kChunkPages;
}

}  // namespace zelvora
