// A PDF drawn a chunk of pages at a time is the PDF drawn in one piece: the same words at the same
// places on every page, copies that show their slip's one content, one catalog and one title,
// checked by qpdf; a cancel or a failure in a later chunk leaves the old file as it was.
#include "render/chunked_pdf.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "platform/canvas.h"
#include "platform/error.h"
#include "render/app_printer.h"
#include "render/pdf_assembler.h"
#include "render/print_job.h"
#include "render/printer_pages.h"
#include "render/slip_pdf.h"
#include "slip/slip_rows.h"
#include "support/pdf_words.h"

namespace zelvora {
namespace {

// Far above any page count in these tests (the largest job is 10000 pages), so a file written
// under this setting is never split and can stand as the reference.
constexpr int kOneChunk = 1 << 30;

// A file that cannot be opened gives an empty array rather than a failure here; the callers then
// fail on their own comparison, such as 0 content streams where 1100 are expected.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a tool says of the file on its standard output; its exit code must be 0.
QString ToolOutput(const char* tool, const QStringList& arguments) {
    QProcess process;
    // A tool that cannot start also makes the wait below return false, as does one still running
    // after two minutes.
    process.start(QString::fromLatin1(tool), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    // The streamed operands are evaluated only when the check fails, so on success the standard
    // output is still unread for the return below; after a failure it has gone into the message
    // and the result is empty.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString()
                                     << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Finds the value in pdfinfo's lines of the form "Title:   text". The multiline option lets ^ and
// $ match at each line, not just at the ends of the whole output. The key goes into the pattern
// unescaped, so it must hold no pattern characters; a key that is not there gives an empty string.
QString InfoLine(const QString& info, const QString& key) {
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(info).captured(1).trimmed();
}

// Counts the different objects that pages name as their content, not the pages: 30 slips of three
// copies are 90 pages but 30 streams when the copies share them. Latin-1 turns each byte into one
// character, so binary data in the file cannot upset the search.
int ContentStreams(const QByteArray& pdf) {
    static const QRegularExpression kContents(QStringLiteral("/Contents (\\d+) 0 R"));
    QSet<QString> contents;
    for (const QRegularExpressionMatch& m : kContents.globalMatch(QString::fromLatin1(pdf))) {
        contents.insert(m.captured(1));
    }
    return static_cast<int>(contents.size());
}

QByteArray RowsText(int rows) {
    QByteArray text = "口座番号3,加入者名,金額,通信欄\n";
    // Every third row has a line break inside its quoted name, so one record spans two lines of
    // text. Row 3, for example, has the account 0000021 and the amount 3 * 37 % 99999 + 1 = 112;
    // the + 1 keeps an amount from being 0.
    for (int i = 1; i <= rows; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += QByteArray::number(i * 7).rightJustified(7, '0') + ",\"ゼルボラ商店 " + n +
                (i % 3 == 0 ? "\n経理部\"" : "\"") + ',' + QByteArray::number(i * 37 % 99999 + 1) +
                ',' + n + " 月分\n";
    }
    return text;
}

class ChunkedPdf : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"pdftotext", "pdfinfo", "qpdf"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                GTEST_SKIP() << tool << " is not installed: cannot read the PDF back";
            }
        }
    }
    // The chunk size outlives a test, so the usual one is put back here even when a failed
    // assertion leaves the test early.
    void TearDown() override { SetPdfChunkPagesForTests(0); }

    QTemporaryDir dir_;
};

