#include "settings/settings_document.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTime>
#include <algorithm>

#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/ini_update.h"
#include "slip/slip_fields.h"

namespace zelvora {

namespace {

// A hand-edited count must not make a load run for ever or exhaust memory.
constexpr int kMaxStoredLines = 10000;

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
        case SlipFieldKind::Line:
        case SlipFieldKind::Font:
        case SlipFieldKind::Size:
            ini.WriteString(section, field.Key(), slip.*field.text);
            return;
    }
}

// Each section's fields in the table's order, then the copies other sections' fields keep there.
void WriteSlipFields(IniFile& ini, const SlipRecord& slip) {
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
                slip.*field.choice = ChoiceIndex(
                    ini.ReadInteger(section, key, IntegerOr(absent, 0)), *field.entries);
                break;
            case SlipFieldKind::Lines:
                slip.*field.lines = ReadLines(ini, section, key);
                break;
            case SlipFieldKind::Line:
            case SlipFieldKind::Font:
            case SlipFieldKind::Size:
                slip.*field.text = ini.ReadString(section, key, absent);
                break;
        }
    }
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

void WriteSettings(IniFile& ini, const SettingsState& state, const PrintPositions& positions) {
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

QString LoadSettings(const IniFile& ini, SettingsState& state, QSize screen) {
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

    ReadSlipFields(ini, slip);
    // The two printing modes exclude each other; the recipient's, read later, wins.
    if (slip.CheckBox4) {
        slip.CheckBox1 = false;
    }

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
