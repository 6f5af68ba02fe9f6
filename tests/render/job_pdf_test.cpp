// One PDF of many slips: page order, copies, and a cancel that leaves nothing behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "render/print_job.h"
#include "render/slip_pdf.h"
#include "slip/slip_rows.h"
#include "support/pdf_pages.h"

namespace zelvora {
namespace {

// A header line and three data rows, so the valid row indexes are 0 to 2.
SlipRows ThreeRows() {
    return ParseSlipRows("名前,金額\n一,1\n二,2\n三,3\n", QStringLiteral("rows.csv"), false);
}

// An empty rowsToPrint stands for all rows, and the page count is the chosen rows times the
// copies: {2, 0} with 3 copies gives 2 x 3 = 6 pages.
TEST(JobPdf, WritesTheChosenRowsTimesCopies) {
    QTemporaryDir dir;
    const SlipRows rows = ThreeRows();
    const struct {
        const char* name;
        std::vector<qsizetype> rowsToPrint;
        int copies;
        int pages;
    } cases[] = {
        {"every row once", {}, 1, 3},
        {"every row twice", {}, 2, 6},
        {"two chosen rows three times", {2, 0}, 3, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintJob job;
        job.document.CheckBox4 = true;
        // The job only points at the rows, so they are declared outside the loop and outlive each
        // job.
        job.rows = &rows;
        job.rowsToPrint = c.rowsToPrint;
        job.copies = c.copies;
        const QString output = dir.filePath(QStringLiteral("%1.pdf").arg(c.name));
        EXPECT_EQ(job.PageCount(), c.pages);
        std::vector<qint64> reported;
        ASSERT_TRUE(WriteSlipPdf(SlipSizePages(job, 100, false, QString()), output,
                                 [&](qint64 done, qint64 total) {
                                     EXPECT_EQ(total, c.pages);
                                     reported.push_back(done);
                                     return true;
                                 }));
        EXPECT_EQ(PdfPages(output), c.pages);
        // Progress is reported once per page, with the total unchanged throughout, and the last
        // report equals the total.
        ASSERT_EQ(reported.size(), static_cast<size_t>(c.pages));
        EXPECT_EQ(reported.back(), c.pages);
    }
}

TEST(JobPdf, CancelLeavesNoFileAndKeepsAnOldOne) {
    QTemporaryDir dir;
    const SlipRows rows = ThreeRows();
    PrintJob job;
    job.rows = &rows;
    const SlipPages pages = SlipSizePages(job, 100, false, QString());
    // Returning false from the progress callback cancels. With three pages to write, the callback
    // lets done = 1 pass and stops at done = 2, when part of the output already exists.
    const auto cancelAfterTwo = [](qint64 done, qint64) { return done < 2; };

    const QString fresh = dir.filePath("fresh.pdf");
    EXPECT_FALSE(WriteSlipPdf(pages, fresh, cancelAfterTwo));
    EXPECT_FALSE(QFile::exists(fresh));

    const QString old = dir.filePath("old.pdf");
    {
        // The inner scope closes the file, which flushes the text to disk before the writer is
        // pointed at the same path.
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier output");
    }
    EXPECT_FALSE(WriteSlipPdf(pages, old, cancelAfterTwo));
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier output"));
    // Listing the folder also catches a temporary file left behind by either cancelled write,
    // which the checks on the two names would miss.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.pdf"});
}

}  // namespace
}  // namespace zelvora
