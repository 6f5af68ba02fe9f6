// zelvora-cli run as a separate program, as scripts run it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/shift_jis.h"
#include "render/print_geometry.h"
#include "settings/settings_document.h"
#include "slip/slip_fields.h"
#include "cli/render_output.h"
#include "support/pdf_words.h"
#include "support/run_cli.h"
#include "support/slip_field_values.h"
#include "support/svg_file.h"

namespace zelvora {
namespace {

using Result = CliResult;

// Each test gets its own fixture and so its own temporary folder. The helpers put input files
// there, Run starts the program as a separate process, and the test then judges the exit code, the
// two output texts and the files left in the folder. Because the program is another process, an
// input file must be closed before Run is called.
class CliTest : public testing::Test {
  protected:
    // The default environment is read afresh at each call. A test that must hide something of the
    // machine, such as its printers, its display or the user's settings, changes a copy and passes
    // that instead.
    static Result Run(const QStringList& arguments,
                      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) {
        return RunCli(arguments, environment);
    }

    // A settings document in code page 932 (lines given with "\n").
    QString Document(const QString& text, const QString& name = QStringLiteral("doc.tvd")) {
        QString crlf = text;
        // The text must hold bare "\n" only: a "\r\n" already in it would become "\r\r\n".
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        const QString path = dir_.filePath(name);
        QFile file(path);
        // Opening truncates, so a second document under the same name replaces the first. Tests
        // that loop over cases rely on this, and a test that needs two documents at once must name
        // one of them.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The text must be encodable in code page 932, because the result is dereferenced
        // directly. The bytes reach the disk when file is destroyed on return, before a caller can
        // start the program on the path.
        file.write(*shift_jis::Encode(crlf));
        return path;
    }
    // Builds the path and creates nothing, so it also serves for files that must not exist yet or
    // at all.
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Removed with all its contents when the fixture is destroyed, so nothing a test writes
    // through Path or Document outlives it.
    QTemporaryDir dir_;
};

TEST_F(CliTest, PrintersListTheBuiltInPdfPrinterWhenTheSystemHasNone) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The socket named here is never created, so the program reaches no CUPS server, and the
    // printers set up on the machine running the test cannot enter the list.
    environment.insert(QStringLiteral("CUPS_SERVER"), Path(QStringLiteral("no-cups.sock")));
    const Result result = Run({QStringLiteral("printers")}, environment);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonArray printers = QJsonDocument::fromJson(result.out.toUtf8()).array();
    ASSERT_EQ(printers.size(), 1) << result.out.toStdString();
    const QJsonObject pdf = printers.first().toObject();
    EXPECT_EQ(pdf.value("name").toString(), QStringLiteral("PDF"));
    EXPECT_TRUE(pdf.value("default").toBool());
    // The PDF printer's page is the slip's own size.
    EXPECT_EQ(pdf.value("paper").toString(), QStringLiteral("241x139"));
    EXPECT_EQ(pdf.value("size").toString(), QStringLiteral("241x139"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(pdf.value("dpi").toArray(), (QJsonArray{1200, 1200}));
    // Listed as the desktop program's, it is not print's: printers says so, and print says why.
    EXPECT_EQ(pdf.value("print"), QJsonValue(false));
    const QString doc = Document(QStringLiteral("[TabSheet2]\nCheckBox2=1\n"));
    // Both ways to the built-in printer are tried: with no printer named, and with it named
    // outright. Each must fail and point to the render command instead.
    for (const QStringList& printer : {QStringList{}, QStringList{"--printer", "PDF"}}) {
        SCOPED_TRACE(printer.join(' ').toStdString());
        const Result print = Run(QStringList{QStringLiteral("print"), doc} + printer, environment);
        EXPECT_EQ(print.exitCode, 1);
        EXPECT_TRUE(print.err.contains(QStringLiteral("render"))) << print.err.toStdString();
    }
}

TEST_F(CliTest, FilesThatCannotBeUsedExitOneNamingThem) {
    const QString doc = Document(QStringLiteral("[TabSheet2]\nCheckBox2=1\n"));
    const QString missing = Path(QStringLiteral("missing.tvd"));
    QFile binary(Path(QStringLiteral("binary.dat")));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // The length is given because the bytes end in NULs: 11 characters and two NULs make 13.
    // Without it the array would stop at the first NUL and the file would be plain text.
    binary.write(QByteArray("[TabSheet2]\0\0", 13));
    // The object lives until the end of the test, so without this close the bytes could still be
    // in its buffer when the program reads the file.
    binary.close();
    const QString unwritable = Path(QStringLiteral("no/such/folder/slip.pdf"));

    // Each case holds a command line and the one path its error message must name. The other files
    // in a command line are usable, so the failure can be put down to that path alone.
    const struct {
        const char* name;
        QStringList arguments;
        QString named;
    } cases[] = {
        {"missing document to render", {"render", missing}, missing},
        {"missing document to show", {"show", missing}, missing},
        {"document that is not text", {"show", binary.fileName()}, binary.fileName()},
        {"missing state file", {"show", doc, "--state", missing}, missing},
        {"output that cannot be written", {"render", doc, "-o", unwritable}, unwritable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(QDir::toNativeSeparators(c.named)))
            << result.err.toStdString();
        // The word is the Japanese for "usage". A file that cannot be used is not a wrong command
        // line, so the message must not carry the usage text.
        EXPECT_FALSE(result.err.contains(QStringLiteral("使い方")));
    }
    // The folders on this path do not exist either, and the failed render must not have left a
    // file there.
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(CliTest, ShowPrintsTheDocumentAndThePositionsAsJson) {
    // The text mixes ordinary values with edge cases checked below: "#" marks that keep a line's
    // outer spaces, a choice of 9 that comes out as -1, a font that is present but empty, a shift
    // that is no number, and a position that the document is not allowed to set.
    const QString doc = Document(
        QStringLiteral("[TabSheet1]\nCheckBox1=1\nEkouza1=00120\nCBfont1=OCRB\nEkanyucount=2\n"
                       "Line00=# 株式会社ゼルボラ #\nLine01=#経理部#\nComboBox11=2\nComboBox12=9\n"
                       "[ToolBar]\nSBhikae=0\n"
                       "[TabSheet2]\nSEkingaku=1000\nCBfont2=\n"
                       "[TabSheet4]\nMaddres=0\n"
                       "[TabSheet99]\nSEleftright=-30\nSEtopbottom=abc\nSEkanyuLLeft=1\n"));
    const QString state =
        Document(QStringLiteral("[TabSheet99]\nSEkanyuLLeft=900\nSEkouza1=x\nSEkingakTop=500\n"),
                 QStringLiteral("state.ini"));

    const Result withState = Run({QStringLiteral("show"), doc, QStringLiteral("--state"), state});
    ASSERT_EQ(withState.exitCode, 0) << withState.err.toStdString();
    EXPECT_TRUE(withState.err.contains(
        QStringLiteral("state.ini の 3 行目: 印刷位置 SEkouza1「x」が数値ではありません")))
        << withState.err.toStdString();
    QJsonParseError parseError;
    // Only the standard output is parsed, although this run also warns. The parse succeeds because
    // warnings go to the error output, so a script can read the JSON without filtering it.
    const QJsonObject json = QJsonDocument::fromJson(withState.out.toUtf8(), &parseError).object();
    ASSERT_EQ(parseError.error, QJsonParseError::NoError) << withState.out.toStdString();

    // The full set of member names. A name missing from the output fails the test and so does an
    // extra one, so this list has to change together with what show prints.
    QStringList expectedNames =
        QStringLiteral(
            "CheckBox1 Ekouza1 Ekouza2 Ekouza3 CBfont1 SpinEditFont1 Ekanyu CBfont5 SEfont5 "
            "CheckBoxfont5 CheckBox4 Ezip Maddres Ename CBfont4 SEfont4 SEfont441 CheckBox2 "
            "SEkingaku CBfont2 SpinEditFont2 CheckBox3 MemoTsuushin CBfont3 SEtsushin ComboBox11 "
            "Eharaikouza2 ComboBox12 Eseikyu CheckBox5 SEleftright SEtopbottom SBhikae "
            "LeftRightOffset TopBottomOffset "
            "SEkanyuLleft SEkanyuLright SEkanyuLtop SEkanyuLbottom SEkouza1 SEharaiLleft "
            "SEharaiLright SEharaiLtop SEharaiLbottom SEzipleft SEziptop SEharainameLeft "
            "SEharainameRight SEharainameTop SEharainameBottom SEkingakLeft SEkingakRight "
            "SEkingakTop SEkingakBottom SEtokushu")
            .split(QLatin1Char(' '));
    QStringList names = json.keys();
    names.sort();
    // Both lists are sorted, so the order of the members is not part of what is checked.
    expectedNames.sort();
    EXPECT_EQ(names, expectedNames);

    // The JSON type counts as well as the value: SEfont5 is the text "10" while ComboBox11 is the
    // number 2. A shift appears twice, as the text of its field and as the number used, so "abc"
    // gives the text "0" and the offset 0.
    const struct {
        const char* member;
        QJsonValue value;
    } members[] = {
        {"CheckBox1", true},
        {"SBhikae", false},
        {"Ekouza1", "00120"},
        {"Ekanyu", QJsonArray{" 株式会社ゼルボラ ", "経理部"}},
        {"Maddres", QJsonArray{}},
        {"CBfont1", "OCRB"},
        {"CBfont2", ""},
        {"CBfont3", "ＭＳ 明朝"},
        {"SEfont5", "10"},
        {"ComboBox11", 2},
        {"ComboBox12", -1},
        {"SEkingaku", "1000"},
        {"SEleftright", "-30"},
        {"LeftRightOffset", -30},
        {"SEtopbottom", "0"},  // not a number: no shift, as it has always printed
        {"TopBottomOffset", 0},
        // Positions come from the state file only, never from the document.
        {"SEkanyuLleft", "900"},
        {"SEkouza1", "300"},  // not a number: the standard place, with a warning
        {"SEtokushu", "300"},
        {"SEharainameLeft", "410"},
        {"SEkingakTop", "500"},  // the state file keeps the positions older files had no key for
    };
    for (const auto& m : members) {
        SCOPED_TRACE(m.member);
        // A member that is absent reads as undefined, which equals none of the values in the
        // table, so it fails here rather than passing as empty.
        EXPECT_EQ(json.value(QLatin1String(m.member)), m.value);
    }

    // Without a start-up state file: a new user's positions, the standard ones.
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    bare.remove(QStringLiteral("QT_QPA_PLATFORM"));  // it needs no display either
    bare.remove(QStringLiteral("DISPLAY"));
    bare.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The folder is never created, so the saved settings of whoever runs the test cannot be picked
    // up as the start-up state.
    bare.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("empty-config")));
    const Result firstStart = Run({QStringLiteral("show"), doc}, bare);
    ASSERT_EQ(firstStart.exitCode, 0) << firstStart.err.toStdString();
    const QJsonObject first = QJsonDocument::fromJson(firstStart.out.toUtf8()).object();
    // The same member was 900 with the state file above, so 878 shows that the standard position
    // is back once no state is given.
    EXPECT_EQ(first.value(QStringLiteral("SEkanyuLleft")), QJsonValue("878"));
    EXPECT_EQ(first.value(QStringLiteral("SEkouza1")), QJsonValue("300"));
}

// The value show must print for a field of the slip, worked out from the field table and not from
// the program's output. The kind decides which member pointer of the field is read and which JSON
// type results: a flag becomes a boolean, a choice a number, lines an array, and a size its number
// written as text.
QJsonValue JsonOf(const SlipField& field, const SlipRecord& slip) {
    switch (field.kind) {
        case SlipFieldKind::Flag:
            return slip.*field.flag;
        case SlipFieldKind::Choice:
            return slip.*field.choice;
        case SlipFieldKind::Lines:
            return QJsonArray::fromStringList(slip.*field.lines);
        case SlipFieldKind::Size:
            return QString::number(slip.*field.number);  // as texts, as the fields show them
        case SlipFieldKind::Line:
        case SlipFieldKind::Font:
            // Single lines and fonts share the plain text returned after the switch. There is no
            // default case, so a compiler that checks switches over enumerations can point out a
            // kind added later.
            break;
    }
    return slip.*field.text;
}

// Whatever row the field table holds: the field, changed alone, is saved, read back and shown
// under its control's name, and no other field moves.
// A position that is not a number prints at the standard place and is warned of with the file and
// its line; with --strict nothing is written.
TEST_F(CliTest, APositionThatIsNoNumberIsWarnedOfWithItsFileAndLine) {
    const QString doc = Document(QStringLiteral("[TabSheet2]\nCheckBox2=1\nSEkingaku=1000\n"));
    const QString state =
        Document(QStringLiteral("[Form]\nLeft=1\n[TabSheet99]\nSEkouza1=３００ｍｍ\n"),
                 QStringLiteral("state.ini"));
    const QString warning = QStringLiteral("zelvora-cli: 警告: ") +
                            QDir::toNativeSeparators(state) +
                            QStringLiteral(
                                " の 4 行目: 印刷位置 SEkouza1「３００ｍｍ」が数値では"
                                "ありません（標準の位置で印刷します）");

    // The option stands before the document here and after it in the render runs below: both
    // orders must be understood.
    const Result shown = Run({QStringLiteral("show"), QStringLiteral("--state"), state, doc});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_TRUE(shown.err.contains(warning)) << shown.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(shown.out.toUtf8()).object();
    EXPECT_EQ(json.value(QStringLiteral("SEkouza1")), QJsonValue("300"));

    const QString pdf = Path(QStringLiteral("out.pdf"));
    const QStringList render = {
        QStringLiteral("render"),   doc, QStringLiteral("--state"),     state,
        QStringLiteral("--output"), pdf, QStringLiteral("--no-history")};
    // The strict run has to come first. Both runs write to the same path, so once the lenient run
    // has made the PDF, its absence could no longer be checked.
    const Result strict = Run(render + QStringList{QStringLiteral("--strict")});
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_TRUE(strict.err.contains(warning)) << strict.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    // The same arguments without --strict: the warning stays the same, but the exit code is 0 and
    // the PDF is written.
    const Result lenient = Run(render);
    EXPECT_EQ(lenient.exitCode, 0) << lenient.err.toStdString();
    EXPECT_TRUE(lenient.err.contains(warning)) << lenient.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

// Starts from the settings loaded from a file that does not exist. For each field it changes that
// one value, saves the document, loads it in this process and then runs show on it, so both the
// loader and the separate program must give the value back.
TEST_F(CliTest, EveryTableFieldRoundTripsThroughADocumentAndShow) {
    SettingsState empty;
    // A missing file is no error to LoadSettings: it returns an empty message, and the state it
    // leaves is the baseline for every field below.
    ASSERT_EQ(LoadSettings(Path(QStringLiteral("none.tvd")), empty, QSize(1920, 1080)), QString());
    for (const SlipField& field : SlipFields()) {
        SCOPED_TRACE(field.name);
        SettingsState state = empty;
        testing_support::SetUnusualValue(field, state.slip, QStringLiteral("どこにもない書体"));
        // Guards the test itself: if the unusual value equalled the baseline, a field that is
        // never saved would still seem to survive the round trip.
        ASSERT_NE(JsonOf(field, state.slip), JsonOf(field, empty.slip));
        const QString doc = Path(field.Name() + QStringLiteral(".tvd"));
        SaveSettings(doc, state, PrintPositions::FirstStart());

        SettingsState read = empty;
        EXPECT_EQ(LoadSettings(doc, read, QSize(1920, 1080)), QString());
        // The whole slip is compared, not just the changed field, so a value that lands in another
        // field as well is caught.
        EXPECT_EQ(read.slip, state.slip);

        const Result shown = Run({QStringLiteral("show"), doc});
        ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
        const QJsonObject json = QJsonDocument::fromJson(shown.out.toUtf8()).object();
        // All fields are checked for each changed one, which finds a value shown under the wrong
        // control's name.
        for (const SlipField& other : SlipFields()) {
            EXPECT_EQ(json.value(other.Name()), JsonOf(other, state.slip)) << other.name;
        }
    }
}

// A PDF point is 1/72 inch and an inch is 25.4 mm, so a point is about 0.353 mm. Word positions
// read back from a PDF are multiplied by this before they are compared with places on the slip.
constexpr double kMillimetresPerPoint = 25.4 / 72.0;

TEST_F(CliTest, DigitFieldsWithOtherCharactersAreReportedButDrawn) {
    // One account number digit is full-width and the amount holds a comma. Both are reported by
    // the field's caption, yet the exit code stays 0 and the PDF is written.
    const QString doc = Document(QStringLiteral(
        "[TabSheet1]\nCheckBox1=1\nEkouza1=0012３\n[TabSheet2]\nCheckBox2=1\nSEkingaku=25,800\n"));
    const Result result = Run(
        {QStringLiteral("render"), doc, QStringLiteral("-o"), Path(QStringLiteral("digits.pdf"))});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(
        result.err.contains(QStringLiteral("警告: doc.tvd: 金額: 半角数字以外の文字があります")))
        << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("口座番号（左）: 半角数字以外の文字があります")))
        << result.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("digits.pdf"))));
}

