// A PDF of a few thousand rows, page for page: the words and where they stand. What made these
// pages is kept as one fingerprint a page (tests/render/data/rows_pdf_pages.txt), so that a
// faster way of drawing must draw the same; and every page is the one its row gives alone, so
// that nothing of one slip carries over to the next.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "render/print_job.h"
#include "render/slip_pdf.h"
#include "slip/slip_rows.h"
#include "support/pdf_words.h"

namespace zelvora {
namespace {

constexpr int kRows = 3000;

// Rows that vary what moves on a slip: the lengths of the names and messages (wrapped, fitted),
// amounts of every length, accounts, categories and dates.
QByteArray RowsText() {
    QByteArray text = "口座番号1,口座番号2,口座番号3,加入者名,金額,通信欄,名前,請求日付\n";
    for (int i = 1; i <= kRows; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += QByteArray::number(i % 100000).rightJustified(5, '0') + ',' +
                QByteArray::number(i % 10) + ',' +
                QByteArray::number(i * 7).rightJustified(7, '0') + ",\"ゼルボラ商店 " + n +
                (i % 3 == 0 ? "\n経理部 支払担当" : "") + "\"," +
                QByteArray::number(static_cast<qint64>(i) * 37 % 1000000000 + 1) + ",\"" +
                QByteArray::number(i % 12 + 1) + " 月分のお支払い" +
                (i % 4 == 0 ? "\n請求書番号 " + n + "\n長い通信欄の三行目に続く文" : "") + "\"," +
                (i % 5 == 0 ? "受取人 " + n + " 様" : QByteArray("山田 太郎")) + ",2024-" +
                QByteArray::number(i % 12 + 1).rightJustified(2, '0') + "-01\n";
    }
    return text;
}

PrintJob RowsJob(const SlipRows& rows) {
    PrintJob job;
    job.document.CheckBox1 = true;
    job.document.CBfont1 = QStringLiteral("OCRB");
    job.document.CheckBoxfont5 = true;
    job.document.CheckBox2 = true;
    job.document.CBfont2 = QStringLiteral("OCRB");
    job.document.CheckBox3 = true;
    job.document.CheckBox4 = true;
    job.document.CheckBox5 = true;
    job.document.ComboBox11 = 2;
    job.document.SBhikae = true;
    job.rows = &rows;
    return job;
}

QString Fingerprint(const QList<Word>& page) {
    return QString::fromLatin1(
        QCryptographicHash::hash(Described(page).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16));
}

QStringList KeptFingerprints() {
    QFile file(qEnvironmentVariable("ZELVORA_SOURCE_DIR") +
               QStringLiteral("/tests/render/data/rows_pdf_pages.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class RowsPdfPages : public testing::Test {
  protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: cannot read the PDF back";
        }
    }
    QTemporaryDir dir_;
};

TEST_F(RowsPdfPages, AreTheSameAsTheyWereAndAsEachRowAlone) {
    const SlipRows rows = ParseSlipRows(RowsText(), QStringLiteral("rows.csv"), false);
    ASSERT_EQ(rows.size(), kRows);
    PrintJob job = RowsJob(rows);
    const QString all = dir_.filePath(QStringLiteral("rows.pdf"));
    ASSERT_TRUE(WriteSlipPdf(SlipSizePages(job, 600, false, QString()), all));
    const QList<QList<Word>> pages = WordsOf(all);
    ASSERT_EQ(pages.size(), kRows);

    QStringList fingerprints;
    for (const QList<Word>& page : pages) {
        fingerprints << Fingerprint(page);
    }
    const QStringList kept = KeptFingerprints();
    if (kept.isEmpty()) {
        const QString written = QDir::current().filePath(QStringLiteral("rows_pdf_pages.txt"));
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fingerprints.join(QLatin1Char('\n')).toLatin1() + '\n');
        FAIL() << "no kept fingerprints; these pages' are in " << written.toStdString();
    }
    ASSERT_EQ(kept.size(), kRows);
    int changed = 0;
    for (int page = 0; page < kRows; ++page) {
        if (fingerprints[page] != kept[page] && ++changed <= 3) {
            ADD_FAILURE() << "page " << page + 1 << " is no longer what it was:\n"
                          << Described(pages[page]).toStdString();
        }
    }
    EXPECT_EQ(changed, 0) << "pages changed";

    // Rows of every kind, each drawn on its own: its page in the whole job is the same.
    for (const qsizetype row : {0, 1, 2, 3, 4, 11, 59, 1499, 2998, 2999}) {
        SCOPED_TRACE(testing::Message() << "row " << row + 1);
        job.rowsToPrint = {row};
        const QString alone = dir_.filePath(QStringLiteral("alone.pdf"));
        ASSERT_TRUE(WriteSlipPdf(SlipSizePages(job, 600, false, QString()), alone));
        const QList<QList<Word>> single = WordsOf(alone);
        ASSERT_EQ(single.size(), 1);
        EXPECT_EQ(Described(single[0]), Described(pages[row]));
    }
}

}  // namespace
}  // namespace zelvora
