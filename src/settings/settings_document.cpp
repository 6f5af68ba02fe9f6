#include "settings/settings_document.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTime>
#include <algorithm>

#include "platform/error.h"
#include "platform/ini_file.h"

namespace zelvora {

namespace {

// A hand-edited count must not make a load run for ever or exhaust memory.
constexpr int kMaxStoredLines = 10000;

const QString kDefaultGothic = QStringLiteral("ＭＳ ゴシック");
const QString kDefaultMincho = QStringLiteral("ＭＳ 明朝");

QString LineKey(int n) {
    // "Line00".."Line09", then "Line10", "Line11", ... (stored files rely on this spelling).
    return n < 10 ? QStringLiteral("Line0%1").arg(n) : QStringLiteral("Line%1").arg(n);
}

// The lines of a multi-line field: the count under countKey, then each line between "#" marks,
// which keep its leading and trailing blanks.
void WriteLines(IniFile& ini, const QString& section, const QString& countKey,
                const QStringList& lines) {
    const int count = static_cast<int>(lines.size());
    ini.WriteInteger(section, countKey, count);
    for (int n = 0; n < count; ++n) {
        ini.WriteString(section, LineKey(n), QLatin1Char('#') + lines.at(n) + QLatin1Char('#'));
    }
}

QStringList ReadLines(const IniFile& ini, const QString& section, const QString& countKey) {
    const int count = std::clamp(ini.ReadInteger(section, countKey, 0), 0, kMaxStoredLines);
    QStringList lines;
    lines.reserve(count);
    for (int n = 0; n < count; ++n) {
        // The first and last characters are the marks, whatever they actually are.
        const QString value = ini.ReadString(section, LineKey(n), QString());
        lines.append(value.size() >= 2 ? value.mid(1, value.size() - 2) : QString());
    }
    return lines;
}

int ChoiceIndex(int stored, const QStringList& entries) {
    return stored >= 0 && stored < entries.size() ? stored : -1;
}

void ClampToScreen(WindowPlacement& window, QSize screen) {
    if (window.left < 0 || window.left > screen.width()) {
        window.left = 0;
    }
    if (window.top < 0 || window.top > screen.height()) {
        window.top = 0;
    }
    if (window.width < 0 || window.width > screen.width()) {
        window.width = screen.width();
    }
    if (window.height < 0 || window.height > screen.height()) {
        window.height = 480;
    }
}

QString DocumentCaption(const QString& path) {
    return QStringLiteral("Zelvora　－　") + QFileInfo(path).completeBaseName();
}

}  // namespace

QString StartupStateFilePath() {
    // The program's own folder is not writable for users, so the state lives with the user.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/zelvora.ini");
}

void SaveSettings(const QString& path, const SettingsState& state,
                  const PrintPositions& positions) {
    IniFile ini(path);
    if (!ini.loadError().isEmpty()) {
        // Saving would replace whatever the file holds with our keys alone.
        throw Error(WriteError(path).message() + QStringLiteral("（") + ini.loadError() +
                    QStringLiteral("）"));
    }
    const SlipRecord& slip = state.slip;
    const QLocale locale;

    // Other programs identify the file by these two values: they stay as they are.
    const QString system = QStringLiteral("System");
    ini.WriteString(system, QStringLiteral("Program"), QStringLiteral("TOVELD_F"));
    ini.WriteString(system, QStringLiteral("Version"), QStringLiteral("1.2"));
    ini.WriteString(system, QStringLiteral("Date"),
                    locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    ini.WriteString(system, QStringLiteral("Time"),
                    locale.toString(QTime::currentTime(), QLocale::LongFormat));

    const QString file = QStringLiteral("File");
    ini.WriteString(file, QStringLiteral("Save"), state.saveDialog.fileName);
    ini.WriteString(file, QStringLiteral("Dir"), state.saveDialog.folder);
    ini.WriteString(file, QStringLiteral("Open"), state.openDialog.fileName);
    ini.WriteString(file, QStringLiteral("Open_Dir"), state.openDialog.folder);

    const QString form = QStringLiteral("Form");
    ini.WriteInteger(form, QStringLiteral("Left"), state.window.left);
    ini.WriteInteger(form, QStringLiteral("Top"), state.window.top);
    ini.WriteInteger(form, QStringLiteral("Width"), state.window.width);
    ini.WriteInteger(form, QStringLiteral("Height"), state.window.height);
    ini.WriteInteger(form, QStringLiteral("Pixelsperinch"), state.window.pixelsPerInch);
    ini.WriteInteger(form, QStringLiteral("State"), 1);

    // "1" means portrait, whatever the key's name says.
    ini.WriteBool(QStringLiteral("Printer"), QStringLiteral("LandScape"), state.portrait);

    const QString tab1 = QStringLiteral("TabSheet1");
    ini.WriteBool(tab1, QStringLiteral("CheckBox1"), slip.CheckBox1);
    ini.WriteString(tab1, QStringLiteral("Ekouza1"), slip.Ekouza1);
    ini.WriteString(tab1, QStringLiteral("Ekouza2"), slip.Ekouza2);
    ini.WriteString(tab1, QStringLiteral("Ekouza3"), slip.Ekouza3);
    ini.WriteString(tab1, QStringLiteral("CBfont1"), slip.CBfont1);
    WriteLines(ini, tab1, QStringLiteral("Ekanyucount"), slip.Ekanyu);
    ini.WriteString(tab1, QStringLiteral("CBfont5"), slip.CBfont5);
    ini.WriteString(tab1, QStringLiteral("SEfont5"), slip.SEfont5);
    ini.WriteBool(tab1, QStringLiteral("CheckBoxfont5"), slip.CheckBoxfont5);
    ini.WriteString(tab1, QStringLiteral("SpinEditFont1"), slip.SpinEditFont1);
    ini.WriteInteger(tab1, QStringLiteral("ComboBox11"), slip.ComboBox11);
    ini.WriteInteger(tab1, QStringLiteral("ComboBox12"), slip.ComboBox12);
    ini.WriteString(tab1, QStringLiteral("Esaikyu"), slip.Eseikyu);
    ini.WriteString(tab1, QStringLiteral("Eharaikouza2"), slip.Eharaikouza2);

    ini.WriteBool(QStringLiteral("ToolBar"), QStringLiteral("SBhikae"), slip.SBhikae);

    const QString tab2 = QStringLiteral("TabSheet2");
    ini.WriteBool(tab2, QStringLiteral("CheckBox2"), slip.CheckBox2);
    ini.WriteString(tab2, QStringLiteral("SEkingaku"), slip.SEkingaku);
    ini.WriteString(tab2, QStringLiteral("CBfont2"), slip.CBfont2);
    ini.WriteString(tab2, QStringLiteral("SpinEditFont2"), slip.SpinEditFont2);
    ini.WriteString(tab2, QStringLiteral("SEtsushin"), slip.SEtsushin);
    ini.WriteBool(tab2, QStringLiteral("CheckBox5"), slip.CheckBox5);

    const QString tab3 = QStringLiteral("TabSheet3");
    ini.WriteBool(tab3, QStringLiteral("CheckBox3"), slip.CheckBox3);
    WriteLines(ini, tab3, QStringLiteral("MemoTsuushincount"), slip.MemoTsuushin);
    ini.WriteString(tab3, QStringLiteral("CBfont3"), slip.CBfont3);

    const QString tab4 = QStringLiteral("TabSheet4");
    ini.WriteBool(tab4, QStringLiteral("CheckBox4"), slip.CheckBox4);
    ini.WriteString(tab4, QStringLiteral("Ezip"), slip.Ezip);
    ini.WriteString(tab4, QStringLiteral("CBfont4"), slip.CBfont4);
    WriteLines(ini, tab4, QStringLiteral("Maddres"), slip.Maddres);
    ini.WriteString(tab4, QStringLiteral("SEfont4"), slip.SEfont4);
    ini.WriteString(tab4, QStringLiteral("SEfont441"), slip.SEfont441);
    ini.WriteString(tab4, QStringLiteral("Ename"), slip.Ename);
    ini.WriteString(tab4, QStringLiteral("Eharaikouza2"), slip.Eharaikouza2);

    const QString tab99 = QStringLiteral("TabSheet99");
    ini.WriteString(tab99, QStringLiteral("SEleftright"), slip.SEleftright);
    ini.WriteString(tab99, QStringLiteral("SEtopbottom"), slip.SEtopbottom);
    WritePositions(ini, positions);

    ini.Save();
}

QString LoadSettings(const QString& path, SettingsState& state, QSize screen) {
    const IniFile ini(path);
    SlipRecord& slip = state.slip;

    const QString file = QStringLiteral("File");
    state.saveDialog.fileName.clear();
    state.openDialog.fileName.clear();
    state.saveDialog.folder = ini.ReadString(file, QStringLiteral("Dir"), state.saveDialog.folder);
    state.openDialog.folder =
        ini.ReadString(file, QStringLiteral("Open_Dir"), state.openDialog.folder);

    const QString form = QStringLiteral("Form");
    WindowPlacement& window = state.window;
    window.left = ini.ReadInteger(form, QStringLiteral("Left"), window.left);
    window.top = ini.ReadInteger(form, QStringLiteral("Top"), window.top);
    window.width = ini.ReadInteger(form, QStringLiteral("Width"), window.width);
    window.height = ini.ReadInteger(form, QStringLiteral("Height"), window.height);
    ClampToScreen(window, screen);

    state.portrait = ini.ReadBool(QStringLiteral("Printer"), QStringLiteral("LandScape"), true);

    const QString tab1 = QStringLiteral("TabSheet1");
    // Checking one printing mode unchecks the other; CheckBox4 is read later, so it wins.
    slip.CheckBox1 = ini.ReadBool(tab1, QStringLiteral("CheckBox1"), false);
    if (slip.CheckBox1) {
        slip.CheckBox4 = false;
    }
    slip.Ekouza1 = ini.ReadString(tab1, QStringLiteral("Ekouza1"), QString());
    slip.Ekouza2 = ini.ReadString(tab1, QStringLiteral("Ekouza2"), QString());
    slip.Ekouza3 = ini.ReadString(tab1, QStringLiteral("Ekouza3"), QString());
    // Font names are kept even when not installed here: the document may come from another
    // machine, and the next save must not lose them.
    slip.CBfont1 = ini.ReadString(tab1, QStringLiteral("CBfont1"), kDefaultGothic);
    slip.Ekanyu = ReadLines(ini, tab1, QStringLiteral("Ekanyucount"));
    slip.CBfont5 = ini.ReadString(tab1, QStringLiteral("CBfont5"), kDefaultGothic);
    slip.SEfont5 = ini.ReadString(tab1, QStringLiteral("SEfont5"), QStringLiteral("10"));
    slip.CheckBoxfont5 = ini.ReadBool(tab1, QStringLiteral("CheckBoxfont5"), false);
    slip.SpinEditFont1 =
        ini.ReadString(tab1, QStringLiteral("SpinEditFont1"), QStringLiteral("12"));
    slip.ComboBox11 =
        ChoiceIndex(ini.ReadInteger(tab1, QStringLiteral("ComboBox11"), 0), kCategoryEntries);
    slip.ComboBox12 = ChoiceIndex(ini.ReadInteger(tab1, QStringLiteral("ComboBox12"), 0),
                                  kSpecialHandlingEntries);
    slip.Eseikyu = ini.ReadString(tab1, QStringLiteral("Esaikyu"), QString());
    slip.Eharaikouza2 = ini.ReadString(tab1, QStringLiteral("Eharaikouza2"), slip.Eharaikouza2);

    // Switching the stub off clears the summary switch, which is read afterwards all the same.
    slip.SBhikae = ini.ReadBool(QStringLiteral("ToolBar"), QStringLiteral("SBhikae"), true);
    if (!slip.SBhikae) {
        slip.CheckBox5 = false;
    }

    const QString tab2 = QStringLiteral("TabSheet2");
    slip.CheckBox2 = ini.ReadBool(tab2, QStringLiteral("CheckBox2"), false);
    slip.SEkingaku = ini.ReadString(tab2, QStringLiteral("SEkingaku"), QStringLiteral("1000"));
    slip.CBfont2 = ini.ReadString(tab2, QStringLiteral("CBfont2"), kDefaultGothic);
    slip.SpinEditFont2 =
        ini.ReadString(tab2, QStringLiteral("SpinEditFont2"), QStringLiteral("12"));
    slip.SEtsushin = ini.ReadString(tab2, QStringLiteral("SEtsushin"), QStringLiteral("10"));

    const QString tab3 = QStringLiteral("TabSheet3");
    slip.CheckBox3 = ini.ReadBool(tab3, QStringLiteral("CheckBox3"), false);
    slip.MemoTsuushin = ReadLines(ini, tab3, QStringLiteral("MemoTsuushincount"));
    slip.CBfont3 = ini.ReadString(tab3, QStringLiteral("CBfont3"), kDefaultMincho);

    slip.CheckBox5 = ini.ReadBool(tab2, QStringLiteral("CheckBox5"), false);

    const QString tab4 = QStringLiteral("TabSheet4");
    slip.CheckBox4 = ini.ReadBool(tab4, QStringLiteral("CheckBox4"), false);
    if (slip.CheckBox4) {
        slip.CheckBox1 = false;
    }
    slip.Ezip = ini.ReadString(tab4, QStringLiteral("Ezip"), QString());
    slip.CBfont4 = ini.ReadString(tab4, QStringLiteral("CBfont4"), kDefaultGothic);
    slip.Maddres = ReadLines(ini, tab4, QStringLiteral("Maddres"));
    slip.SEfont4 = ini.ReadString(tab4, QStringLiteral("SEfont4"), QStringLiteral("11"));
    slip.SEfont441 = ini.ReadString(tab4, QStringLiteral("SEfont441"), QStringLiteral("12"));
    slip.Ename = ini.ReadString(tab4, QStringLiteral("Ename"), QString());

    // The item positions of "TabSheet99" come from the start-up state file only.
    const QString tab99 = QStringLiteral("TabSheet99");
    slip.SEleftright = ini.ReadString(tab99, QStringLiteral("SEleftright"), QStringLiteral("0"));
    slip.SEtopbottom = ini.ReadString(tab99, QStringLiteral("SEtopbottom"), QStringLiteral("0"));

    return ini.loadError();
}

QString CaptionAfterSave(const QString& path, const QString& statePath) {
    return path == statePath ? QStringLiteral("Zelvora") : DocumentCaption(path);
}

QString CaptionAfterLoad(const QString& path, const QString& statePath,
                         const QString& currentCaption) {
    return path == statePath ? currentCaption : DocumentCaption(path);
}

}  // namespace zelvora