TEST_F(CliTest, RenderedPdfCentresEachAmountDigitInItsBox) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: cannot read the PDF back";
    }
    // The cases vary the font, the resolution and the shift one at a time from the first, so a
    // failure shows which of them moved the digits.
    const struct {
        const char* font;
        int dpi;
        int shift;  // whole-print shift to the right, 0.1 mm
    } cases[] = {
        {"OCRB", 600, 0},
        {"ＭＳ ゴシック", 600, 0},
        {"OCRB", 1200, 0},
        {"OCRB", 600, -25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.font << " at " << c.dpi << " dpi, shift " << c.shift);
        // SBhikae=0 leaves the stub out, so the amount's ten digits are the only words on the
        // page.
        const QString doc = Document(
            QStringLiteral("[TabSheet2]\nCheckBox2=1\nSEkingaku=1234567890\nCBfont2=%1\n"
                           "SpinEditFont2=12\n[ToolBar]\nSBhikae=0\n[TabSheet99]\nSEleftright=%2\n")
                .arg(QString::fromUtf8(c.font))
                .arg(c.shift));
        const QString pdf = Path(QStringLiteral("amount.pdf"));
        const Result result =
            Run({QStringLiteral("render"), doc, QStringLiteral("-o"), pdf, QStringLiteral("--dpi"),
                 QString::number(c.dpi), QStringLiteral("--copies"), QStringLiteral("3")});
        // Every case writes the same file name, so this must stop the test on a failure: reading
        // on could take the previous case's PDF for this one's.
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();

        const QList<QList<Word>> pages = WordsOf(pdf);
        ASSERT_EQ(pages.size(), 3);
        for (const QList<Word>& page : pages) {
            QList<Word> digits = page;
            // Sorting by the left edge ties digit i to box 16 + i without relying on the order in
            // which the words were read from the PDF.
            std::sort(digits.begin(), digits.end(),
                      [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
            // Must be an ASSERT, because the loop below indexes ten digits.
            ASSERT_EQ(digits.size(), 10);
            for (int i = 0; i < 10; ++i) {
                const int box = 16 + i;  // "1234567890" fills the amount's last ten boxes
                // The middle between a box's left edge and the next box's left edge. Lengths on
                // the slip are in 0.1 mm, so the sum is divided by 10 to give millimetres: a shift
                // of -25 moves the expected centre 2.5 mm to the left.
                const double boxCentre =
                    (DigitLeft + c.shift + (DigitOffset(box) + DigitOffset(box + 1)) / 2.0) / 10;
                const double centre = (digits[i].xMin + digits[i].xMax) / 2 * kMillimetresPerPoint;
                // The amount reads 1 to 9 and then 0, and the remainder gives that last digit: for
                // i = 9, 10 % 10 is 0.
                EXPECT_EQ(digits[i].text, QString::number((i + 1) % 10));
                EXPECT_NEAR(centre, boxCentre, 0.2) << "box " << box;
            }
        }
    }
}

// Every position scales about the form's corner, then shifts: the amount's digits stay centred
// in their scaled boxes, and the rows move apart by the vertical scale.
TEST_F(CliTest, RenderedPdfScalesPositionsAboutTheFormsCorner) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: cannot read the PDF back";
    }
    // In 0.1 mm, so 2 mm. It is added after scaling in the expected centre below, and so is the
    // same at 99 % and at 101 %.
    constexpr int kShift = 20;
    // SBhikae=1 prints the stub too. Its copy of the amount is the second row, needed to measure
    // the vertical scale.
    const QString doc = Document(
        QStringLiteral("[TabSheet2]\nCheckBox2=1\nSEkingaku=1234567890\nCBfont2=OCRB\n"
                       "SpinEditFont2=12\n[ToolBar]\nSBhikae=1\n[TabSheet99]\nSEleftright=%1\n")
            .arg(kShift));
    for (const char* percent : {"99", "101"}) {
        SCOPED_TRACE(percent);
        const double scale = QString::fromLatin1(percent).toDouble() / 100;
        const QString pdf = Path(QStringLiteral("scaled.pdf"));
        const Result result = Run({QStringLiteral("render"), doc, QStringLiteral("-o"), pdf,
                                   QStringLiteral("--scale-x"), QLatin1String(percent),
                                   QStringLiteral("--scale-y"), QLatin1String(percent)});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();

        const QList<QList<Word>> pages = WordsOf(pdf);
        ASSERT_EQ(pages.size(), 1);
        QList<Word> amount, stub;  // row 180 and the stub's row 510
        // The rows lie at about 18 and 51 mm, so 35 mm falls between them. One percent of scale
        // moves the lower row by only about 0.5 mm, far too little to cross that line.
        for (const Word& word : pages[0]) {
            (word.yMin * kMillimetresPerPoint < 35 ? amount : stub).append(word);
        }
        std::sort(amount.begin(), amount.end(),
                  [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
        ASSERT_EQ(amount.size(), 10);
        // The stub's digits stay unsorted because only the height of its first word is used, and
        // all ten share one row.
        ASSERT_EQ(stub.size(), 10);
        for (int i = 0; i < 10; ++i) {
            const int box = 16 + i;
            const double boxCentre =
                ((DigitLeft + (DigitOffset(box) + DigitOffset(box + 1)) / 2.0) * scale + kShift) /
                10;
            const double centre = (amount[i].xMin + amount[i].xMax) / 2 * kMillimetresPerPoint;
            EXPECT_NEAR(centre, boxCentre, 0.2) << "box " << box;
        }
        // 33.0 mm between the rows at 100 %: 32.67 at 99 %, 33.33 at 101 %.
        EXPECT_NEAR((stub[0].yMin - amount[0].yMin) * kMillimetresPerPoint, 33.0 * scale, 0.1);
    }
}

TEST_F(CliTest, CalibrateDrawsTheAlignmentSheetWithTheScaleInForce) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: cannot read the PDF back";
    }
    for (const char* percent : {"100", "101.5"}) {
        SCOPED_TRACE(percent);
        // The label sought below is expected at 112.0 mm times this factor: 112.0 mm at 100 % and
        // 113.68 mm at 101.5 %. A sheet drawn without the scale would miss the second by far more
        // than the 0.2 mm allowed.
        const double scale = QString::fromLatin1(percent).toDouble() / 100;
        const QString pdf = Path(QStringLiteral("sheet.pdf"));
        const Result result = Run({QStringLiteral("calibrate"), QStringLiteral("-o"), pdf,
                                   QStringLiteral("--scale-x"), QLatin1String(percent)});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QList<QList<Word>> pages = WordsOf(pdf);
        ASSERT_EQ(pages.size(), 1);
        QStringList texts;
        const Word* across = nullptr;
        for (const Word& word : pages[0]) {
            texts.append(word.text);
            if (word.text == QLatin1String("200.0")) {
                // Points into pages, which must therefore live unchanged until the position has
                // been checked.
                across = &word;
            }
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("100.0")));
        // The title may be read back as several words, so the words are joined with nothing
        // between them before it is looked for.
        EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("位置合わせ用紙")));
        ASSERT_NE(across, nullptr) << texts.join(' ').toStdString();
        // The label starts 8 mm left of the middle between the crosshairs (120 mm).
        EXPECT_NEAR(across->xMin * kMillimetresPerPoint, 112.0 * scale, 0.2);
    }
}

