// One PDF of many slips: page order, copies, and a cancel that leaves nothing behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "batch/rows_pdf.h"
#include "batch/slip_rows.h"
#include "support/pdf_pages.h"

namespace zelvora {
namespace {

// Three rows make the page counts easy to tell apart: pages are chosen rows times copies.
SlipRows ThreeRows() {
    return ParseSlipRows("名前,金額\n一,1\n二,2\n三,3\n", QStringLiteral("rows.csv"), false);
}

TEST(SlipPdf, WritesTheChosenRowsTimesCopies) {
    QTemporaryDir dir;
    const SlipRows rows = ThreeRows();
    const struct {
        const char* name;
        // An empty list stands for all rows, so {} with 2 copies gives 3 x 2 = 6 pages, while {2,
        // 0} with 3 copies gives 2 x 3 = 6.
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
        SlipPdfJob job;
        job.slip.CheckBox4 = true;
        // The job holds a pointer to the rows, so they have to outlive it.
        job.rows = &rows;
        job.rowsToPrint = c.rowsToPrint;
        job.copies = c.copies;
        job.dpi = 100;
        const QString output = dir.filePath(QStringLiteral("%1.pdf").arg(c.name));
        EXPECT_EQ(PageCount(job), c.pages);
        std::vector<qint64> reported;
        // Returning true lets the writing go on. The callback runs once for a page, with the total
        // unchanged throughout, so the number of calls must equal the page count and the last one
        // must report it.
        ASSERT_TRUE(WriteSlipPdf(job, output, [&](qint64 done, qint64 total) {
            EXPECT_EQ(total, c.pages);
            reported.push_back(done);
            return true;
        }));
        EXPECT_EQ(PdfPages(output), c.pages);
        ASSERT_EQ(reported.size(), static_cast<size_t>(c.pages));
        EXPECT_EQ(reported.back(), c.pages);
    }
}

TEST(SlipPdf, CancelLeavesNoFileAndKeepsAnOldOne) {
    QTemporaryDir dir;
    const SlipRows rows = ThreeRows();
    SlipPdfJob job;
    job.rows = &rows;
    job.dpi = 100;
    // Goes on after page 1 and stops at page 2 of 3, when part of the output has already been
    // produced.
    const auto cancelAfterTwo = [](qint64 done, qint64) { return done < 2; };

    const QString fresh = dir.filePath("fresh.pdf");
    EXPECT_FALSE(WriteSlipPdf(job, fresh, cancelAfterTwo));
    EXPECT_FALSE(QFile::exists(fresh));

    const QString old = dir.filePath("old.pdf");
    {
        // The inner block closes the file, so the old bytes are on disk before the job is pointed
        // at the same path.
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier output");
    }
    EXPECT_FALSE(WriteSlipPdf(job, old, cancelAfterTwo));
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier output"));
    // Listing the folder also catches a partly written file left under another name, which the
    // checks on the two paths would miss.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.pdf"});
}

}  // namespace
}  // namespace zelvora
