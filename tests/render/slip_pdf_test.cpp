// Pages of the slip's size: each drawn once, in order, by its caller.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>
#include <vector>

#include "render/slip_pdf.h"
#include "support/pdf_pages.h"

namespace zelvora {
namespace {

TEST(SlipPdf, AsksForEachPageOnceInOrder) {
    QTemporaryDir dir;
    for (const qint64 count : {qint64{0}, qint64{1}, qint64{4}}) {
        SCOPED_TRACE(count);
        SlipPages pages;
        pages.dpi = 100;
        pages.count = count;
        std::vector<qint64> drawn;
        pages.draw = [&](qint64 page, QPainter& painter) {
            drawn.push_back(page);
            painter.drawRect(QRect(10, 10, 50, 50));
        };
        const QString output = dir.filePath(QStringLiteral("%1.pdf").arg(count));
        ASSERT_TRUE(WriteSlipPdf(pages, output));
        std::vector<qint64> expected;
        for (qint64 page = 0; page < count; ++page) {
            expected.push_back(page);
        }
        EXPECT_EQ(drawn, expected);
        // A PDF holds at least one page, even an empty one.
        EXPECT_EQ(PdfPages(output), std::max<qint64>(count, 1));
    }
}

}  // namespace
}  // namespace zelvora
