/*
 * Turns the settings into INI sections and back, and works out the window's placement and caption.
 * Writing and reading share the same tables for dialogs, window and slip fields, so both
 * directions agree on the keys. Reading changes the state in place, and what it held before often
 * serves as the default for an absent key. SaveSettings runs WriteSettings as one file update,
 * while LoadSettings by path opens the file and passes it to the other overload. The preview width
 * has its own pair of functions, which the caller must call separately.
 */
#include "settings/settings_document.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTime>
#include <algorithm>
#include <array>

#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/ini_update.h"
#include "slip/slip_fields.h"

namespace zelvora {

namespace {

QString LineKey(int n) {
    // "Line00".."Line09", then "Line10", "Line11", ... (stored files rely on this spelling).
    return n < 10 ? QStringLiteral("Line0%1").arg(n) : QStringLiteral("Line%1").arg(n);
}

// The lines of a multi-line field: the count under countKey, then each line between "#" marks,
// which keep its leading and trailing blanks.
void WriteLines(IniFile& ini, const QString& section, const QString& countKey,
                const QStringList& lines) {
    const int count = static_cast<int>(lines.size());
    // The count decides how many lines are read back. When five lines shrink to two, Line02 to
    // Line04 stay in an existing file and are ignored. The line keys do not contain countKey, so a
    // section has room for only one multi-line field.
    ini.WriteInteger(section, countKey, count);
    for (int n = 0; n < count; ++n) {
        ini.WriteString(section, LineKey(n), QLatin1Char('#') + lines.at(n) + QLatin1Char('#'));
    }
}

QStringList ReadLines(const IniFile& ini, const QString& section, const QString& countKey) {
    // A negative count reads as no lines, and a huge one cannot run the loop past kMaxFieldLines.
    const int count = std::clamp(ini.ReadInteger(section, countKey, 0), 0, kMaxFieldLines);
    QStringList lines;
    lines.reserve(count);
    for (int n = 0; n < count; ++n) {
        // The first and last characters are the marks, whatever they actually are.
        const QString value = ini.ReadString(section, LineKey(n), QString());
        // "# a #" gives " a " and "##" an empty line. A missing key or a single character also
        // gives an empty line, so the lines after it keep their places.
        lines.append(value.size() >= 2 ? value.mid(1, value.size() - 2) : QString());
    }
    return lines;
}

// The file dialogs' keys in section "File", and the window's in "Form": written and read alike.
const QString kFileSection = QStringLiteral("File");
const QString kFormSection = QStringLiteral("Form");

// Ties a dialog's member of SettingsState to its two keys. Both are written, but LoadSettings uses
// only folderKey.
struct DialogKeys {
    FileDialogState SettingsState::*dialog;
    const char* fileNameKey;
    const char* folderKey;
};
constexpr std::array<DialogKeys, 2> kDialogKeys = {{
    {&SettingsState::saveDialog, "Save", "Dir"},
    {&SettingsState::openDialog, "Open", "Open_Dir"},
}};

struct WindowKey {
    const char* key;
    int WindowPlacement::*member;
};
constexpr std::array<WindowKey, 4> kWindowKeys = {{
    {"Left", &WindowPlacement::left},
    {"Top", &WindowPlacement::top},
    {"Width", &WindowPlacement::width},
    {"Height", &WindowPlacement::height},
}};
const QString kPreviewWidthKey = QStringLiteral("PreviewWidth");

// "1" means portrait, whatever the key's name says.
const QString kPrinterSection = QStringLiteral("Printer");
const QString kPortraitKey = QStringLiteral("LandScape");

// Returns stored when it is an index into entries, otherwise -1: with three entries, 0 to 2 pass
// and 3 becomes -1.
int ChoiceIndex(int stored, const QStringList& entries) {
    return stored >= 0 && stored < entries.size() ? stored : -1;
}

// The kind decides which member pointer of field is used, so a table entry must set the one that
// matches its kind. There is no default case, which lets the compiler warn about a kind not
// handled here.
void WriteSlipField(IniFile& ini, const QString& section, const SlipField& field,
                    const SlipRecord& slip) {
    switch (field.kind) {
        case SlipFieldKind::Flag:
            ini.WriteBool(section, field.Key(), slip.*field.flag);
            return;
        case SlipFieldKind::Choice:
            ini.WriteInteger(section, field.Key(), slip.*field.choice);
            return;
        case SlipFieldKind::Lines:
            WriteLines(ini, section, field.Key(), slip.*field.lines);
            return;
        case SlipFieldKind::Size:
            ini.WriteNumber(section, field.Key(), slip.*field.number);
            return;
        case SlipFieldKind::Line:
        case SlipFieldKind::Font:
            ini.WriteString(section, field.Key(), slip.*field.text);
            return;
    }
}

// Each section's fields in the table's order, then the copies other sections' fields keep there.
void WriteSlipFields(IniFile& ini, const SlipRecord& slip) {
    // Collects the sections in order of first appearance, so that each is written in one run even
    // if the table mixes them.
    QStringList sections;
    for (const SlipField& field : SlipFields()) {
        if (!sections.contains(field.Section())) {
            sections.append(field.Section());
        }
    }
    for (const QString& section : sections) {
        for (const SlipField& field : SlipFields()) {
            if (field.Section() == section) {
                WriteSlipField(ini, section, field, slip);
            }
        }
        // A copy has the same key and value under a second section. It is written only if that
        // section also has fields of its own, and ReadSlipFields does not read it back.
        for (const SlipField& field : SlipFields()) {
            if (field.copySection != nullptr && QLatin1String(field.copySection) == section) {
                WriteSlipField(ini, section, field, slip);
            }
        }
    }
}

void ReadSlipFields(const IniFile& ini, SlipRecord& slip) {
    for (const SlipField& field : SlipFields()) {
        const QString section = field.Section();
        const QString key = field.Key();
        // A field without an absent-key value keeps what it holds.
        const QString absent =
            field.absent != nullptr ? QString::fromUtf8(field.absent) : field.Text(slip);
        switch (field.kind) {
            case SlipFieldKind::Flag:
                slip.*field.flag = ini.ReadBool(section, key, IntegerOr(absent, 0) != 0);
                break;
            case SlipFieldKind::Choice:
                // The default passes through the same check, so an absent-key value outside the
                // entries also ends as -1.
                slip.*field.choice = ChoiceIndex(
                    ini.ReadInteger(section, key, IntegerOr(absent, 0)), *field.entries);
                break;
            case SlipFieldKind::Lines:
                // The absent value plays no part here: without a count key the field becomes
                // empty.
                slip.*field.lines = ReadLines(ini, section, key);
                break;
            case SlipFieldKind::Size:
                // Not a number: printed in the size it always has been then.
                slip.*field.number =
                    IntegerOr(ini.ReadString(section, key, absent), field.fallback);
                break;
            case SlipFieldKind::Line:
            case SlipFieldKind::Font:
                slip.*field.text = ini.ReadString(section, key, absent);
                break;
        }
    }
}

// Each value is checked alone and replaced, not moved to the nearest edge: on a screen 1920 wide,
// left 2000 becomes 0 but left 1900 stays. FittedToScreen is the one that brings the whole window
// into view.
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
    // Only the last suffix is dropped: "a.b.ini" shows as "a.b".
    return QStringLiteral("Zelvora　－　") + QFileInfo(path).completeBaseName();
}

}  // namespace

