// What render and print tell of the slips they draw, and --strict, through zelvora-cli itself.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "support/file_bytes.h"
#include "support/qt_print.h"
#include "support/run_cli.h"

namespace zelvora {
namespace {

// Each test gets a fresh temporary folder, deleted with the fixture, so names such as doc.tvd can
// be used again from test to test. The history is read through the CLI rather than from this
// folder, which is why tests compare its length before and after a run instead of expecting a
// fixed number.
class SlipWarnings : public testing::Test {
  protected:
    // A settings document or a rows file (lines given with "\n", written as CR LF in UTF-8).
    QString Write(const QString& name, QString text) {
        // The text has to come in with bare line feeds; a CR LF already in it would become CR CR
        // LF.
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        const QString path = dir_.filePath(name);
        Put(path, text.toUtf8());
        return path;
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // How many prints the history holds.
    static qsizetype Recorded() {
        // The command prints a JSON array with one element for each print. Output that is no JSON
        // array counts as 0, so the exit code is checked first to tell a failed run from an empty
        // history.
        const CliResult history = RunCli({QStringLiteral("history")});
        EXPECT_EQ(history.exitCode, 0) << history.err.toStdString();
        return QJsonDocument::fromJson(history.out.toUtf8()).array().size();
    }

    QTemporaryDir dir_;
};

// The document prints the transfer block and the amount.
const QString kTransferDocument = QStringLiteral(
    "[TabSheet1]\nCheckBox1=1\nEkouza1=00120\nEkouza2=5\nEkouza3=1234567\nEkanyucount=1\n"
    "Line00=#山田商店#\nSEfont5=10\n[TabSheet2]\nCheckBox2=1\nSEkingaku=25800\n");

// A character that is no digit is only warned about without --strict: the run exits 0 and the PDF
// is still written.
TEST_F(SlipWarnings, EachProblemIsWarnedWithTheFileAndTheRowsLineAndDrawn) {
    const QString doc = Write(QStringLiteral("doc.tvd"), kTransferDocument);
    // A blank line before the header: rows are named by their line in the file.
    const QString rows =
        Write(QStringLiteral("rows.csv"), QStringLiteral("\n口座番号3,金額\n1234567,100\n"
                                                         "123456x,200\n7654321,300\n"));
    const QString pdf = Path(QStringLiteral("rows.pdf"));
    const CliResult result = RunCli(
        {QStringLiteral("render"), doc, QStringLiteral("--rows"), rows, QStringLiteral("-o"), pdf});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    const QStringList lines = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("zelvora-cli: 警告: rows.csv の 4 行目: 口座番号（右）: "
                                        "半角数字以外の文字があります"),
                     }));
}

// Rows that fill a block the document leaves off would pay the document's payee with the rows'
// amounts: refused, naming each such column, whatever --strict says; nothing is written.
TEST_F(SlipWarnings, RowsFillingABlockTheDocumentLeavesOffAreRefused) {
    const QString doc = Write(QStringLiteral("doc.tvd"), kTransferDocument);
    const QString rows = Write(QStringLiteral("names.csv"),
                               QStringLiteral("郵便番号,名前,金額\n1000005,山田 太郎,100\n"));
    for (const char* command : {"render", "print"}) {
        SCOPED_TRACE(command);
        const QString pdf = Path(QStringLiteral("names.pdf"));
        QStringList arguments{QString::fromLatin1(command), doc, QStringLiteral("--rows"), rows};
        // The two commands get the same arguments but for the output path, which only render is
        // given here.
        if (QByteArray(command) == "render") {
            arguments << QStringLiteral("-o") << pdf;
        }
        const CliResult result = RunCli(arguments);
        EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
        const QStringList lines = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One line for each of the two refused columns and a closing line that gives the reason.
        // 金額 is not named, as the document does print the amount. This has to be an ASSERT because
        // the three lines are indexed next.
        ASSERT_EQ(lines.size(), 3) << result.err.toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("zelvora-cli: names.csv: 郵便番号: "
                                           "受取人を印刷しない設定のため印刷されません"));
        EXPECT_EQ(lines[1], QStringLiteral("zelvora-cli: names.csv: 名前: "
                                           "受取人を印刷しない設定のため印刷されません"));
        EXPECT_TRUE(lines[2].contains(QStringLiteral("印刷されないため")))
            << lines[2].toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(SlipWarnings, ADocumentsProblemNamesTheDocument) {
    // A copy is edited, so the shared document stays good for the other tests. Each text to
    // replace must match the document exactly, since replace does nothing when it finds no match.
    QString text = kTransferDocument;
    text.replace(QStringLiteral("Ekouza3=1234567"), QStringLiteral("Ekouza3=123456x"));
    // The comma is what makes this amount wrong: only half-width digits pass, so 25,800 is warned
    // about just as the x in the account is.
    text.replace(QStringLiteral("SEkingaku=25800"), QStringLiteral("SEkingaku=25,800"));
    const CliResult result =
        RunCli({QStringLiteral("render"), Write(QStringLiteral("doc.tvd"), text),
                QStringLiteral("-o"), Path(QStringLiteral("doc.png"))});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Without --rows there is no line to point at, so each message names the document and then the
    // field. The account comes before the amount, and a second problem is still told after the
    // first.
    EXPECT_EQ(result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{
                  QStringLiteral(
                      "zelvora-cli: 警告: doc.tvd: 口座番号（右）: 半角数字以外の文字があります"),
                  QStringLiteral("zelvora-cli: 警告: doc.tvd: 金額: 半角数字以外の文字があります"),
              }));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("doc.png"))));
}

