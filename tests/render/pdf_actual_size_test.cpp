// Every PDF file the program writes prints at actual size: no print scaling for the viewer to
// apply, and slip-sized pages of the slip's exact size, read back from the file.
#include "render/pdf_assembler.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "platform/canvas.h"
#include "platform/error.h"
#include "render/app_printer.h"
#include "render/printer_pages.h"
#include "render/slip_pdf.h"
#include "support/pdf_pages.h"
#include "support/pdf_words.h"

namespace zelvora {
namespace {

constexpr double kMmToPt = 72.0 / 25.4;

// A file that cannot be opened gives empty bytes, which then fail the caller's checks on the
// content.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each page's media box, as its width and height in points.
QList<QSizeF> PageSizes(const QByteArray& pdf) {
    // The four numbers are the box's left, bottom, right and top, so a size is the third less the
    // first and the fourth less the second. Matching works only while the page objects stand
    // uncompressed in the file.
    static const QRegularExpression kMediaBox(
        QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
    QList<QSizeF> sizes;
    // Latin-1 maps each byte to one character, so the binary streams between the objects cannot
    // upset the search.
    auto matches = kMediaBox.globalMatch(QString::fromLatin1(pdf));
    while (matches.hasNext()) {
        const auto match = matches.next();
        sizes << QSizeF(match.captured(3).toDouble() - match.captured(1).toDouble(),
                        match.captured(4).toDouble() - match.captured(2).toDouble());
    }
    return sizes;
}

// What pdfinfo (poppler-utils) says of the file; empty without it.
QString PdfInfo(const QString& path) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        return {};
    }
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(60000);
    // The message is evaluated only when the exit code is wrong, so in the normal case standard
    // error is still unread for the next check. That check matters because pdfinfo can complain
    // about a damaged file and still exit with 0.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(process.readAllStandardError().isEmpty());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Runs each way of producing a PDF through the same checks on the finished file, so a new writer
// needs only a row in the table. The slip's page is 240.5 x 139.5 mm, which is about 681.732 x
// 395.433 points.
TEST(ActualSizePdf, EveryWriterAsksForNoScalingAndGivesTheSlipsExactPage) {
    QTemporaryDir dir;
    const QSizeF slip(240.5 * kMmToPt, 139.5 * kMmToPt);
    const struct {
        const char* what;
        // The writers return void because ASSERT_TRUE needs that. A failed assertion inside one
        // leaves only the lambda, and the checks in the loop still run on whatever file is there.
        std::function<void(const QString&)> write;
        int pages;
        QSizeF page;  // points
    } cases[] = {
        {"slip-sized pages of a job",
         [](const QString& path) {
             SlipPages pages;
             pages.count = 3;
             pages.draw = [](qint64, QPainter& painter) { painter.drawRect(10, 10, 50, 50); };
             ASSERT_TRUE(WriteSlipPdf(pages, path));
         },
         3, slip},
        {"the built-in PDF printer on the slip's page",
         [](const QString& path) {
             AppPrinter printer;
             printer.Select(AppPrinter::PdfPrinterName());
             printer.printer().setOutputFileName(path);
             PrintSlipPages(printer.printer(), 2, [](Canvas&) {});
         },
         2, slip},
        {"the built-in PDF printer on A4, which stays A4",
         [](const QString& path) {
             AppPrinter printer;
             printer.Select(AppPrinter::PdfPrinterName());
             printer.printer().setPageSize(QPageSize(QPageSize::A4));
             printer.printer().setOutputFileName(path);
             PrintSlipPages(printer.printer(), 1, [](Canvas&) {});
         },
         1, QSizeF(595, 842)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is named after the page count and removed at the end of the round, so a later
        // case with the same count cannot read an earlier case's output.
        const QString path = dir.filePath(QStringLiteral("%1.pdf").arg(c.pages));
        c.write(path);
        const QByteArray pdf = Bytes(path);
        // The entry must appear exactly once and in this spelling: 0 would mean that scaling is
        // left to the viewer, 2 that it was added twice.
        EXPECT_EQ(pdf.count("/ViewerPreferences << /PrintScaling /None >>"), 1);
        EXPECT_EQ(PdfPages(path), c.pages);
        const QList<QSizeF> sizes = PageSizes(pdf);
        ASSERT_EQ(sizes.size(), c.pages);
        for (const QSizeF& size : sizes) {
            EXPECT_NEAR(size.width(), c.page.width(), 0.01);
            EXPECT_NEAR(size.height(), c.page.height(), 0.01);
        }
        const QString info = PdfInfo(path);
        if (!info.isEmpty()) {
            EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1").arg(c.pages)))
                << info.toStdString();
            // Six significant digits match the way pdfinfo prints the size, such as 681.732 x
            // 395.433 for the slip and 595 x 842 for A4.
            EXPECT_TRUE(info.contains(QStringLiteral("Page size:       %1 x %2 pts")
                                          .arg(c.page.width(), 0, 'g', 6)
                                          .arg(c.page.height(), 0, 'g', 6)))
                << info.toStdString();
        }
        QFile::remove(path);
    }
}

// The page grows to its exact size below and to the right: what is drawn stays where it was
// measured from, the page's top left corner.
TEST(ActualSizePdf, WhatIsDrawnStaysWhereItWasPut) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: cannot read the PDF back";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("word.pdf"));
    SlipPages pages;
    // The painter's units follow this value, so the drawing below converts millimetres with the
    // same 600. The page count keeps its default, which has to be one for the word list to have
    // one entry.
    pages.dpi = 600;
    pages.draw = [](qint64, QPainter& painter) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        painter.setFont(font);
        // 50 mm across, 100 mm down: the text's left edge and its baseline.
        painter.drawText(QPointF(50 / 25.4 * 600, 100 / 25.4 * 600), QStringLiteral("HIJ"));
    };
    ASSERT_TRUE(WriteSlipPdf(pages, path));
    const QList<QList<Word>> words = WordsOf(path);
    ASSERT_EQ(words.size(), 1);
    ASSERT_FALSE(words[0].isEmpty());
    // 50 mm are 141.7 points and 100 mm are 283.5, both counted from the top left corner. Had the
    // page grown at its top or left instead, the word would have moved by the amount added.
    EXPECT_NEAR(words[0][0].xMin, 50 * kMmToPt, 1.0);
    EXPECT_NEAR(words[0][0].yMax, 100 * kMmToPt, 3.0);  // the baseline, give or take descent
    EXPECT_LT(words[0][0].yMin, 100 * kMmToPt);
}

// Covers an empty file, plain text, a table offset beyond the end and a damaged table. Each must
// end in an Error and not in output built from it.
TEST(ActualSizePdf, AFileThatIsNoPdfIsRefused) {
    const QByteArray contents[] = {
        QByteArray(),
        QByteArray("not a pdf"),
        QByteArray("%PDF-1.4\nstartxref\n99999\n%%EOF\n"),
        QByteArray("%PDF-1.4\n1 0 obj\n<<>>\nendobj\nxref\n0 2\nbroken\nstartxref\n30\n%%EOF\n"),
    };
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toStdString());
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // The assembler is built outside the EXPECT_THROW, so the refusal has to come from Append.
        // A fresh buffer and assembler for each content keep one failure from affecting the next.
        PdfAssembler assembler(out, QStringLiteral("out.pdf"), SlipPagePoints());
        EXPECT_THROW(assembler.Append(content), Error);
    }
}

}  // namespace
}  // namespace zelvora