QString StartupStateFilePath() {
    // The program's own folder is not writable for users, so the state lives with the user.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/zelvora.ini");
}

QSize FirstWindowSize(int pagesWidth, QSize screen) {
    // A preview this wide shows the slip's digits about 8 pixels high.
    constexpr int kPreviewWidth = 640;
    constexpr int kHeight = 640;
    constexpr QSize kDesignedSize(745, 557);
    constexpr int kDesktopMargin = 64;
    const QSize wanted(pagesWidth + kPreviewWidth, kHeight);
    const QSize room = screen - QSize(kDesktopMargin, kDesktopMargin);
    // The order sets the priority: desktop margin, then designed size, then the screen as the hard
    // limit. On 800x600 the room is 736x536, which the designed size raises to 745x557; on 640x480
    // the last step cuts that to 640x480.
    return wanted.boundedTo(room).expandedTo(kDesignedSize).boundedTo(screen);
}

WindowPlacement FittedToScreen(WindowPlacement window, QSize screen) {
    // Sizes come first because the limits for left and top depend on them: with a screen 1920
    // wide, width 800 and left 1500 give left 1120. The inner max keeps the upper limit from
    // falling below 0, which std::clamp does not allow, for instance with an invalid QSize of -1.
    window.width = std::clamp(window.width, 0, std::max(screen.width(), 0));
    window.height = std::clamp(window.height, 0, std::max(screen.height(), 0));
    window.left = std::clamp(window.left, 0, std::max(screen.width() - window.width, 0));
    window.top = std::clamp(window.top, 0, std::max(screen.height() - window.height, 0));
    return window;
}