TEST_F(CliTest, ImagesHaveTheSlipsSize) {
    const QString doc = Document(QStringLiteral("[TabSheet2]\nCheckBox2=1\nSEkingaku=1000\n"));
    // The sizes are 240.5 by 139.5 mm at the given resolution, rounded to whole pixels. At 300 dpi
    // the width is 240.5 / 25.4 * 300 = 2840.6, so 2841, and the height is 1647.6, so 1648. The
    // second name checks that the ending is recognised in capitals too.
    const struct {
        const char* file;
        int dpi;
        QSize pixels;
    } cases[] = {
        {"slip.png", 300, {2841, 1648}},
        {"slip.PNG", 96, {909, 527}},
        {"slip.svg", 600, {5681, 3295}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString output = Path(QLatin1String(c.file));
        const Result result =
            Run({QStringLiteral("render"), doc, QStringLiteral("-o"), output,
                 QStringLiteral("--dpi"), QString::number(c.dpi), QStringLiteral("--outline")});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        if (output.endsWith(QLatin1String(".svg"))) {
            QFile file(output);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString svg = QString::fromUtf8(file.readAll());
            // Whole pixels: within one pixel of 240.5 by 139.5 mm.
            static const QRegularExpression size(
                QStringLiteral(R"re(<svg width="([\d.]+)mm" height="([\d.]+)mm")re"));
            const QRegularExpressionMatch m = size.match(svg);
            ASSERT_TRUE(m.hasMatch()) << svg.left(300).toStdString();
            // The tolerance is the width of one pixel: 0.042 mm at 600 dpi.
            EXPECT_NEAR(m.captured(1).toDouble(), 240.5, 25.4 / c.dpi);
            EXPECT_NEAR(m.captured(2).toDouble(), 139.5, 25.4 / c.dpi);
            const std::optional<QRect> box = SvgViewBox(output);
            ASSERT_TRUE(box) << "no SVG";
            EXPECT_EQ(box->size(), c.pixels);
        } else {
            const QImage image(output, "PNG");
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), c.pixels);
            // PNG stores whole dots per metre, so the resolution does not come back exactly: 300
            // dpi is kept as 11811 and reads as 299.9994.
            EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, c.dpi, 0.5);
            // The corner must be opaque white: a transparent or black background would fail here.
            EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
            // Shrinking the page to a single pixel averages it, so ink anywhere pulls the value
            // below pure white without the test having to know where the ink lies.
            EXPECT_LT(image.convertToFormat(QImage::Format_Grayscale8)
                          .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .pixelColor(0, 0)
                          .value(),
                      255);  // something was drawn
        }
    }
}

