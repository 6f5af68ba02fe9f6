// Text and CSV export, compared byte for byte with files kept beside this test.
#include "text/text_export.h"

#include <gtest/gtest.h>

#include <QFile>

namespace zelvora {
namespace {

// Returns a value, so it cannot use ASSERT_TRUE, which needs a void function. A missing file is
// recorded as a failure and reads as empty.
QByteArray Expected(const char* name) {
    QFile file(qEnvironmentVariable("ZELVORA_SOURCE_DIR") + "/tests/text/expected/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Clears SEkingaku so that it is empty whatever a new SlipRecord starts with.
SlipRecord EmptySlip() {
    SlipRecord slip;
    slip.SEkingaku.clear();
    return slip;
}

SlipRecord FullSlip() {
    SlipRecord slip;
    slip.Ekouza1 = "00120";
    slip.Ekouza2 = "4";
    slip.Ekouza3 = "123456";
    slip.Ekanyu = {"山田商店", "経理部"};
    slip.SEkingaku = "1,000";
    slip.Ezip = "100-0001";
    slip.Maddres = {"東京都千代田区", "千代田１－１"};
    slip.Ename = "受取 太郎";  // not exported
    slip.Eseikyu = "令和8年12月16日";
    slip.Eharaikouza2 = "123";
    slip.ComboBox11 = 1;
    slip.ComboBox12 = 2;
    // A quote and a comma inside, and a last empty line.
    slip.MemoTsuushin = {"請求書 \"12月分\"", "よろしく, お願いします", ""};
    slip.CheckBox1 = slip.CheckBox2 = slip.CheckBox3 = true;
    return slip;
}

// A fixed date, so that the exported bytes do not depend on the day of the run.
const QString kDate = QStringLiteral("2026年12月16日(水)");

// Only the weekday follows the locale; the year, month and day keep their Japanese form, without
// leading zeros, as in 1月5日.
TEST(TextExport, SavedDateInTheLocalesWeekdayName) {
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    EXPECT_EQ(SavedDateText(QDate(2026, 12, 16), japanese), kDate);
    EXPECT_EQ(SavedDateText(QDate(2027, 1, 5), japanese), "2027年1月5日(火)");
    EXPECT_EQ(SavedDateText(QDate(2026, 12, 16), QLocale(QLocale::English, QLocale::UnitedStates)),
              "2026年12月16日(Wed)");
}

TEST(TextExport, FilesMatchTheExpectedBytes) {
    // Neither é nor ☕ has a code in Shift_JIS.
    SlipRecord unencodable = EmptySlip();
    unencodable.Ekanyu = {"Café ☕"};
    const struct {
        const char* file;
        SlipRecord slip;
        ExportFormat format;
    } cases[] = {
        {"empty.txt", EmptySlip(), ExportFormat::Text},
        {"empty.csv", EmptySlip(), ExportFormat::Csv},
        {"full.txt", FullSlip(), ExportFormat::Text},
        {"full.csv", FullSlip(), ExportFormat::Csv},
        {"unencodable.csv", unencodable, ExportFormat::Csv},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(ExportBytes(c.slip, c.format, kDate), Expected(c.file));
    }
}

// Spreadsheets take a cell starting with =, +, - or @ as a formula, so such values get a leading
// apostrophe. The check looks at the joined value: an empty Ekouza1 makes the account "-4-123456",
// and an empty first address line leaves two blanks before the @, which do not hide it. A value
// that already starts with '= gets a second apostrophe, while the +1 further inside stays as it
// is.
TEST(TextExport, CsvValuesThatWouldBeFormulasAreWrittenAsText) {
    SlipRecord slip = EmptySlip();
    slip.Ekouza2 = "4";
    slip.Ekouza3 = "123456";
    slip.Ekanyu = {R"(=HYPERLINK("http://x","y"))", "経理部"};
    slip.SEkingaku = "-5";
    slip.Maddres = {"", "@東京都"};
    slip.MemoTsuushin = {"'=a", "+1"};
    // The raw strings need the delimiter x because (水)" would end a plain one.
    EXPECT_EQ(ExportCsv(slip, kDate),
              R"x("'-4-123456","'=HYPERLINK(""http://x"",""y"")  経理部","'-5","","'  @東京都",)x"
              R"x("","","（なし）","（なし）","''=a  +1","2026年12月16日(水)")x"
              "\r\n");
}

// Upper or lower case makes no difference, but a bare "csv" without a dot is a name and not an
// extension.
TEST(TextExport, FormatFollowsTheExtension) {
    EXPECT_EQ(ExportFormatOf("/tmp/a.txt"), ExportFormat::Text);
    EXPECT_EQ(ExportFormatOf("B.CSV"), ExportFormat::Csv);
    EXPECT_EQ(ExportFormatOf("slip.pdf"), std::nullopt);
    EXPECT_EQ(ExportFormatOf("csv"), std::nullopt);
}

}  // namespace
}  // namespace zelvora