TEST_F(SlipWarnings, StrictWritesNothingWhenThereIsAProblem) {
    QString text = kTransferDocument;
    text.replace(QStringLiteral("Ekouza3=1234567"), QStringLiteral("Ekouza3=123456x"));
    const QString doc = Write(QStringLiteral("doc.tvd"), text);
    const QString fresh = Path(QStringLiteral("fresh.pdf"));
    // The warning is the same as without --strict; the option adds a line that names itself and
    // turns the exit code from 0 to 1.
    const CliResult refused = RunCli(
        {QStringLiteral("render"), doc, QStringLiteral("-o"), fresh, QStringLiteral("--strict")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(
        QStringLiteral("zelvora-cli: 警告: doc.tvd: 口座番号（右）: 半角数字以外の文字があります")))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--strict"))) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(fresh));

    // A file already at the output path stays as it was.
    const QString old = Path(QStringLiteral("old.pdf"));
    // Comparing the bytes afterwards catches a run that empties the output file before it has
    // checked the slip, which a test for existence alone would miss.
    Put(old, "an earlier run's output");
    EXPECT_EQ(RunCli({QStringLiteral("render"), doc, QStringLiteral("-o"), old,
                      QStringLiteral("--strict")})
                  .exitCode,
              1);
    EXPECT_EQ(Bytes(old), QByteArray("an earlier run's output"));

    // A clean slip passes --strict without a word.
    const CliResult clean =
        RunCli({QStringLiteral("render"), Write(QStringLiteral("clean.tvd"), kTransferDocument),
                QStringLiteral("-o"), fresh, QStringLiteral("--strict")});
    // The refused run left no file at this path, so finding one now shows that this run wrote it.
    EXPECT_EQ(clean.exitCode, 0) << clean.err.toStdString();
    EXPECT_TRUE(clean.err.isEmpty()) << clean.err.toStdString();
    EXPECT_TRUE(QFile::exists(fresh));
}

// The boxes would take the first digits only, another amount or account: nothing is written and
// nothing recorded, with or without --strict, and the field and the line are named.
TEST_F(SlipWarnings, DigitsThatDoNotFitTheirBoxesWriteNothing) {
    // 12345678901 has 11 digits for 10 boxes, one too many.
    QString longAmount = kTransferDocument;
    longAmount.replace(QStringLiteral("SEkingaku=25800"), QStringLiteral("SEkingaku=12345678901"));
    const QString rows = Write(QStringLiteral("rows.csv"),
                               QStringLiteral("口座番号3,金額\n1234567,100\n12345678,200\n"));
    // The expected messages lack the 警告 of the other tests, because here the run is refused and
    // not merely warned about. The first two cases expect the same text, so --strict changes
    // nothing.
    const struct {
        const char* what;
        QString document;
        QStringList options;
        QString named;
    } cases[] = {
        {"the document's amount",
         longAmount,
         {},
         QStringLiteral("zelvora-cli: doc.tvd: 金額: 10 桁の枠に 11 桁あります")},
        {"the same with --strict",
         longAmount,
         {QStringLiteral("--strict")},
         QStringLiteral("zelvora-cli: doc.tvd: 金額: 10 桁の枠に 11 桁あります")},
        {"a row's account",
         kTransferDocument,
         {QStringLiteral("--rows"), rows},
         QStringLiteral(
             "zelvora-cli: rows.csv の 3 行目: 口座番号（右）: 7 桁の枠に 8 桁あります")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pdf = Path(QStringLiteral("out.pdf"));
        // Counted anew for each case, just before the run, so that the comparison below concerns
        // this run alone.
        const qsizetype recorded = Recorded();
        const CliResult result = RunCli(QStringList{QStringLiteral("render"),
                                                    Write(QStringLiteral("doc.tvd"), c.document),
                                                    QStringLiteral("-o"), pdf} +
                                        c.options);
        EXPECT_EQ(result.exitCode, 1);
        const QStringList lines = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The list is searched for a whole line, so the file, the line number, the field and both
        // digit counts must all match, not just part of the message.
        EXPECT_TRUE(lines.contains(c.named)) << result.err.toStdString();
        // value() gives an empty string for an index outside the list, so a run that prints
        // nothing fails the comparison here instead of reading out of range.
        EXPECT_EQ(lines.value(lines.size() - 1),
                  QStringLiteral("zelvora-cli: 数字が枠に収まらない払出書があるため出力しません"));
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(Recorded(), recorded);
    }
}

// A shift that moves items off the slip-sized page is told like a cut printer page; with
// --strict nothing is written and nothing recorded.
TEST_F(SlipWarnings, ItemsShiftedOffThePageAreWarned) {
    // The shifts are in tenths of a millimetre: 100 is 10 mm and 1200 is 120 mm. The message tells
    // how much is cut off, not how far the slip moved: the 10 mm shift loses 4.3 mm at the right
    // edge and the 120 mm shift 105.0 mm at the bottom.
    const struct {
        const char* what;
        const char* shift;  // the document's own
        const char* lost;
    } cases[] = {
        {"10 mm right: the amount's last box", "[TabSheet99]\nSEleftright=100\n", "右端 4.3 mm"},
        {"120 mm down: a blank page", "[TabSheet99]\nSEtopbottom=1200\n", "下端 105.0 mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString doc =
            Write(QStringLiteral("doc.tvd"), kTransferDocument + QString::fromUtf8(c.shift));
        const QString pdf = Path(QStringLiteral("shifted.pdf"));
        const qsizetype recorded = Recorded();
        // The strict run goes first, while no file exists at the path, so the check for a missing
        // file is about this run.
        const CliResult strict = RunCli(
            {QStringLiteral("render"), doc, QStringLiteral("-o"), pdf, QStringLiteral("--strict")});
        EXPECT_EQ(strict.exitCode, 1);
        const QString cut = QStringLiteral(
                                "zelvora-cli: 警告: 印刷位置の調整で払出書がページからはみ出し、"
                                "%1 が切れて出力されません")
                                .arg(QString::fromUtf8(c.lost));
        // Only part of the output is compared, because a strict run may add its own line after the
        // warning.
        EXPECT_TRUE(strict.err.contains(cut)) << strict.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(Recorded(), recorded);

        const CliResult warned = RunCli({QStringLiteral("render"), doc, QStringLiteral("-o"), pdf});
        EXPECT_EQ(warned.exitCode, 0) << warned.err.toStdString();
        EXPECT_TRUE(warned.err.contains(cut)) << warned.err.toStdString();
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(Recorded(), recorded + 1);  // written: a print like any other
        // The next case uses the same path and expects its strict run to leave it empty.
        QFile::remove(pdf);
    }
}

TEST_F(SlipWarnings, OrientationTakesPortraitLandscapeOrAuto) {
    const QString doc = Write(QStringLiteral("doc.tvd"), kTransferDocument);
    const CliResult result = RunCli({QStringLiteral("print"), doc, QStringLiteral("--orientation"),
                                     QStringLiteral("sideways")});
    // Exit code 2 means a wrong command line, while 1 in the tests above means slips that were
    // refused. The message has to name both the option and the bad value.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(QStringLiteral("--orientation")));
    EXPECT_TRUE(result.err.contains(QStringLiteral("sideways"))) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());

    // auto is a value that print would take, so the refusal can only come from the option not
    // belonging to render.
    const CliResult onRender = RunCli(
        {QStringLiteral("render"), doc, QStringLiteral("--orientation"), QStringLiteral("auto")});
    EXPECT_EQ(onRender.exitCode, 2);
    EXPECT_TRUE(onRender.err.contains(QStringLiteral("render では --orientation は使えません")))
        << onRender.err.toStdString();
}

}  // namespace
}  // namespace zelvora