// A PNG page is held whole in memory while it is drawn: past its pixel budget it is refused
// before anything is drawn, naming the highest resolution that fits.
TEST_F(CliTest, APngPagePastItsPixelBudgetIsRefused) {
    const QString doc = Document(QStringLiteral("[TabSheet2]\nCheckBox2=1\nSEkingaku=1000\n"));
    // The first value is the lowest resolution that must be refused. The slip covers about 52
    // square inches, so 80 million pixels are used up near 1240 dpi, while 2400 dpi would need
    // about 300 million.
    for (const int dpi : {cli::MaxPngDpi() + 1, 2400}) {
        SCOPED_TRACE(dpi);
        const QString output = Path(QStringLiteral("large.png"));
        const Result result = Run({QStringLiteral("render"), doc, QStringLiteral("-o"), output,
                                   QStringLiteral("--dpi"), QString::number(dpi)});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(QStringLiteral("8000 万画素までです")))
            << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(
            QStringLiteral("--dpi を %1 以下にしてください").arg(cli::MaxPngDpi())))
            << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(output));
    }
    // Keeps the limit from sinking so far that 1200 dpi, about 75 million pixels, would be
    // refused.
    EXPECT_GE(cli::MaxPngDpi(), 1200);
}

// A rows file (lines given with "\n", written as CR LF in UTF-8).
QString WriteRows(const QString& path, QString text) {
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // No byte order mark is written, so the program has to take the rows as UTF-8 without one.
    file.write(text.toUtf8());
    return path;
}