TEST_F(ChunkedPdf, IsThePdfDrawnInOnePiece) {
    const SlipRows rows = ParseSlipRows(RowsText(1100), QStringLiteral("rows.csv"), false);
    // Neither the header nor the line breaks inside names may count as rows; the ranges in the
    // cases below rely on this number.
    ASSERT_EQ(rows.size(), 1100);
    // Builds a job of the rows first to first + count - 1, counted from 0. The job holds only a
    // pointer to the rows, which must therefore outlive it.
    const auto job = [&](qsizetype first, qsizetype count, int copies) {
        PrintJob printJob;
        printJob.document.CheckBox2 = true;
        printJob.document.CheckBox3 = true;
        printJob.document.CheckBox4 = true;
        printJob.document.Ename = QStringLiteral("山田 太郎");
        printJob.rows = &rows;
        for (qsizetype row = first; row < first + count; ++row) {
            printJob.rowsToPrint.push_back(row);
        }
        printJob.copies = copies;
        return printJob;
    };
    const auto rowsPdf = [&](qsizetype first, qsizetype count, int copies) {
        // Captures by value because the function is called after rowsPdf has returned and its
        // parameters are gone. The copied job still refers to the test's own rows. An assertion
        // that fails in here ends this function only, not the test.
        return [=](const QString& path) {
            const PrintJob printJob = job(first, count, copies);
            ASSERT_TRUE(
                WriteSlipPdf(SlipSizePages(printJob, 600, false, QStringLiteral("題")), path));
        };
    };
    // The window's PDF printer on the slip's page, its copies as pages of their own.
    const auto printerPdf = [&](qsizetype first, qsizetype count, int copies) {
        return [=](const QString& path) {
            AppPrinter printer;
            printer.Select(AppPrinter::PdfPrinterName());
            printer.printer().setOutputFileName(path);
            printer.printer().setDocName(QStringLiteral("題"));
            const PrintJob printJob = job(first, count, copies);
            const PrintOutcome outcome =
                PrintJobPages(printer.printer(), printJob.Pages(printer.Metrics()));
            EXPECT_EQ(outcome.pagesPrinted, count * copies);
        };
    };
    // The last chunk is a short one in two cases: 30 rows by seven make 7, 7, 7, 7 and 2, and five
    // rows by two make 2, 2 and 1. A file has drawn * copies pages, 90 in the second case.
    const struct {
        const char* name;
        int chunkPages;  // 0: the usual
        std::function<void(const QString&)> write;
        int drawn;
        int copies;
    } cases[] = {
        {"a thousand rows in the usual chunks", 0, rowsPdf(0, 1100, 1), 1100, 1},
        {"seven rows a chunk, three copies each", 7, rowsPdf(40, 30, 3), 30, 3},
        {"one row a chunk, two copies each", 1, rowsPdf(1090, 5, 2), 5, 2},
        {"the window's PDF printer, two rows a chunk", 2, printerPdf(10, 5, 2), 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString whole = dir_.filePath(QStringLiteral("whole.pdf"));
        const QString chunked = dir_.filePath(QStringLiteral("chunked.pdf"));
        // The chunk size must be set before each write, as it is the only difference between the
        // two files.
        SetPdfChunkPagesForTests(kOneChunk);
        c.write(whole);
        SetPdfChunkPagesForTests(c.chunkPages);
        c.write(chunked);

        const QList<QList<Word>> expected = WordsOf(whole);
        const QList<QList<Word>> pages = WordsOf(chunked);
        ASSERT_EQ(expected.size(), c.drawn * c.copies);
        // Must stop the test on failure: the loop uses one index for both lists.
        ASSERT_EQ(pages.size(), expected.size());
        for (qsizetype page = 0; page < pages.size(); ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page + 1);
            // Two blank pages would compare as equal, so a page without words is refused first.
            ASSERT_FALSE(pages[page].isEmpty());
            ASSERT_EQ(Described(pages[page]), Described(expected[page]));
        }
        // qpdf exits with a code other than 0 for warnings too, so a file it can only repair fails
        // as well.
        ToolOutput("qpdf", {QStringLiteral("--check"), chunked});
        const QByteArray pdf = Bytes(chunked);
        EXPECT_EQ(ContentStreams(pdf), c.drawn);
        EXPECT_EQ(pdf.count("/Type /Catalog"), 1);
        EXPECT_EQ(pdf.count("/ViewerPreferences << /PrintScaling /None >>"), 1);
        const QString info = ToolOutput("pdfinfo", {chunked});
        EXPECT_EQ(InfoLine(info, QStringLiteral("Title")), QStringLiteral("題"));
        EXPECT_EQ(InfoLine(info, QStringLiteral("Page size")),
                  InfoLine(ToolOutput("pdfinfo", {whole}), QStringLiteral("Page size")));
        // Comparing with the whole file alone would pass if both had the same wrong size. At 72
        // points to 25.4 mm this is 240.5 x 139.5 mm.
        EXPECT_EQ(InfoLine(info, QStringLiteral("Page size")),
                  QStringLiteral("681.732 x 395.433 pts"));
    }
}

TEST_F(ChunkedPdf, ACancelOrAFailureInALaterChunkLeavesTheOldFile) {
    // Ten pages by three make the chunks 0 to 2, 3 to 5, 6 to 8 and 9. Both stops below fall in
    // the third, when two chunks are already complete.
    SetPdfChunkPagesForTests(3);
    const auto draw = [](qint64 page, QPainter& painter, QPagedPaintDevice&) {
        if (page == 7) {
            throw Error(QStringLiteral("描けません"));
        }
        painter.drawText(QPointF(100, 100), QString::number(page));
    };
    // A cancel is told by a false result and a failure by the exception itself. The second case
    // passes an empty function, so nothing but the failing page can stop it.
    const struct {
        const char* name;
        std::function<bool(qint64)> drawn;
        bool throws;
    } cases[] = {
        {"cancelled after the seventh page", [](qint64 done) { return done < 7; }, false},
        {"the eighth page fails", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString old = dir_.filePath(QStringLiteral("old.pdf"));
        {
            // The file is closed at the end of this block, so its content is on disk before the
            // write that must leave it alone.
            QFile file(old);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("earlier output");
        }
        if (c.throws) {
            EXPECT_THROW(WriteChunkedPdf(old, PdfSetup{}, 10, 2, draw, c.drawn), Error);
        } else {
            EXPECT_FALSE(WriteChunkedPdf(old, PdfSetup{}, 10, 2, draw, c.drawn));
        }
        EXPECT_EQ(Bytes(old), QByteArray("earlier output"));
        // No half-written file may stay beside the old one either.
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"old.pdf"});
    }
}

