#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "render/print_geometry.h"

namespace zelvora {

class IniFile;
struct SlipRecord;

// The section of the start-up state file that holds one entry per printer. Settings documents
// never carry it, and the readers of the other sections pass over it.
inline constexpr char kPrinterCalibrationSection[] = "PrinterCalibration";

// The printer's name as it appears in its keys: percent-encoded UTF-8, so that no name (with "=",
// "[", ";", blanks, line breaks or any character code page 932 lacks) can change the file's
// structure. Names that differ only in letter case share an entry, as keys match regardless of
// case (printer names do too, on every platform we run on).
QString PrinterKeyPrefix(const QString& printer);

// The printer's entry; nothing when the file has no key of it. A value that is not a number, or
// is out of range, reads as the default (no shift, 100 %).
std::optional<PrinterCalibration> ReadPrinterCalibration(const IniFile& ini,
                                                         const QString& printer);
void WritePrinterCalibration(IniFile& ini, const QString& printer,
                             const PrinterCalibration& calibration);

// The entries of the start-up state file at path, with this run's changes held until Save().
class PrinterCalibrationStore {
  public:
    explicit PrinterCalibrationStore(QString path) : path_(std::move(path)) {}

    std::optional<PrinterCalibration> Find(const QString& printer) const;
    // An unnamed printer is not stored.
    void Set(const QString& printer, const PrinterCalibration& calibration);
    // Writes this run's changes into ini (the start-up state file as read under its lock).
    void WriteChanges(IniFile& ini) const;
    // Writes this run's changes into the file, keeping everything else in it. Throws Error when
    // the file cannot be written, or exists and cannot be read.
    void Save() const;

  private:
    struct Entry {
        QString printer;
        PrinterCalibration calibration;
    };
    QString path_;
    QHash<QString, Entry> changed_;  // by key prefix, letter case aside
};

// The shift and scale of slip on printer when nothing else is in force: the shift and scale kept
// for printer in the start-up state file at statePath, with the slip's own shift added (none and
// 100 % when it keeps none, or statePath is empty, as for a new user).
PrinterCalibration SlipPrintSetup(const SlipRecord& slip, const QString& statePath,
                                  const QString& printer);

// Two measurements of the alignment sheet, and optionally where a real form's corner lies on the
// sheet's corner scales, all in 0.1 mm.
struct CalibrationMeasurement {
    int horizontal = 2000;  // between the two crosshairs printed 200.0 mm apart
    int vertical = 1000;    // between the two printed 100.0 mm apart
    int cornerRight = 0;    // the form's corner right of the printed corner mark
    int cornerDown = 0;     // and below it
};

// The crosshairs' nominal spacing, 0.1 mm.
inline constexpr int kCrossSpacingX = 2000;
inline constexpr int kCrossSpacingY = 1000;

struct CalibrationResult {
    std::optional<PrinterCalibration> calibration;  // nothing when refused
    QString problem;                                // why it was refused (Japanese)
};

// The settings that make a sheet printed with current come out as measured should have been:
// each scale times nominal / measured, the shift moved to where the form's corner lies. Refused
// when a distance is not positive, implies more than 5 % either way, or a result leaves its
// range.
CalibrationResult Calibrate(const PrinterCalibration& current,
                            const CalibrationMeasurement& measured);

}  // namespace zelvora
