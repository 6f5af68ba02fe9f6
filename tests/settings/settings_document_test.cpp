/*
 * Checks how a SettingsState is written to an INI-style document and read back, by working on real
 * files. Tests build a state, pass it to SaveSettings, then either read single keys through
 * IniFile to pin the stored form, or call LoadSettings to see what comes back. A load works on top
 * of a state the caller passes in, so what the state held beforehand matters for keys the file
 * lacks. The failure tests compare the file's bytes before and after a refused save. Two further
 * tests cover the window captions and the path of the start-up state file.
 */
#include "settings/settings_document.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/error.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "settings_test_support.h"
#include "support/file_bytes.h"
#include "support/full_disk.h"
#include "support/read_only_folder.h"

namespace zelvora {
namespace {

// The screen size handed to the loads here. Stored window values are judged against it, so the
// expected placements further down depend on these two numbers.
const QSize kScreen(1024, 768);

// A state in which every value differs from what an empty file gives.
SettingsState FullState() {
    // CheckBox1 is not set here, because a load that finds CheckBox1 and CheckBox4 both on turns
    // CheckBox1 off, and the state would then not survive a round trip.
    SettingsState state;
    SlipRecord& s = state.slip;
    s.Ekouza1 = QStringLiteral("12345");
    s.Ekouza2 = QStringLiteral("6");
    s.Ekouza3 = QStringLiteral("1234567");
    s.CBfont1 = QStringLiteral("OCRB");
    s.SpinEditFont1 = 11;
    // The outer blanks, one side with a full-width space inside the text, show that lines of a
    // multi-line field are stored between # marks and come back untrimmed, unlike single-line
    // fields such as Ename.
    s.Ekanyu = {QStringLiteral("  株式会社　ゼルボラ  "), QStringLiteral("経理部")};
    s.CBfont5 = QStringLiteral("ＭＳ 明朝");
    s.SEfont5 = 18;
    s.CheckBoxfont5 = true;
    s.CheckBox4 = true;
    s.Ezip = QStringLiteral("123-4567");
    s.Maddres = {QStringLiteral("東京都千代田区"), QStringLiteral(" 一丁目 1-1 ")};
    s.Ename = QStringLiteral("山田 太郎");
    s.CBfont4 = QStringLiteral("IPAGothic");
    s.SEfont4 = 8;
    s.SEfont441 = 13;
    s.CheckBox2 = true;
    s.SEkingaku = QStringLiteral("12,345");
    s.CBfont2 = QStringLiteral("OCR B");
    s.SpinEditFont2 = 14;
    s.CheckBox3 = true;
    // An empty line in the middle must keep its place, and a line with its own # and quotes must
    // lose just the one mark added at each end.
    s.MemoTsuushin = {QStringLiteral("いつもお世話になっております。"), QString(),
                      QStringLiteral("#印# & 'quote' \"x\"")};
    s.CBfont3 = QStringLiteral("IPAMincho");
    s.SEtsushin = 9;
    // 2 and 6 are choices that a load accepts; 3 here or 9 in ComboBox12 would come back as -1.
    s.ComboBox11 = 2;
    s.Eharaikouza2 = QStringLiteral("12");
    s.ComboBox12 = 6;
    s.Eseikyu = QStringLiteral("令和6年4月1日");
    s.CheckBox5 = true;
    s.SEleftright = -20;
    s.SEtopbottom = 15;
    s.SBhikae = false;
    // The placement fits kScreen, so a load leaves it alone. The resolution has to be 96 for a
    // round trip, since a load does not take over the stored Pixelsperinch.
    state.window = {10, 20, 800, 600, 96};
    state.saveDialog = {QStringLiteral("/home/u/a.tvd"), QStringLiteral("/home/u/保存")};
    state.openDialog = {QStringLiteral("/home/u/b.dat"), QStringLiteral("/home/u/old")};
    state.portrait = false;
    return state;
}

// Adds a load that is expected to succeed. Tests that expect an error message call LoadSettings
// themselves.
class SettingsDocumentTest : public SettingsFileTest {
  protected:
    // The state is taken by value, so a test can supply the values held before the load and still
    // compare with its own copy. An empty string from LoadSettings means no error. The check is an
    // EXPECT because ASSERT macros cannot be used in a function that returns a value.
    SettingsState Load(const QString& path, SettingsState state = SettingsState()) {
        EXPECT_EQ(LoadSettings(path, state, kScreen), QString());
        return state;
    }
};

TEST_F(SettingsDocumentTest, EveryValueComesBack) {
    const SettingsState saved = FullState();
    SaveSettings(Path(), saved, PrintPositions::Standard());

    // The two file names are written to the file but cleared by a load; the folders beside them do
    // come back.
    SettingsState expected = saved;
    expected.saveDialog.fileName.clear();
    expected.openDialog.fileName.clear();
    EXPECT_EQ(Load(Path()), expected);
}

TEST_F(SettingsDocumentTest, NewFileHoldsEveryKeyInOrder) {
    SettingsState state = FullState();
    // -1 stands for no choice and must be written as it is, not dropped or turned into 0.
    state.slip.ComboBox11 = -1;
    // Differs from the 96 in FullState, so the value checked below can come only from this state.
    state.window.pixelsPerInch = 120;
    SaveSettings(Path(), state, PrintPositions::Standard());
    const IniFile ini(Path());

    QStringList names;
    // Reduces the file to its section headers and key names: a header stays whole, while
    // "Line00=#a#" is cut at the first equals sign to "Line00". Blank lines are skipped, so they
    // are not part of what is pinned.
    for (const QString& line : ini.Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        names << (line.startsWith(QLatin1Char('[')) ? line : line.section(QLatin1Char('='), 0, 0));
    }
    // The LineNN keys do not say which field they belong to, which works because each section
    // holds at most one multi-line field. Their number follows FullState: two lines, three lines
    // and two lines. Eharaikouza2 is written in two sections, but a load ignores the copy in
    // TabSheet4.
    const QStringList expected =
        QStringLiteral(
            "[System] Program Version Date Time "
            "[File] Save Dir Open Open_Dir "
            "[Form] Left Top Width Height Pixelsperinch State "
            "[Printer] LandScape "
            "[TabSheet1] CheckBox1 Ekouza1 Ekouza2 Ekouza3 CBfont1 Ekanyucount Line00 Line01 "
            "CBfont5 "
            "SEfont5 CheckBoxfont5 SpinEditFont1 ComboBox11 ComboBox12 Esaikyu Eharaikouza2 "
            "[ToolBar] SBhikae "
            "[TabSheet2] CheckBox2 SEkingaku CBfont2 SpinEditFont2 SEtsushin CheckBox5 "
            "[TabSheet3] CheckBox3 MemoTsuushincount Line00 Line01 Line02 CBfont3 "
            "[TabSheet4] CheckBox4 Ezip CBfont4 Maddres Line00 Line01 SEfont4 SEfont441 Ename "
            "Eharaikouza2 "
            "[TabSheet99] SEleftright SEtopbottom SEzipleft SEziptop SEharaiLleft SEharaiLright "
            "SEharaiLtop SEharaiLbottom SEkanyuLLeft SEkanyuLRight SEkanyuLTop SEkanyuLBottom "
            "SEkouza1 SEtokushu")
            .split(QLatin1Char(' '));
    // Comparing whole lists catches a missing key, an extra one and a changed order alike.
    EXPECT_EQ(names, expected);

    // Values whose form other programs and older files rely on.
    const struct {
        // LandScape runs against its name: it is 0 when portrait is false. An empty line of text
        // is stored as "##", so the key still has a value.
        const char* section;
        const char* key;
        QString value;
    } values[] = {
        {"System", "Program", "TOVELD_F"},
        {"System", "Version", "1.2"},
        {"Form", "Pixelsperinch", "120"},
        {"Form", "State", "1"},
        {"Printer", "LandScape", "0"},  // landscape
        {"TabSheet1", "CheckBox1", "0"},
        {"TabSheet1", "CheckBoxfont5", "1"},
        {"TabSheet1", "ComboBox11", "-1"},
        {"TabSheet1", "Line00", "#  株式会社　ゼルボラ  #"},
        {"TabSheet1", "Esaikyu", "令和6年4月1日"},
        {"TabSheet3", "MemoTsuushincount", "3"},
        {"TabSheet3", "Line01", "##"},
        {"TabSheet4", "Maddres", "2"},
        {"TabSheet4", "Eharaikouza2", "12"},
        {"TabSheet99", "SEleftright", "-20"},
        {"TabSheet99", "SEkanyuLLeft", "878"},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.key);
        // The fallback text is no valid value of these keys, so a missing key cannot pass for one
        // that is stored empty or as 0.
        EXPECT_EQ(ini.ReadString(QLatin1String(v.section), QLatin1String(v.key), "<absent>"),
                  v.value);
    }
    // Date and time change from run to run, so the test asks just that something was written.
    EXPECT_FALSE(ini.ReadString("System", "Date", QString()).isEmpty());
    EXPECT_FALSE(ini.ReadString("System", "Time", QString()).isEmpty());
    // Paths as the system writes them: with backslashes on Windows.
    EXPECT_EQ(ini.ReadString("File", "Save", QString()),
              QDir::toNativeSeparators(QStringLiteral("/home/u/a.tvd")));
    EXPECT_EQ(ini.ReadString("File", "Open_Dir", QString()),
              QDir::toNativeSeparators(QStringLiteral("/home/u/old")));
}

TEST_F(SettingsDocumentTest, MissingOrEmptyFileGivesEveryDefault) {
    // Starts from the same full state that is passed to the load, because the window and the
    // folders must survive when their keys are absent. The slip is replaced by its defaults, and
    // portrait goes from false to true.
    SettingsState expected = FullState();
    expected.slip = SlipRecord();
    SlipRecord& s = expected.slip;
    // The load sets these faces and sizes itself when a key is absent, so they have to be spelled
    // out on top of a fresh SlipRecord.
    s.CBfont1 = s.CBfont2 = s.CBfont4 = s.CBfont5 = QStringLiteral("ＭＳ ゴシック");
    s.CBfont3 = QStringLiteral("ＭＳ 明朝");
    s.SEfont5 = 10;
    s.SEfont4 = 11;
    s.SEfont441 = 12;
    s.SBhikae = true;
    s.Eharaikouza2 = FullState().slip.Eharaikouza2;  // the field keeps its text
    expected.saveDialog.fileName.clear();            // the folders stay
    expected.openDialog.fileName.clear();
    expected.portrait = true;

    // The first path names a file that was never written, the second a file of no bytes. Both
    // count as a successful load, since Load expects no error message.
    for (const QString& path :
         {Path(QStringLiteral("missing.tvd")), WriteText(QString(), QStringLiteral("empty.tvd"))}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(Load(path, FullState()), expected);
    }
}

// One file text with the checks it calls for. A function is used instead of a whole expected state
// because each case looks at just the few fields its rule touches.
struct LoadRuleCase {
    const char* name;
    QString file;
    std::function<void(const SettingsState&)> check;
};

TEST_F(SettingsDocumentTest, AppliesTheLoadRules) {
    const LoadRuleCase cases[] = {
        {"both printing modes stored: the recipient wins",
         "[TabSheet1]\nCheckBox1=1\n[TabSheet4]\nCheckBox4=1\n",
         [](const SettingsState& s) {
             EXPECT_FALSE(s.slip.CheckBox1);
             EXPECT_TRUE(s.slip.CheckBox4);
         }},
        {"account mode alone", "[TabSheet1]\nCheckBox1=-1\n",
         [](const SettingsState& s) {
             // -1 counts as on, so a reader must not compare with 1. CheckBox4 was on before the
             // load and goes off because its key is absent.
             EXPECT_TRUE(s.slip.CheckBox1);
             EXPECT_FALSE(s.slip.CheckBox4);
         }},
        {"stub up, summary stored on", "[ToolBar]\nSBhikae=0\n[TabSheet2]\nCheckBox5=1\n",
         [](const SettingsState& s) {
             // The two keys are loaded independently: SBhikae being off does not switch CheckBox5
             // off.
             EXPECT_FALSE(s.slip.SBhikae);
             EXPECT_TRUE(s.slip.CheckBox5);
         }},
        {"no printer section: portrait", "[Form]\nLeft=1\n",
         [](const SettingsState& s) { EXPECT_TRUE(s.portrait); }},
        {"LandScape 0: landscape", "[Printer]\nLandScape=0\n",
         [](const SettingsState& s) { EXPECT_FALSE(s.portrait); }},
        {"choices outside their lists", "[TabSheet1]\nComboBox11=3\nComboBox12=9\n",
         [](const SettingsState& s) {
             // A number outside the list becomes -1, no choice; it is not moved to the nearest
             // valid entry.
             EXPECT_EQ(s.slip.ComboBox11, -1);
             EXPECT_EQ(s.slip.ComboBox12, -1);
         }},
        {"choices inside", "[TabSheet1]\nComboBox11=2\nComboBox12=0x6\n",
         [](const SettingsState& s) {
             // Integers may be written in hexadecimal: 0x6 is read as 6.
             EXPECT_EQ(s.slip.ComboBox11, 2);
             EXPECT_EQ(s.slip.ComboBox12, 6);
         }},
        {"values that are not integers give defaults",
         "[TabSheet1]\nComboBox11=abc\nEkanyucount=two\n[ToolBar]\nSBhikae=yes\n"
         "[TabSheet2]\nCheckBox2=true\n[Form]\nLeft=1e3\n",
         [](const SettingsState& s) {
             // Text that is no integer gives the default 0, whereas an integer outside the list
             // gives -1.
             EXPECT_EQ(s.slip.ComboBox11, 0);
             EXPECT_TRUE(s.slip.Ekanyu.isEmpty());
             // "yes" is not understood as a word. It falls back to the default, which for SBhikae
             // is on, just as "true" leaves CheckBox2 at its default, off.
             EXPECT_TRUE(s.slip.SBhikae);
             EXPECT_FALSE(s.slip.CheckBox2);
             // 1e3 is not read as 1000 or as 1; the window keeps the 33 it had before the load.
             EXPECT_EQ(s.window.left, 33);
         }},
        {"present but empty is not absent",
         "[TabSheet1]\nCBfont1=\n[TabSheet2]\nSEkingaku=\n[File]\nDir=\n",
         [](const SettingsState& s) {
             // A key with nothing after the equals sign gives an empty text. The default face, the
             // default amount and the earlier folder are used only when the key itself is absent.
             EXPECT_EQ(s.slip.CBfont1, QString());
             EXPECT_EQ(s.slip.SEkingaku, QString());
             EXPECT_EQ(s.saveDialog.folder, QString());
         }},
        {"payout number: the second copy is not read", "[TabSheet4]\nEharaikouza2=999\n",
         [](const SettingsState& s) { EXPECT_EQ(s.slip.Eharaikouza2, QStringLiteral("77")); }},
        {"single-line fields lose surrounding blanks; texts are not checked",
         "[TabSheet4]\nEname=  山田 太郎  \n",
         [](const SettingsState& s) { EXPECT_EQ(s.slip.Ename, QStringLiteral("山田 太郎")); }},
        // Printed as they always have been: in the renderer's own sizes, without a shift.
        {"sizes and shifts that are no number give their fallbacks",
         "[TabSheet1]\nSEfont5=abc\nSpinEditFont1=x\n[TabSheet2]\nSpinEditFont2=\nSEtsushin=-\n"
         "[TabSheet4]\nSEfont4=九\nSEfont441=?\n[TabSheet99]\nSEleftright=x\nSEtopbottom=1.5\n",
         [](const SettingsState& s) {
             // These fallbacks are not the defaults for an absent key. SEfont5=abc gives 12 where
             // a missing SEfont5 gives 10, and SEfont4 gives 9 against 11, so the two cases must
             // stay apart in the loading code.
             EXPECT_EQ(s.slip.SEfont5, 12);
             EXPECT_EQ(s.slip.SpinEditFont1, 12);
             EXPECT_EQ(s.slip.SpinEditFont2, 12);
             EXPECT_EQ(s.slip.SEtsushin, 10);
             EXPECT_EQ(s.slip.SEfont4, 9);
             EXPECT_EQ(s.slip.SEfont441, 12);
             EXPECT_EQ(s.slip.SEleftright, 0);
             // 1.5 is refused as a whole; it is neither cut to 1 nor rounded to 2.
             EXPECT_EQ(s.slip.SEtopbottom, 0);
         }},
        {"sizes and shifts with blanks and signs",
         "[TabSheet1]\nSEfont5= +14 \n[TabSheet99]\nSEleftright=-030\n",
         [](const SettingsState& s) {
             EXPECT_EQ(s.slip.SEfont5, 14);
             // A leading zero does not mean octal: -030 is -30, not -24.
             EXPECT_EQ(s.slip.SEleftright, -30);
         }},
        {"file names cleared, folders from the file",
         "[File]\nSave=a.tvd\nDir=/d/save\nOpen=b.tvd\nOpen_Dir=/d/open\n",
         [](const SettingsState& s) {
             EXPECT_EQ(s.saveDialog, (FileDialogState{QString(), QStringLiteral("/d/save")}));
             EXPECT_EQ(s.openDialog, (FileDialogState{QString(), QStringLiteral("/d/open")}));
         }},
        {"folders read with either separator",
         "[File]\nDir=C:\\Users\\u\\docs\nOpen_Dir=C:/Users/u/open\n",
         [](const SettingsState& s) {
#ifdef Q_OS_WIN
             // Checked on Windows alone, because elsewhere a backslash is an ordinary character in
             // a file name and need not be converted.
             EXPECT_EQ(s.saveDialog.folder, QStringLiteral("C:/Users/u/docs"));
#endif
             EXPECT_EQ(s.openDialog.folder, QStringLiteral("C:/Users/u/open"));
         }},
        {"names match without regard to case, quotes dropped",
         "[tabsheet2]\nsekingaku=\"5000\"\n[TABSHEET1]\nEKOUZA1='00120'\nekanyuCOUNT=1\n"
         "LINE00=#加入者#\n",
         [](const SettingsState& s) {
             // Double and single quotes around a value are both removed, and the leading zeros of
             // 00120 stay because the field is text.
             EXPECT_EQ(s.slip.SEkingaku, QStringLiteral("5000"));
             EXPECT_EQ(s.slip.Ekouza1, QStringLiteral("00120"));
             EXPECT_EQ(s.slip.Ekanyu, QStringList{QStringLiteral("加入者")});
         }},
    };
    for (const LoadRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Most of these values are the opposite of what the cases expect, so a load that left a
        // field untouched would be noticed. The 77 and the 33 serve the other way round: they must
        // still be there when their key is not read or is unusable.
        SettingsState before;
        before.slip.CheckBox1 = true;
        before.slip.CheckBox4 = true;
        before.slip.Eharaikouza2 = QStringLiteral("77");
        before.portrait = false;
        before.window.left = 33;
        c.check(Load(WriteText(c.file), before));
    }
}

TEST_F(SettingsDocumentTest, MultiLineFieldsUseTwoDigitKeysBelowTen) {
    SettingsState state;
    // Twelve lines cross the step from Line09 to Line10, where the padding with a zero ends.
    for (int n = 0; n < 12; ++n) {
        state.slip.Ekanyu << QStringLiteral(" 行%1 ").arg(n);
    }
    SaveSettings(Path(), state, PrintPositions::Standard());

    const IniFile ini(Path());
    const QString tab1 = QStringLiteral("TabSheet1");
    EXPECT_EQ(ini.ReadString(tab1, "Line09", QString()), QStringLiteral("# 行9 #"));
    EXPECT_EQ(ini.ReadString(tab1, "Line10", QString()), QStringLiteral("# 行10 #"));
    EXPECT_EQ(ini.ReadString(tab1, "Line11", QString()), QStringLiteral("# 行11 #"));
    // Line010 would appear if the zero were put in front of each number, and Line12 if one line
    // too many were written.
    EXPECT_FALSE(ini.HasKey(tab1, "Line010"));
    EXPECT_FALSE(ini.HasKey(tab1, "Line12"));
    EXPECT_EQ(Load(Path()).slip.Ekanyu, state.slip.Ekanyu);
}

TEST_F(SettingsDocumentTest, ShorterSaveLeavesOldLinesThatTheCountHides) {
    // The file starts with five lines and the save brings two. A save updates the existing file,
    // so Line00 and Line01 are replaced, Line02 to Line04 stay, and the new count of 2 keeps a
    // load from reading them.
    WriteText(
        QStringLiteral("[TabSheet3]\nMemoTsuushincount=5\nLine00=#a#\nLine01=#b#\n"
                       "Line02=#c#\nLine03=#d#\nLine04=#e#\nCBfont3=IPAMincho\n"));
    SettingsState state;
    state.slip.MemoTsuushin = {QStringLiteral("x"), QStringLiteral("y")};
    SaveSettings(Path(), state, PrintPositions::Standard());

    const IniFile ini(Path());
    const QString tab3 = QStringLiteral("TabSheet3");
    EXPECT_EQ(ini.ReadInteger(tab3, "MemoTsuushincount", -1), 2);
    EXPECT_EQ(ini.ReadString(tab3, "Line01", QString()), QStringLiteral("#y#"));
    EXPECT_EQ(ini.ReadString(tab3, "Line02", QString()), QStringLiteral("#c#"));
    EXPECT_EQ(ini.ReadString(tab3, "Line04", QString()), QStringLiteral("#e#"));
    EXPECT_EQ(Load(Path()).slip.MemoTsuushin, state.slip.MemoTsuushin);
}

// The count is text so that a case can hold a negative or oversized number. expectedFirst is
// compared with the beginning of the field, which spares the capped case from listing 10000 lines.
struct HandEditedCase {
    const char* name;
    QString lines;  // keys after "Maddres=<count>"
    QString count;
    int expectedCount;
    QStringList expectedFirst;
};

TEST_F(SettingsDocumentTest, ReadsHandEditedLinesSafely) {
    // The first and last characters are dropped without checking that they are marks, so "abc"
    // gives "b" and "x" gives an empty line. Quotes are removed earlier, so "#a#" in quotes still
    // gives a. A negative count is taken as 0, and 2000000000 is cut to 10000.
    const HandEditedCase cases[] = {
        {"missing line keys are empty lines", "Line00=#a#\n", "3", 3, {"a", "", ""}},
        {"marks dropped whatever they are", "Line00=abc\n", "1", 1, {"b"}},
        {"one character gives an empty line", "Line00=x\n", "1", 1, {""}},
        {"blanks inside the marks kept", "Line00=#  a  #\n", "1", 1, {"  a  "}},
        {"quotes go before the marks", "Line00=\"#a#\"\n", "1", 1, {"a"}},
        {"negative count", "Line00=#a#\n", "-3", 0, {}},
        {"huge count is capped", "Line00=#a#\n", "2000000000", 10000, {"a", ""}},
    };
    for (const HandEditedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsState state =
            Load(WriteText(QStringLiteral("[TabSheet4]\nMaddres=") + c.count + "\n" + c.lines));
        // Stops at a wrong size, since comparing the first lines would say little after that. For
        // the negative count this is the real check, as its list of first lines is empty.
        ASSERT_EQ(state.slip.Maddres.size(), c.expectedCount);
        EXPECT_EQ(state.slip.Maddres.mid(0, c.expectedFirst.size()), c.expectedFirst);
    }
}

struct PlacementCase {
    const char* name;
    WindowPlacement stored;
    WindowPlacement expected;
};

TEST_F(SettingsDocumentTest, WindowPlacementIsKeptOnTheScreen) {
    // The screen is 1024 by 768.
    const PlacementCase cases[] = {
        {"inside", {10, 20, 800, 600, 96}, {10, 20, 800, 600, 96}},
        {"equal to the screen stays", {1024, 768, 1024, 768, 96}, {1024, 768, 1024, 768, 96}},
        {"left beyond the screen", {2000, 20, 800, 600, 96}, {0, 20, 800, 600, 96}},
        {"negative left and top", {-5, -1, 800, 600, 96}, {0, 0, 800, 600, 96}},
        {"top beyond the screen", {10, 769, 800, 600, 96}, {10, 0, 800, 600, 96}},
        {"too wide", {10, 20, 2000, 600, 96}, {10, 20, 1024, 600, 96}},
        {"negative width", {10, 20, -1, 600, 96}, {10, 20, 1024, 600, 96}},
        {"too high", {10, 20, 800, 5000, 96}, {10, 20, 800, 480, 96}},
        {"negative height", {10, 20, 800, -2, 96}, {10, 20, 800, 480, 96}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement& w = c.stored;
        // The files store a resolution of 200 while the expected placements say 96, which shows
        // that the stored one is not used.
        const QString path = WriteText(QStringLiteral("[Form]\nLeft=%1\nTop=%2\nWidth=%3\n"
                                                      "Height=%4\nPixelsperinch=200\n")
                                           .arg(w.left)
                                           .arg(w.top)
                                           .arg(w.width)
                                           .arg(w.height));
        EXPECT_EQ(Load(path).window, c.expected);
    }
}

// Holds the captions expected for one path, once after saving to it and once after loading from
// it. The texts are UTF-8 and are converted before use.
struct CaptionCase {
    const char* path;
    const char* afterSave;
    const char* afterLoad;
};

TEST(SettingsCaptionTest, NamesTheDocumentButNotTheStartupStateFile) {
    const QString state = QStringLiteral("/home/u/.config/zelvora/zelvora.ini");
    // The caption shown before the load. Loading the start-up state file keeps it, while saving to
    // that file gives the bare program name.
    const QString current = QStringLiteral("Zelvora　－　前の文書");
    // Only the last suffix is cut from the name, so tokyo.2024.tvd keeps its .2024, and a name
    // without a suffix is used whole.
    const CaptionCase cases[] = {
        {"/home/u/.config/zelvora/zelvora.ini", "Zelvora", "Zelvora　－　前の文書"},
        {"/home/u/tokyo.2024.tvd", "Zelvora　－　tokyo.2024", "Zelvora　－　tokyo.2024"},
        {"/home/u/古い設定.dat", "Zelvora　－　古い設定", "Zelvora　－　古い設定"},
        {"/home/u/noext", "Zelvora　－　noext", "Zelvora　－　noext"},
        // Letter case counts: this is a document that happens to look like the state file.
        {"/home/u/.config/zelvora/Zelvora.ini", "Zelvora　－　Zelvora", "Zelvora　－　Zelvora"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(CaptionAfterSave(path, state), QString::fromUtf8(c.afterSave));
        EXPECT_EQ(CaptionAfterLoad(path, state, current), QString::fromUtf8(c.afterLoad));
    }
}

TEST(SettingsCaptionTest, StartupStateFileLivesInTheUserConfigFolder) {
    // Just the end of the path is compared, because the folders above it depend on the user and
    // the system.
    EXPECT_TRUE(StartupStateFilePath().endsWith(QStringLiteral("/zelvora/zelvora.ini")))
        << StartupStateFilePath().toStdString();
}

TEST_F(SettingsDocumentTest, KeepsTheRegisteredEntriesSections) {
    // The text is irregular on purpose, with a Count of 2 but a single entry and a line that is no
    // key at all. A save must carry these sections through word for word, not rebuild them from
    // what it understands.
    QString registered = QStringLiteral(
        "[Touroku]\nCount=1\nName00=#払込 一郎#\n"
        "[TourokuK]\nCount=2\nKouza00=#00120-1-23456#\nunknown line\n");
    WriteText(QStringLiteral("[TabSheet2]\nSEkingaku=5\n") + registered);
    SaveSettings(Path(), FullState(), PrintPositions::Standard());
    // The file was written with bare line feeds, but a save ends lines with CR LF, so the expected
    // text is converted before the search.
    registered.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    EXPECT_TRUE(IniFile(Path()).Text().contains(registered));
}

TEST_F(SettingsDocumentTest, KeepsFontNamesThatAreNotInstalled) {
    const QString face = QStringLiteral("Zelvora Missing Face 9");
    // The test proves nothing on a machine that has this face, so it stops here in that case.
    ASSERT_TRUE(fonts::InstalledFaceFor(face).isEmpty());
    SettingsState state;
    // Two fields with different default faces are used, so a fallback to either default would show
    // up.
    state.slip.CBfont1 = state.slip.CBfont3 = face;
    SaveSettings(Path(), state, PrintPositions::Standard());
    const SettingsState loaded = Load(Path());
    EXPECT_EQ(loaded.slip.CBfont1, face);
    EXPECT_EQ(loaded.slip.CBfont3, face);

    // Saved again, the name is still there for the machine that has the font.
    SaveSettings(Path(), loaded, PrintPositions::Standard());
    EXPECT_EQ(IniFile(Path()).ReadString("TabSheet1", "CBfont1", QString()), face);
}

TEST_F(SettingsDocumentTest, UnusableFileReadsAsEmptyAndIsNotOverwritten) {
    const struct {
        const char* name;
        // The length of 29 is given because the bytes include a NUL, at which a plain string would
        // end: two lines of 13 bytes and three control bytes. The second case is one byte over 16
        // MiB.
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"not text", QByteArray("[TabSheet2]\r\nSEkingaku=5\r\n\0\x01\x02", 29),
         "テキストファイルではありません"},
        {"larger than 16 MiB", QByteArray(16 * 1024 * 1024 + 1, 'a'), "大きすぎる"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteBytes(c.bytes);
        SettingsState state = FullState();
        const QString error = LoadSettings(path, state, kScreen);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
        // 1000 is the default amount. Neither the 5 in the unreadable file nor the 12,345 passed
        // in may remain, so an error still resets the slip as an empty file would.
        EXPECT_EQ(state.slip.SEkingaku, QStringLiteral("1000"));

        // Saving has to throw here, or the user's unreadable file would be replaced by a fresh
        // document. ADD_FAILURE marks the missing exception and lets the byte comparison below run
        // as well.
        try {
            SaveSettings(path, FullState(), PrintPositions::Standard());
            ADD_FAILURE() << "saved over an unusable file";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("に書き込めません")));
        }
        EXPECT_EQ(Bytes(path), c.bytes);
    }
}

TEST_F(SettingsDocumentTest, ReadOnlyFolderIsReportedAndTheFileKept) {
    const QString folder = dir_.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/doc.tvd");
    // The document has to exist before the folder is locked; otherwise there would be no earlier
    // content to compare with.
    SaveSettings(path, SettingsState(), PrintPositions::Standard());
    const QByteArray before = Bytes(path);

    const ReadOnlyFolder locked(folder);
    // Folder permissions do not bind some users, such as root on Unix, and the save would then
    // rightly succeed.
    if (locked.Writable()) {
        GTEST_SKIP() << "this system lets the test write into a read-only folder";
    }
    try {
        SaveSettings(path, FullState(), PrintPositions::Standard());
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        // The system's reason follows, so that the user knows what to fix.
        const QString prefix =
            QDir::toNativeSeparators(path) + QStringLiteral(" に書き込めません: ");
        EXPECT_TRUE(e.message().startsWith(prefix)) << e.message().toStdString();
        // The reason's wording depends on the system and its language, so the test only asks that
        // some text follows the prefix.
        EXPECT_GT(e.message().size(), prefix.size());
    }
    EXPECT_EQ(Bytes(path), before);
}

TEST_F(SettingsDocumentTest, FullDiskIsReportedAndTheFileKept) {
    const QString folder = dir_.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const FullDisk disk(folder, 64 * 1024);
    if (!disk.Active()) {
        GTEST_SKIP() << "no way to fill a disk here";
    }
    const QString path = folder + QStringLiteral("/doc.tvd");
    // This small document must fit within the 64 KiB, as it is the content that has to survive the
    // failed save.
    SaveSettings(path, FullState(), PrintPositions::Standard());
    const QByteArray before = Bytes(path);

    SettingsState large = FullState();
    // 2000 lines of 100 characters are 200,000 characters, well beyond 65,536 bytes even at one
    // byte each, so the new content cannot fit.
    large.slip.Maddres = QStringList(2000, QString(100, QChar(u'長')));
    try {
        SaveSettings(path, large, PrintPositions::Standard());
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        const QString prefix =
            QDir::toNativeSeparators(path) + QStringLiteral(" に書き込めません: ");
        EXPECT_TRUE(e.message().startsWith(prefix)) << e.message().toStdString();
        EXPECT_GT(e.message().size(), prefix.size());
    }
    EXPECT_EQ(Bytes(path), before);
    // Hidden files are listed too, so a temporary or lock file left behind by the failed save
    // would be found.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.tvd"});

    // A disk with no room even for the lock beside the file says the system's reason too.
    if (disk.Mounted()) {
        // Uses up the remaining room, so that even the small state, which fitted before, can no
        // longer be saved.
        FillLeaving(folder, 0);
        try {
            SaveSettings(path, FullState(), PrintPositions::Standard());
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
                << e.message().toStdString();
        }
        EXPECT_EQ(Bytes(path), before);
        // The filler has to go before the folder is listed, because the document must be the one
        // file left there.
        QFile::remove(folder + QStringLiteral("/filler"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.tvd"});
    }
}

// The count of a multi-line field is bounded whatever the file says, and saving such a file is
// as quick as any other (every key read or written used to scan the whole file).
TEST_F(SettingsDocumentTest, HugeLineCountsLoadAndSaveBounded) {
    // 2147483647 is the largest 32-bit signed integer, so adding to such a count before limiting
    // it would overflow. No line keys are stored, so the fields load as empty lines.
    const QString path =
        WriteText(QStringLiteral("[TabSheet1]\nEkanyucount=2147483647\n"
                                 "[TabSheet3]\nMemoTsuushincount=2147483647\n"
                                 "[TabSheet4]\nMaddres=2147483647\n"));
    SettingsState state = Load(path);
    EXPECT_EQ(state.slip.Ekanyu.size(), 10000);
    // Writes three fields of 10000 lines over the huge counts. Loading again shows that the saved
    // document holds the limited size and reads back with it.
    SaveSettings(path, state, PrintPositions::Standard());
    state = Load(path);
    EXPECT_EQ(state.slip.Maddres.size(), 10000);
    EXPECT_EQ(state.slip.MemoTsuushin.size(), 10000);
}

}  // namespace
}  // namespace zelvora