// The most copies a command takes: the table's entries and the tree's kids of one chunk are kept
// a piece at a time.
TEST_F(ChunkedPdf, TenThousandCopiesOfASlipAreItsPages) {
    // No rows are set, so the slip comes from the document's own fields: one drawing shown on
    // 10000 pages.
    PrintJob job;
    job.document.CheckBox2 = true;
    job.document.SEkingaku = QStringLiteral("1234567");
    job.copies = 10000;
    const QString path = dir_.filePath(QStringLiteral("copies.pdf"));
    ASSERT_TRUE(WriteSlipPdf(SlipSizePages(job, 600, false, QStringLiteral("題")), path));
    ToolOutput("qpdf", {QStringLiteral("--check"), path});
    EXPECT_EQ(InfoLine(ToolOutput("pdfinfo", {path}), QStringLiteral("Pages")),
              QStringLiteral("10000"));
    EXPECT_EQ(ContentStreams(Bytes(path)), 1);
    // Gives one page's words with their coordinates, so equal output means equal places as well as
    // equal text.
    const auto page = [&](int number) {
        const QString n = QString::number(number);
        return ToolOutput("pdftotext", {QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                        QStringLiteral("-bbox"), path, QStringLiteral("-")});
    };
    const QString first = page(1);
    // The first digit of 1234567 stands as a word of its own. This also shows that the page is not
    // blank, without which the two comparisons below would prove nothing.
    EXPECT_TRUE(first.contains(QStringLiteral(">1</word>")));
    EXPECT_EQ(page(5001), first);
    EXPECT_EQ(page(10000), first);
}

TEST_F(ChunkedPdf, AnEmptyJobIsOneBlankPage) {
    const QString path = dir_.filePath(QStringLiteral("empty.pdf"));
    int drawn = 0;
    // No pages in three copies: the one blank page is repeated three times, and the drawing
    // function is never called.
    ASSERT_TRUE(WriteChunkedPdf(path, PdfSetup{}, 0, 3,
                                [&](qint64, QPainter&, QPagedPaintDevice&) { ++drawn; }));
    EXPECT_EQ(drawn, 0);
    ToolOutput("qpdf", {QStringLiteral("--check"), path});
    EXPECT_EQ(InfoLine(ToolOutput("pdfinfo", {path}), QStringLiteral("Pages")),
              QStringLiteral("3"));
}

// A chunk as Qt's writer writes it, of two pages.
QByteArray QtChunk() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // The opening bracket has no partner, so the title's end can be found only by following the
    // escapes of a PDF string, not by counting brackets as they come.
    writer.setTitle(QStringLiteral("title (with brackets"));
    QPainter painter(&writer);
    painter.drawText(QPointF(100, 100), QStringLiteral("1 0 R stream endobj"));
    writer.newPage();
    painter.drawRect(10, 10, 50, 50);
    // Ending the painter makes the writer put out the object table and the trailer; without it the
    // bytes returned would be an incomplete PDF.
    painter.end();
    return bytes;
}

TEST(PdfAssemblerChunks, TakesQtsChunksAndRefusesDamagedOnes) {
    const QByteArray chunk = QtChunk();
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        PdfAssembler assembler(out, QStringLiteral("out.pdf"), SlipPagePoints());
        // Two pages twice, then two once, make the 6 below. Both calls pass the same bytes, so the
        // same object numbers arrive twice and have to be kept apart in the output.
        assembler.Append(chunk, 2);
        assembler.Append(chunk);
        assembler.Finish();
        EXPECT_EQ(assembler.pages(), 6);
        EXPECT_TRUE(out.data().endsWith("%%EOF\n"));
    }
    // The texts to replace depend on how Qt numbers and places its objects, such as 8 for a
    // content stream and byte 15 for an object's start.
    const struct {
        const char* name;
        const char* from;
        const char* to;
    } damages[] = {
        {"a content stream not in the table", "/Contents 8 0 R", "/Contents 99 0 R"},
        {"an object without its end", "endobj", "endobx"},
        {"a title without its end", "/Title (", "/Title (("},
        {"an object not where the table puts it", "0000000015 00000 n", "0000000016 00000 n"},
        {"a page tree of two levels", "/Type /Page\n", "/Type /Pages\n"},
        {"a trailer without its catalog", "/Root", "/Rook"},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        QByteArray damaged = chunk;
        damaged.replace(d.from, d.to);
        // Guards against a damage whose text is not in the chunk: nothing would be replaced, and
        // the case would be testing an intact file.
        ASSERT_NE(damaged, chunk);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        PdfAssembler assembler(out, QStringLiteral("out.pdf"), SlipPagePoints());
        // The refusal has to come from Append itself, before Finish is called.
        EXPECT_THROW(assembler.Append(damaged), Error);
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    PdfAssembler nothing(out, QStringLiteral("out.pdf"), SlipPagePoints());
    // With no chunk appended there is no page to write, and Finish refuses instead of ending an
    // empty document.
    EXPECT_THROW(nothing.Finish(), Error);
}

}  // namespace
}  // namespace zelvora
