/*
 * Checks how a measured calibration sheet becomes a printer's correction, how corrections are kept
 * by printer name in an INI file, and how one is joined with a slip's own shift. Calibrate works
 * on values alone and returns either a calibration or a problem text. The store reads its file
 * when constructed, Set changes it in memory and Save writes it, so the tests construct a second
 * store on the same path to see what reached the disk. Shifts and distances are in 0.1 mm, and
 * scales in hundredths of a per cent, with 10000 for 100 %.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "calibration/printer_calibration.h"
#include "platform/ini_file.h"
#include "settings/settings_document.h"
#include "slip/slip_record.h"

namespace zelvora {
namespace {

PrinterCalibration Calibration(int leftRight, int topBottom, int scaleX, int scaleY) {
    return {leftRight, topBottom, PrintScale{scaleX, scaleY}};
}

// The new scale is the current one times nominal over measured, rounded: 10100 * 2000 / 2010 =
// 10049.75 gives 10050. The measured corner is added to the current shift, so 30 and 15 give 45.
// Both start from the calibration in force because the measured sheet was printed with it.
TEST(CalibrateTest, ScalesByNominalOverMeasuredAndMovesToTheFormsCorner) {
    const struct {
        const char* name;
        PrinterCalibration current;
        CalibrationMeasurement measured;
        PrinterCalibration expected;
    } cases[] = {
        {"as printed: nothing changes", {}, {2000, 1000, 0, 0}, {}},
        {"feed stretches half a per cent", {}, {2010, 1005, 0, 0}, Calibration(0, 0, 9950, 9950)},
        {"shrinks across only", {}, {1990, 1000, 0, 0}, Calibration(0, 0, 10050, 10000)},
        {"rounds to the nearest hundredth", {}, {2003, 999, 0, 0}, Calibration(0, 0, 9985, 10010)},
        {"corrects what is already in force",
         Calibration(0, 0, 10100, 9900),
         {2010, 990, 0, 0},
         Calibration(0, 0, 10050, 10000)},
        {"the form's corner moves the shift",
         Calibration(30, -20, 10000, 10000),
         {2000, 1000, 15, -5},
         Calibration(45, -25, 10000, 10000)},
        {"just inside 5 %", {}, {1905, 1052, 0, 0}, Calibration(0, 0, 10499, 9506)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationResult result = Calibrate(c.current, c.measured);
        ASSERT_TRUE(result.calibration) << result.problem.toStdString();
        EXPECT_EQ(*result.calibration, c.expected);
        EXPECT_TRUE(result.problem.isEmpty());
    }
}

// A single reading is refused when it alone calls for a scale outside 95 to 105 %: 1900 across
// would need 105.26 %, and 1060 down 94.34 %. A reading that passes can still push the total out
// of range: 10400 * 2000 / 1960 gives 10612, reported as 106.12 %. Shifts are refused by their
// sum, as in 9990 + 20 = 10010.
TEST(CalibrateTest, RefusesWhatCannotBeAMeasurementOrLeavesTheRange) {
    const struct {
        const char* name;
        PrinterCalibration current;
        CalibrationMeasurement measured;
        const char* problem;
    } cases[] = {
        {"nothing measured across", {}, {0, 1000, 0, 0}, "横の間隔を 0 より大きい"},
        {"more than 5 % short", {}, {1900, 1000, 0, 0}, "横の間隔 190.0 mm は 200.0 mm から 5 %"},
        {"more than 5 % long down", {}, {2000, 1060, 0, 0}, "縦の間隔 106.0 mm"},
        {"result beyond 105 %",
         Calibration(0, 0, 10400, 10000),
         {1960, 1000, 0, 0},
         "横の倍率が 106.12 % になり"},
        {"result below 95 %",
         Calibration(0, 0, 10000, 9600),
         {2000, 1020, 0, 0},
         "縦の倍率が 94.12 %"},
        {"shift beyond its range",
         Calibration(9990, 0, 10000, 10000),
         {2000, 1000, 20, 0},
         "「右へ」が 10010 になり"},
        {"shift below its range",
         Calibration(0, -9990, 10000, 10000),
         {2000, 1000, 0, -999},
         "「下へ」が -10989"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationResult result = Calibrate(c.current, c.measured);
        EXPECT_FALSE(result.calibration);
        EXPECT_TRUE(result.problem.contains(QString::fromUtf8(c.problem)))
            << result.problem.toStdString();
    }
}

class PrinterStoreTest : public testing::Test {
  protected:
    QString Path() const { return dir_.filePath(QStringLiteral("zelvora.ini")); }
    QTemporaryDir dir_;
};

// Names that would break an INI file written as they are, each kept apart from the others.
TEST_F(PrinterStoreTest, AnyPrinterNameRoundTripsWithoutBreakingTheFile) {
    // Brackets, semicolons, equals signs and line breaks have a meaning in an INI file, and the
    // slash separates the printer's name from the key. Edge blanks and quotes are easily lost when
    // a value is read back.
    const QString names[] = {
        QStringLiteral("Office"),
        QStringLiteral("Office [2F]; A4=yes"),
        QStringLiteral("事務所のプリンタ　①"),
        QStringLiteral("line\r\nbreak"),
        QStringLiteral(" blank edges "),
        QStringLiteral("\"quoted\""),
        QStringLiteral("Office/SEleftright"),
        QStringLiteral("😀 emoji"),
    };
    {
        PrinterCalibrationStore store(Path());
        int n = 0;
        for (const QString& name : names) {
            ++n;
            // Every name gets its own numbers, so two names that ended up under the same key would
            // show as a wrong value and not pass unnoticed.
            store.Set(name, Calibration(n, -n, 10000 + n, 10000 - n));
        }
        store.Save();
    }
    const PrinterCalibrationStore reread(Path());
    int n = 0;
    for (const QString& name : names) {
        ++n;
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(reread.Find(name), Calibration(n, -n, 10000 + n, 10000 - n));
    }
    EXPECT_FALSE(reread.Find(QStringLiteral("Unknown")));
    // The beginning of a stored name must not match that name.
    EXPECT_FALSE(reread.Find(QStringLiteral("Office [2F]")));

    const IniFile ini(Path());
    EXPECT_TRUE(ini.loadError().isEmpty());
    const QStringList lines = ini.Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One section line and four keys for each of the eight names, 33 in all; an unescaped line
    // break in a name would add to them.
    EXPECT_EQ(lines.size(), 1 + 4 * static_cast<int>(std::size(names)));
    EXPECT_EQ(lines.first(), "[PrinterCalibration]");
    EXPECT_TRUE(lines.contains(QStringLiteral("Office%20%5B2F%5D%3B%20A4%3Dyes/ScaleX=100.02")));
}

TEST_F(PrinterStoreTest, SurvivesTheStateWriterAndIsIgnoredByItsReader) {
    PrinterCalibrationStore store(Path());
    store.Set(QStringLiteral("Office"), Calibration(25, -10, 10050, 9980));
    store.Save();

    SettingsState state;
    state.slip.SEleftright = 70;
    // The settings go to the same file as the calibrations, so saving them must keep the section
    // it does not own. The lookup below also uses another case, as names are matched without
    // regard to it.
    SaveSettings(Path(), state, PrintPositions::FirstStart());
    EXPECT_EQ(PrinterCalibrationStore(Path()).Find(QStringLiteral("office")),
              Calibration(25, -10, 10050, 9980));

    SettingsState read;
    ASSERT_EQ(LoadSettings(Path(), read, QSize(1920, 1080)), QString());
    EXPECT_EQ(read.slip.SEleftright, 70);  // the document's own key keeps its meaning
}

TEST_F(PrinterStoreTest, HandEditedValuesReadLeniently) {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each key falls back by itself: a shift that is no number or out of range reads as 0 and a
    // scale of 120 as 100 %, while the valid ScaleY beside them is kept. Keys that B lacks get the
    // same defaults.
    file.write(
        "[PrinterCalibration]\r\n"
        "A/SEleftright=abc\r\nA/SEtopbottom=20000\r\nA/ScaleX=120\r\nA/ScaleY=100.5\r\n"
        "B/ScaleX=99.5\r\n");
    file.close();
    const PrinterCalibrationStore store(Path());
    EXPECT_EQ(store.Find(QStringLiteral("A")), Calibration(0, 0, 10000, 10050));
    EXPECT_EQ(store.Find(QStringLiteral("B")), Calibration(0, 0, 9950, 10000));
}

TEST_F(PrinterStoreTest, ChangesAreHeldUntilSavedAndSavingNothingWritesNothing) {
    PrinterCalibrationStore store(Path());
    store.Save();
    EXPECT_FALSE(QFile::exists(Path()));
    store.Set(QStringLiteral("Office"), Calibration(5, 0, 10000, 10000));
    store.Set(QString(), Calibration(9, 9, 10000, 10000));  // an unnamed printer is not kept
    EXPECT_EQ(store.Find(QStringLiteral("OFFICE")), Calibration(5, 0, 10000, 10000));
    // A store opened now reads the disk, where nothing has been written yet, although the first
    // store already finds its own change.
    EXPECT_FALSE(PrinterCalibrationStore(Path()).Find(QStringLiteral("Office")));
    store.Save();
    EXPECT_EQ(PrinterCalibrationStore(Path()).Find(QStringLiteral("Office")),
              Calibration(5, 0, 10000, 10000));
    EXPECT_FALSE(PrinterCalibrationStore(Path()).Find(QString()));
}

TEST(PrinterCalibrationStore, AddsTheSlipsShiftToThePrintersAndTakesThePrintersScale) {
    QTemporaryDir dir;
    const QString state = dir.filePath(QStringLiteral("zelvora.ini"));
    PrinterCalibrationStore store(state);
    store.Set(QStringLiteral("Office"), {300, -200, PrintScale{10100, 9900}});
    store.Save();
    SlipRecord slip;
    slip.SEleftright = 12;
    slip.SEtopbottom = -7;

    // The printer's shift corrects the printer; the document's own comes on top of it.
    EXPECT_EQ(SlipPrintSetup(slip, state, QStringLiteral("Office")),
              (PrinterCalibration{312, -207, PrintScale{10100, 9900}}));
    // A printer without a stored calibration, or a call without a state file, leaves the slip's
    // own shift at 100 % scale.
    EXPECT_EQ(SlipPrintSetup(slip, state, QStringLiteral("Other")),
              (PrinterCalibration{12, -7, {}}));
    EXPECT_EQ(SlipPrintSetup(slip, QString(), QStringLiteral("Office")),
              (PrinterCalibration{12, -7, {}}));
}

}  // namespace
}  // namespace zelvora