TEST_F(CliTest, RenderedRowsPutEachRowsValuesOnItsOwnPages) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: cannot read the PDF back";
    }
    // The document prints the amount and the recipient; the rows change the name and amount.
    const QString doc =
        Document(QStringLiteral("[TabSheet2]\nCheckBox2=1\nSEkingaku=999\nCBfont2=OCRB\n[ToolBar]\n"
                                "SBhikae=0\n[TabSheet4]\nCheckBox4=1\nEname=Document\n"));
    // One column is headed by a caption and the other by a control's name, and one cell is quoted:
    // all of these must be understood. Gamma's empty cell has to clear the document's 999 instead
    // of falling back to it.
    const QString rows = WriteRows(Path(QStringLiteral("rows.csv")),
                                   QStringLiteral("名前,SEkingaku\nAlpha,1500\n\"Beta\",20\n"
                                                  "Gamma,\n"));
    const QString pdf = Path(QStringLiteral("rows.pdf"));
    const Result result =
        Run({QStringLiteral("render"), doc, QStringLiteral("--rows"), rows, QStringLiteral("-o"),
             pdf, QStringLiteral("--copies"), QStringLiteral("2")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();

    const QList<QList<Word>> pages = WordsOf(pdf);
    // Three rows of two copies each.
    ASSERT_EQ(pages.size(), 6);
    const struct {
        const char* name;
        const char* amount;  // the amount's digits, left to right; an empty cell prints none
    } expected[] = {{"Alpha", "1500"}, {"Beta", "20"}, {"Gamma", ""}};
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page + 1);
        QList<Word> words = pages[page];
        std::sort(words.begin(), words.end(),
                  [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
        QStringList names;
        QString digits;
        for (const Word& word : words) {
            // Each digit of the amount comes back as a word of its own, and that is what tells it
            // from a name. The test's names must therefore not be single digits.
            if (word.text.size() == 1 && word.text.at(0).isDigit()) {
                digits += word.text;
            } else {
                names.append(word.text);
            }
        }
        // The copies of a row lie together: pages 0 and 1 are Alpha's, 2 and 3 Beta's, 4 and 5
        // Gamma's.
        const auto& row = expected[page / 2];
        EXPECT_EQ(names, QStringList{QString::fromUtf8(row.name)});
        EXPECT_EQ(digits, QString::fromUtf8(row.amount));
    }
}

TEST_F(CliTest, RowsWithAFaultRenderAndPrintNothing) {
    const QString doc = Document(QStringLiteral("[TabSheet2]\nCheckBox2=1\n"));
    // The faulty amount has a capital letter O in place of a zero. The row before it is sound, and
    // must not be rendered or printed on its own.
    const QString rows =
        WriteRows(Path(QStringLiteral("bad.csv")), QStringLiteral("金額,名前\n100,a\n1O0,b\n"));
    const QString pdf = Path(QStringLiteral("bad.pdf"));
    for (const QString& command : {QStringLiteral("render"), QStringLiteral("print")}) {
        SCOPED_TRACE(command.toStdString());
        QStringList arguments{command, doc, QStringLiteral("--rows"), rows};
        if (command == QLatin1String("render")) {
            arguments << QStringLiteral("-o") << pdf;
        } else {
            // Not expected to be any printer's name, so nothing should reach paper even if the
            // rows were wrongly accepted. The message checked below must be about the rows and not
            // about this printer.
            arguments << QStringLiteral("--printer") << QStringLiteral("zelvora-no-such-printer");
        }
        const Result result = Run(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(
            QStringLiteral("bad.csv の 3 行目: 金額 は数字だけにしてください: 1O0")))
            << result.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// Every faulty line is told in one run, the first hundred by line and the rest counted; the
// clean rows between them print nothing either.
TEST_F(CliTest, EveryFaultyLineOfTheRowsIsToldUpToAHundred) {
    const QString doc =
        Document(QStringLiteral("[TabSheet2]\nCheckBox2=1\n[TabSheet4]\nCheckBox4=1\n"));
    // The cases sit around the limit: 100 faults are all listed with no line for a remainder,
    // while 103 give 100 listed and 3 counted.
    const struct {
        int faulty;
        int listed;
        int counted;
    } cases[] = {{1, 1, 0}, {100, 100, 0}, {103, 100, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.faulty);
        QString text = QStringLiteral("金額,名前\n");
        for (int i = 0; i < c.faulty; ++i) {
            text += QStringLiteral("100,a\n\"12,3O0\",b\n");
        }
        const QString rows = WriteRows(Path(QStringLiteral("many.csv")), text);
        const QString pdf = Path(QStringLiteral("many.pdf"));
        const Result result =
            Run({QStringLiteral("render"), doc, QStringLiteral("--rows"), rows, "-o", pdf});
        EXPECT_EQ(result.exitCode, 1);
        const QStringList lines = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One line for each listed fault, one for the remainder if there is one, and a closing
        // line: 1 + 0 + 1 = 2 for a single fault and 100 + 1 + 1 = 102 for 103 faults. It must be
        // an ASSERT because the lines are indexed below.
        ASSERT_EQ(lines.size(), c.listed + (c.counted > 0 ? 1 : 0) + 1) << result.err.toStdString();
        EXPECT_EQ(lines[0],
                  QStringLiteral("zelvora-cli: many.csv の 3 行目: 金額 は数字だけにしてください: "
                                 "12,3O0"));
        EXPECT_TRUE(
            lines[c.listed - 1].contains(QStringLiteral("の %1 行目").arg(2 * c.listed + 1)));
        if (c.counted > 0) {
            EXPECT_EQ(
                lines[c.listed],
                QStringLiteral("zelvora-cli: many.csv: ほか %1 行に誤りがあります").arg(c.counted));
        }
        // The closing line gives the total with the unlisted faults included: 103, not 100.
        EXPECT_TRUE(lines.last().contains(QStringLiteral("%1 行に誤りがある").arg(c.faulty)))
            << lines.last().toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(CliTest, PrintToAnUnknownPrinterNamesThePrintersThereAre) {
    const QString doc = Document(QStringLiteral("[TabSheet2]\nCheckBox2=1\n"));
    const Result result =
        Run({QStringLiteral("print"), doc, QStringLiteral("--printer"), QStringLiteral("Nowhere")});
    EXPECT_EQ(result.exitCode, 1);
    // The match ends where the list of usable printers begins, because those depend on the machine
    // the test runs on.
    EXPECT_TRUE(result.err.contains(QStringLiteral("プリンタ Nowhere はありません（使える")))
        << result.err.toStdString();
}

}  // namespace
}  // namespace zelvora