void WritePreviewWidth(IniFile& ini, const WindowPlacement& window) {
    ini.WriteInteger(kFormSection, kPreviewWidthKey, window.previewWidth);
}

void ReadPreviewWidth(const IniFile& ini, WindowPlacement& window) {
    const int stored = ini.ReadInteger(kFormSection, kPreviewWidthKey, 0);
    // window.width must already be loaded and clamped. At width 745 a stored 744 is taken and 745
    // ignored; a missing key reads as 0 and fails the first test.
    if (stored > 0 && stored < window.width) {
        window.previewWidth = stored;
    }
}

void WriteSettings(IniFile& ini, const SettingsState& state, const PrintPositions& positions) {
    const SlipRecord& slip = state.slip;
    const QLocale locale;

    // Other programs identify the file by these two values: they stay as they are.
    const QString system = QStringLiteral("System");
    ini.WriteString(system, QStringLiteral("Program"), QStringLiteral("TOVELD_F"));
    ini.WriteString(system, QStringLiteral("Version"), QStringLiteral("1.2"));
    // Date and time follow the user's locale, so their format differs between systems;
    // LoadSettings does not read them.
    ini.WriteString(system, QStringLiteral("Date"),
                    locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    ini.WriteString(system, QStringLiteral("Time"),
                    locale.toString(QTime::currentTime(), QLocale::LongFormat));

    for (const DialogKeys& keys : kDialogKeys) {
        const FileDialogState& dialog = state.*keys.dialog;
        // As the user's system writes paths (with backslashes on Windows); read back either way.
        ini.WriteString(kFileSection, QLatin1String(keys.fileNameKey),
                        QDir::toNativeSeparators(dialog.fileName));
        ini.WriteString(kFileSection, QLatin1String(keys.folderKey),
                        QDir::toNativeSeparators(dialog.folder));
    }

    for (const WindowKey& key : kWindowKeys) {
        ini.WriteInteger(kFormSection, QLatin1String(key.key), state.window.*key.member);
    }
    // LoadSettings reads neither this key nor State, so window.pixelsPerInch keeps the value it
    // had.
    ini.WriteInteger(kFormSection, QStringLiteral("Pixelsperinch"), state.window.pixelsPerInch);
    ini.WriteInteger(kFormSection, QStringLiteral("State"), 1);

    ini.WriteBool(kPrinterSection, kPortraitKey, state.portrait);

    WriteSlipFields(ini, slip);
    WritePositions(ini, positions);
}

void SaveSettings(const QString& path, const SettingsState& state,
                  const PrintPositions& positions) {
    UpdateIniFile(path, [&](IniFile& ini) { WriteSettings(ini, state, positions); });
}

QString LoadSettings(const QString& path, SettingsState& state, QSize screen) {
    return LoadSettings(IniFile(path), state, screen);
}

// Print positions are written by WriteSettings but not read here; the caller reads them from the
// same IniFile.
QString LoadSettings(const IniFile& ini, SettingsState& state, QSize screen) {
    SlipRecord& slip = state.slip;

    // Only the folders are read back: the dialogs start without a file name.
    for (const DialogKeys& keys : kDialogKeys) {
        FileDialogState& dialog = state.*keys.dialog;
        dialog.fileName.clear();
        dialog.folder = QDir::fromNativeSeparators(
            ini.ReadString(kFileSection, QLatin1String(keys.folderKey), dialog.folder));
    }

    WindowPlacement& window = state.window;
    for (const WindowKey& key : kWindowKeys) {
        window.*key.member =
            ini.ReadInteger(kFormSection, QLatin1String(key.key), window.*key.member);
    }
    ClampToScreen(window, screen);

    state.portrait = ini.ReadBool(kPrinterSection, kPortraitKey, true);

    ReadSlipFields(ini, slip);
    // The two printing modes exclude each other; the recipient's, read later, wins.
    if (slip.CheckBox4) {
        slip.CheckBox1 = false;
    }

    // Returned last, so the clamping and the exclusion above have been applied to state even when
    // there is a problem to report.
    return ini.loadError();
}

QString CaptionAfterSave(const QString& path, const QString& statePath) {
    // The paths are compared as plain text, so another spelling of the state file's path counts as
    // a document.
    return path == statePath ? QStringLiteral("Zelvora") : DocumentCaption(path);
}

QString CaptionAfterLoad(const QString& path, const QString& statePath,
                         const QString& currentCaption) {
    return path == statePath ? currentCaption : DocumentCaption(path);
}

}  // namespace zelvora
