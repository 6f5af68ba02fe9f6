#include "render/slip_pdf.h"

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <cmath>

#include "platform/error.h"
#include "platform/heap_guard.h"
#include "platform/painter_canvas.h"
#include "platform/safe_write.h"
#include "render/blank_form.h"
#include "render/pdf_copies.h"
#include "render/print_job.h"

namespace zelvora {

int PagePixels(int tenthsOfMillimetre, int dpi) {
    return static_cast<int>(std::lround(tenthsOfMillimetre * static_cast<double>(dpi) / 254.0));
}

SlipPages SlipSizePages(const PrintJob& job, int dpi, bool outline, const QString& title) {
    SlipPages pages;
    pages.title = title;
    pages.dpi = dpi;
    const PrinterMetrics metrics = SlipPageMetrics(dpi);
    const JobPages drawn = job.Pages(metrics);
    // Each slip is drawn once; its copies show the same page.
    pages.copies = std::max(job.copies, 1);
    pages.count = drawn.count / pages.copies;
    const PrintGeometry geometry = job.Geometry(metrics);
    pages.draw = [drawn, geometry, dpi, outline, copies = pages.copies](qint64 slip,
                                                                        QPainter& painter) {
        const qint64 page = slip * copies;
        if (outline) {
            // The outline's pen, brush and clipping must not carry over to the data.
            painter.save();
            PainterCanvas canvas(painter, dpi);
            DrawBlankForm(geometry, canvas);
            painter.restore();
        }
        PainterCanvas canvas(painter, dpi);
        drawn.draw(page, canvas);
    };
    return pages;
}

namespace {

// Pages of a job of copies drawn into memory before their copies are added; more go through a
// scratch file.
constexpr qint64 kPagesDrawnInMemory = 200;

// Draws pages into a PDF on device, each drawn page once. progress is told of every copy.
bool DrawPdf(const SlipPages& pages, const QString& output, QIODevice& device,
             const std::function<bool(qint64, qint64)>& progress) {
    {
        QPdfWriter writer(&device);
        writer.setResolution(pages.dpi);
        writer.setTitle(pages.title);
        writer.setCreator(QStringLiteral("Zelvora"));
        writer.setPageSize(QPageSize(QSizeF(FormWidth / 10.0, FormHeight / 10.0),
                                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer)) {
            throw WriteError(output);
        }
        const qint64 count = std::max<qint64>(pages.count, 0);
        const int copies = std::max(pages.copies, 1);
        const qint64 total = count * copies;
        for (qint64 page = 0; page < count; ++page) {
            if (page > 0 && !writer.newPage()) {
                throw WriteError(output);
            }
            pages.draw(page, painter);
            for (int copy = 1; copy <= copies; ++copy) {
                if (progress && !progress(page * copies + copy, total)) {
                    painter.end();
                    return false;
                }
            }
        }
        if (!painter.end()) {
            throw WriteError(output);
        }
    }
    return true;
}

// The drawn PDF and the update that adds each page's copies.
void WriteWithCopies(const QByteArray& drawn, int copies, const QString& output,
                     QIODevice& device) {
    const QByteArray update = RepeatedPagesUpdate(drawn, copies);
    constexpr qsizetype kPiece = 1 << 20;
    for (qsizetype at = 0; at < drawn.size(); at += kPiece) {
        const qsizetype size = std::min(kPiece, drawn.size() - at);
        if (device.write(drawn.constData() + at, size) != size) {
            throw WriteError(output);
        }
    }
    if (device.write(update) != update.size()) {
        throw WriteError(output);
    }
}

}  // namespace

bool WriteSlipPdf(const SlipPages& pages, const QString& output,
                  const std::function<bool(qint64, qint64)>& progress) {
    const HeapReuseGuard heap;
    return WriteFileSafely(output, [&](QIODevice& device) {
        if (pages.copies <= 1) {
            return DrawPdf(pages, output, device, progress);
        }
        // The pages are drawn once, then written with their copies added as page objects that
        // show the same content. A few pages are drawn into memory; many into a scratch file
        // read back through a map, so that memory does not grow with the number of slips.
        if (pages.count <= kPagesDrawnInMemory) {
            QBuffer drawn;
            drawn.open(QIODevice::WriteOnly);
            if (!DrawPdf(pages, output, drawn, progress)) {
                return false;
            }
            WriteWithCopies(drawn.data(), pages.copies, output, device);
            return true;
        }
        QTemporaryFile scratch(QDir::temp().filePath(QStringLiteral("zelvora-XXXXXX.pdf")));
        if (!scratch.open()) {
            throw WriteError(output, scratch.errorString());
        }
        if (!DrawPdf(pages, output, scratch, progress)) {
            return false;
        }
        uchar* mapped = scratch.flush() ? scratch.map(0, scratch.size()) : nullptr;
        if (scratch.error() != QFileDevice::NoError || mapped == nullptr) {
            throw WriteError(output, scratch.errorString());
        }
        WriteWithCopies(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped),
                                                static_cast<qsizetype>(scratch.size())),
                        pages.copies, output, device);
        return true;
    });
}

}  // namespace zelvora
