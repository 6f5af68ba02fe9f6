/*
 * Gathers everything kept in the start-up state file into one read and one locked write, holding
 * the history settings and the calibrations in between.
 */
#include "settings/state_file.h"

#include "platform/ini_file.h"
#include "platform/ini_update.h"
#include "render/screen_preview.h"

namespace zelvora {

// path_ is declared before calibrations_, so it is already resolved when the store is built from
// it.
StateFile::StateFile(const QString& path)
    : path_(path.isEmpty() ? StartupStateFilePath() : path), calibrations_(path_) {}

QString StateFile::Read(SettingsState& state, QSize screen, PrintPositions& positions) {
    const IniFile ini(path_);
    history_ = ReadHistorySettings(ini);
    const QString problem = LoadSettings(ini, state, screen);
    // Must follow LoadSettings, which sets the window width that the stored preview width is
    // checked against.
    ReadPreviewWidth(ini, state.window);
    QStringList told = ReadStatePositions(ini, positions);
    if (!problem.isEmpty()) {
        told.prepend(problem);
    }
    return told.join(QLatin1Char('\n'));
}

void StateFile::Write(const SettingsState& state, const PrintPositions& positions) const {
    UpdateIniFile(path_, [&](IniFile& ini) {
        WriteSettings(ini, state, positions);
        WritePreviewWidth(ini, state.window);
        WriteExtraPositions(ini, positions);
        WriteHistorySettings(ini, history_);
        calibrations_.WriteChanges(ini);
    });
}

QString StateFile::PreviewPicturePath() const {
    return ScreenPreviewPath(path_);
}

}  // namespace zelvora
