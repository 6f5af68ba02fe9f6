#pragma once

#include <QSize>
#include <QString>

#include "platform/ini_file.h"
#include "slip/print_positions.h"
#include "slip/slip_record.h"

namespace zelvora {

struct WindowPlacement {
    int left = 0;
    int top = 0;
    int width = 745;
    int height = 557;
    int pixelsPerInch = 96;
    // The preview's width beside the slip's pages; 0 leaves the split as the window has it.
    int previewWidth = 0;
    bool operator==(const WindowPlacement&) const = default;
};

// The placement as a window takes it on a screen of that size: no larger than the screen, and
// moved left and up as far as needed to lie wholly on it.
WindowPlacement FittedToScreen(WindowPlacement window, QSize screen);

// A new user's window on a screen of that size, beside pages pagesWidth wide (the splitter's
// handle included): a preview wide enough to read the slip's digits, room left for the desktop's
// panels, and never below the designed size unless the screen itself is smaller.
QSize FirstWindowSize(int pagesWidth, QSize screen);

// The file name and initial folder a file dialog holds.
struct FileDialogState {
    QString fileName;
    QString folder;
    bool operator==(const FileDialogState&) const = default;
};

// Everything a settings file records apart from the print positions.
struct SettingsState {
    SlipRecord slip;
    WindowPlacement window;
    FileDialogState saveDialog;
    FileDialogState openDialog;
    bool portrait = true;
    bool operator==(const SettingsState&) const = default;
};

// The start-up state file: "zelvora.ini" in the user's configuration folder.
QString StartupStateFilePath();

// Writes every key of state and positions into ini, in the file's order.
void WriteSettings(IniFile& ini, const SettingsState& state, const PrintPositions& positions);

// The preview's width, kept in the start-up state file only: documents carry the window's
// placement as they always have, without it. A stored width that is no number, or leaves no
// room for the pages in the window's width, leaves window.previewWidth as it is.
void WritePreviewWidth(IniFile& ini, const WindowPlacement& window);
void ReadPreviewWidth(const IniFile& ini, WindowPlacement& window);

// Writes every key in the file's order into path (one atomic save under the file's lock), keeping
// every other key and section of the file. Throws Error when the file cannot be written, is in
// use too long by another program, or exists but cannot be read (saving would replace
// everything it holds).
void SaveSettings(const QString& path, const SettingsState& state, const PrintPositions& positions);

// Reads path into state. Keys whose absent-key default is "the current value" keep what state
// holds. Applies the load's own rules: dialogs' file names cleared, window placement clamped to
// screen, CheckBox4 wins over CheckBox1. A missing file reads as empty; returns a message
// (Japanese, naming the file) when the file exists but cannot be used, else an empty string.
QString LoadSettings(const QString& path, SettingsState& state, QSize screen);
QString LoadSettings(const IniFile& ini, SettingsState& state, QSize screen);

// The window caption after saving path / after loading path (statePath is the start-up state
// file's path; compared with letter case significant).
QString CaptionAfterSave(const QString& path, const QString& statePath);
QString CaptionAfterLoad(const QString& path, const QString& statePath,
                         const QString& currentCaption);

}  // namespace zelvora
