// A PDF of copies: every copy is a page of its own that shows the one content its slip was drawn
// into, read back by pdftotext and checked by qpdf.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/error.h"
#include "render/pdf_assembler.h"
#include "render/print_job.h"
#include "render/slip_pdf.h"
#include "slip/slip_rows.h"
#include "support/pdf_words.h"

namespace zelvora {
namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The content streams the pages show, by object number.
QSet<QString> ContentsOf(const QByteArray& pdf) {
    // Pages that share a content stream name the same object number and collapse into one entry of
    // the set, so its size is the number of different contents and not of pages.
    static const QRegularExpression kContents(QStringLiteral("/Contents (\\d+) 0 R"));
    QSet<QString> contents;
    for (const QRegularExpressionMatch& m : kContents.globalMatch(QString::fromLatin1(pdf))) {
        contents.insert(m.captured(1));
    }
    return contents;
}

// Holds the slip and the folder that the tests share, and leaves out the tests when the tools that
// read the PDF back are absent.
class PdfCopies : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"pdftotext", "qpdf"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                // A skip in SetUp returns from it at once and keeps the test body from running, so
                // the slip below is filled in only when both tools exist.
                GTEST_SKIP() << tool << " is not installed: cannot read the PDF back";
            }
        }
        document_.CheckBox2 = true;
        document_.SEkingaku = QStringLiteral("1234567");
        document_.CheckBox4 = true;
        document_.Ename = QStringLiteral("山田 太郎");
    }

    // The job as a PDF file, checked by qpdf.
    QString Written(const PrintJob& job, const QString& name) {
        const QString path = dir_.filePath(name);
        // A failed write or check is recorded without stopping, and the path is returned in any
        // case. A name used again is overwritten, so a caller has to read the file before writing
        // the next one under that name.
        EXPECT_TRUE(WriteSlipPdf(SlipSizePages(job, 600, false, QStringLiteral("題")), path));
        QProcess qpdf;
        qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
        EXPECT_TRUE(qpdf.waitForFinished(60000));
        // qpdf exits with 0 only if it finds neither errors nor warnings, so a file that is merely
        // repairable fails as well.
        EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString()
                                      << qpdf.readAllStandardError().toStdString();
        return path;
    }

    QTemporaryDir dir_;
    SlipRecord document_;
};

TEST_F(PdfCopies, EveryCopyIsAPageOfTheSlipsOneContent) {
    const SlipRows rows =
        ParseSlipRows("名前,金額\n一郎,1\n二郎,22\n三郎,333\n", QStringLiteral("rows.csv"), false);
    QByteArray many = "名前,金額\n";
    // Gives every row its own name and amount, up to 受取人 250 with 750.
    for (int i = 1; i <= 250; ++i) {
        many += "受取人 " + QByteArray::number(i) + ',' + QByteArray::number(i * 3) + '\n';
    }
    // More slips than are drawn into memory first.
    const SlipRows manyRows = ParseSlipRows(many, QStringLiteral("many.csv"), false);
    const struct {
        const char* name;
        const SlipRows* rows;
        int copies;
    } cases[] = {
        {"one slip, two copies", nullptr, 2},
        {"one slip, fifty copies", nullptr, 50},
        {"three rows, three copies each", &rows, 3},
        {"250 rows, two copies each", &manyRows, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintJob job;
        job.document = document_;
        job.rows = c.rows;
        // The same job without extra copies is the reference: one page for each slip, in order. A
        // null rows pointer makes the document itself the only slip.
        const QList<QList<Word>> once = WordsOf(Written(job, QStringLiteral("once.pdf")));
        job.copies = c.copies;
        const QString path = Written(job, QStringLiteral("copies.pdf"));
        const QList<QList<Word>> pages = WordsOf(path);
        ASSERT_EQ(pages.size(), once.size() * c.copies);
        for (qsizetype page = 0; page < pages.size(); ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page + 1);
            ASSERT_FALSE(pages[page].isEmpty());
            // Copies of a slip follow each other directly. With three rows and three copies, pages
            // 0 to 2 divide down to slip 0, pages 3 to 5 to slip 1 and pages 6 to 8 to slip 2.
            EXPECT_EQ(Described(pages[page]), Described(once[page / c.copies]));
        }
        // 250 rows with two copies give 500 pages but must still name only 250 content streams.
        EXPECT_EQ(ContentsOf(Bytes(path)).size(), once.size());
    }
}

TEST_F(PdfCopies, ManyCopiesCostLittleMoreThanOne) {
    PrintJob job;
    job.document = document_;
    const qint64 one = Bytes(Written(job, QStringLiteral("one.pdf"))).size();
    job.copies = 1000;
    const qint64 thousand = Bytes(Written(job, QStringLiteral("thousand.pdf"))).size();
    // A page object and its place in the table, not the page drawn again.
    EXPECT_LT(thousand - one, 1000 * 200);
}

// A plain TEST under its own suite name, because it needs neither the fixture nor its tools and
// runs even where those are not installed.
TEST(PdfCopiesAssembly, RefusesWhatIsNotAPdfAsQtWritesIt) {
    // The header line is 9 bytes long, so a startxref of 9 points exactly at the word xref and the
    // refusal has to come from what follows. The short table announces 3 entries and holds one,
    // and the huge one starts at an object number far beyond 32 bits.
    const struct {
        const char* name;
        const char* pdf;
    } cases[] = {
        {"nothing", ""},
        {"no table", "%PDF-1.4\n1 0 obj\n<< >>\nendobj\n"},
        {"a table outside the file", "%PDF-1.4\nstartxref\n999999\n%%EOF\n"},
        {"a table cut short", "%PDF-1.4\nxref\n0 3\n0000000000 65535 f \nstartxref\n9\n%%EOF\n"},
        {"no root",
         "%PDF-1.4\nxref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 1 >>\n"
         "startxref\n9\n%%EOF\n"},
        {"a root not in the table",
         "%PDF-1.4\nxref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 1 /Root 5 0 R >>\n"
         "startxref\n9\n%%EOF\n"},
        {"a huge table", "%PDF-1.4\nxref\n999999999999 2\ntrailer\n<<>>\nstartxref\n9\n%%EOF\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        PdfAssembler assembler(out, QStringLiteral("out.pdf"), SlipPagePoints());
        EXPECT_THROW(assembler.Append(QByteArrayView(c.pdf), 2), Error);
    }
}

}  // namespace
}  // namespace zelvora
