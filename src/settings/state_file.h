#pragma once

#include <QSize>
#include <QString>

#include "calibration/printer_calibration.h"
#include "settings/history_settings.h"
#include "settings/settings_document.h"
#include "slip/print_positions.h"

namespace zelvora {

// The start-up state file ("zelvora.ini") of one run of the window: read once at start, written
// once at close, and meanwhile the keeper of this run's shift and scale per printer. The books
// and anything else another program writes into the file meanwhile stay as they are.
class StateFile {
  public:
    // The user's start-up state file when path is empty.
    explicit StateFile(const QString& path = {});

    const QString& Path() const { return path_; }

    // Reads the file once: its settings into state, as LoadSettings does, and the print
    // positions the program starts with into positions (the standard ones for a new user, who
    // has no file), and the print history's settings into History(). Returns what the user is
    // to be told, one line each, else nothing: that the file exists but cannot be used, and each
    // position that is not a number (with its file and line; it prints at the standard place).
    QString Read(SettingsState& state, QSize screen, PrintPositions& positions);

    // Writes state, positions, History() and this run's shift and scale per printer as one change
    // under the file's lock. Throws Error when the file cannot be written, or is in use too long.
    void Write(const SettingsState& state, const PrintPositions& positions) const;

    PrinterCalibrationStore& Calibrations() { return calibrations_; }
    HistorySettings& History() { return history_; }

    // The screen preview's picture, beside the file.
    QString PreviewPicturePath() const;

  private:
    QString path_;
    PrinterCalibrationStore calibrations_;
    HistorySettings history_;
};

}  // namespace zelvora
