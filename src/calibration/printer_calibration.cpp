/*
 * Keeps a shift and a scale for each printer in an ini file and works out new ones from
 * measurements of the alignment sheet. Shifts and lengths are whole tenths of a millimetre, and
 * the arithmetic stays in integers. The store holds changes in memory until they are written and
 * prefers them to the file when asked. Calibrate corrects the settings the sheet was printed with,
 * so current must be those settings; a print then combines the stored result with the document's
 * own shift.
 */
#include "calibration/printer_calibration.h"

#include <QUrl>
#include <cmath>
#include <cstdlib>

#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/ini_update.h"
#include "render/print_job.h"
#include "slip/slip_record.h"

namespace zelvora {

namespace {

const QString kSection = QString::fromLatin1(kPrinterCalibrationSection);

// Gives keys such as "My%20Printer/ScaleX". Percent-encoding turns a slash in the printer's name
// into %2F, so the separator stays unambiguous.
QString Key(const QString& prefix, const char* name) {
    return prefix + QLatin1Char('/') + QString::fromLatin1(name);
}

// A shift out of range is dropped to 0, not clamped to the limit.
int ReadShift(const IniFile& ini, const QString& prefix, const char* name) {
    const int value = IntegerOr(ini.ReadString(kSection, Key(prefix, name), QString()), 0);
    return std::abs(value) <= PrinterCalibration::MaxShift ? value : 0;
}

// Text that is no percentage, or one out of range, gives the unscaled size, so a damaged entry
// can't distort the print.
int ReadScale(const IniFile& ini, const QString& prefix, const char* name) {
    const std::optional<int> value =
        ParsePercent(ini.ReadString(kSection, Key(prefix, name), QString()));
    return value && PrintScale::InRange(*value) ? *value : PrintScale::Unity;
}

// "0.1 mm" in the message's words.
QString Millimetres(int tenths) {
    return QString::number(tenths / 10.0, 'f', 1);
}

// round(scale * nominal / measured), in integers: no floating point near a rounding edge.
int Rescaled(int scale, int nominal, int measured) {
    // Adding half the divisor before dividing rounds to nearest; both sides are doubled to keep
    // that half whole. Scale 10000, nominal 2000 and measured 1985 give 40001985 / 3970 = 10076,
    // where the exact value is 10075.57. The long long factor comes first so that the product does
    // not overflow an int. measured must be above zero.
    const long long numerator = 2LL * scale * nominal + measured;
    return static_cast<int>(numerator / (2LL * measured));
}

// One axis of the measurement: the new scale, or why it is refused.
std::optional<int> AxisScale(const QString& axis, int current, int nominal, int measured,
                             QString& problem) {
    // Zero would divide by zero below, and a negative distance has no meaning.
    if (measured <= 0) {
        problem = QStringLiteral("%1の間隔を 0 より大きい値で入力してください。").arg(axis);
        return std::nullopt;
    }
    // Judges the measurement by itself, as if printed unscaled, so that a misread ruler is
    // reported as such and not as a scale out of range.
    const int implied = Rescaled(PrintScale::Unity, nominal, measured);
    if (!PrintScale::InRange(implied)) {
        problem = QStringLiteral(
                      "%1の間隔 %2 mm は %3 mm から 5 % 以上ずれています。"
                      "十字の中心どうしを測り直してください。")
                      .arg(axis, Millimetres(measured), Millimetres(nominal));
        return std::nullopt;
    }
    // The sheet was printed at the current scale, so the correction multiplies it: at 102 %, 200.0
    // mm measured as 198.0 mm gives about 103.03 %. Small corrections can add up past the limit,
    // hence a second range check.
    const int result = Rescaled(current, nominal, measured);
    if (!PrintScale::InRange(result)) {
        problem = QStringLiteral("%1の倍率が %2 % になり、%3 % から %4 % の範囲を超えます。")
                      .arg(axis, PercentText(result), PercentText(PrintScale::Min),
                           PercentText(PrintScale::Max));
        return std::nullopt;
    }
    return result;
}

// The measured move is added to the shift in force, not put in its place. Adding as long long
// keeps extreme input from overflowing before the range check.
std::optional<int> AxisShift(const QString& direction, int current, int move, QString& problem) {
    const long long result = static_cast<long long>(current) + move;
    if (std::llabs(result) > PrinterCalibration::MaxShift) {
        problem = QStringLiteral("「%1」が %2 になり、-%3 から %3 の範囲を超えます。")
                      .arg(direction)
                      .arg(result)
                      .arg(PrinterCalibration::MaxShift);
        return std::nullopt;
    }
    return static_cast<int>(result);
}

}  // namespace

// The result is plain ASCII whatever the printer is called, so fromLatin1 loses nothing, and
// characters special to an ini file, such as = and ], are encoded.
QString PrinterKeyPrefix(const QString& printer) {
    return QString::fromLatin1(QUrl::toPercentEncoding(printer));
}

std::optional<PrinterCalibration> ReadPrinterCalibration(const IniFile& ini,
                                                         const QString& printer) {
    const QString prefix = PrinterKeyPrefix(printer);
    // No key at all means never calibrated, which callers can tell from a calibration of zeros.
    // One key is enough to count: with only ScaleX stored, the shifts read as 0 and ScaleY as
    // unscaled.
    bool any = false;
    for (const char* name : {"SEleftright", "SEtopbottom", "ScaleX", "ScaleY"}) {
        any = any || ini.HasKey(kSection, Key(prefix, name));
    }
    if (!any) {
        return std::nullopt;
    }
    PrinterCalibration calibration;
    calibration.leftRight = ReadShift(ini, prefix, "SEleftright");
    calibration.topBottom = ReadShift(ini, prefix, "SEtopbottom");
    calibration.scale.x = ReadScale(ini, prefix, "ScaleX");
    calibration.scale.y = ReadScale(ini, prefix, "ScaleY");
    return calibration;
}

void WritePrinterCalibration(IniFile& ini, const QString& printer,
                             const PrinterCalibration& calibration) {
    const QString prefix = PrinterKeyPrefix(printer);
    ini.WriteInteger(kSection, Key(prefix, "SEleftright"), calibration.leftRight);
    ini.WriteInteger(kSection, Key(prefix, "SEtopbottom"), calibration.topBottom);
    ini.WriteString(kSection, Key(prefix, "ScaleX"), PercentText(calibration.scale.x));
    ini.WriteString(kSection, Key(prefix, "ScaleY"), PercentText(calibration.scale.y));
}

// A change not yet saved wins over the file. Otherwise the file is read anew on each call, so a
// value saved elsewhere is picked up.
std::optional<PrinterCalibration> PrinterCalibrationStore::Find(const QString& printer) const {
    const auto changed = changed_.constFind(PrinterKeyPrefix(printer).toLower());
    if (changed != changed_.constEnd()) {
        return changed->calibration;
    }
    return ReadPrinterCalibration(IniFile(path_), printer);
}

void PrinterCalibrationStore::Set(const QString& printer, const PrinterCalibration& calibration) {
    // No printer chosen means there is no name to store under. For a known name, a later Set
    // replaces the earlier one.
    if (!printer.isEmpty()) {
        // The lower-cased key lets names differing only in ASCII letter case share one entry; the
        // name as given is kept beside it for writing.
        changed_.insert(PrinterKeyPrefix(printer).toLower(), {printer, calibration});
    }
}

void PrinterCalibrationStore::WriteChanges(IniFile& ini) const {
    for (const Entry& entry : changed_) {
        WritePrinterCalibration(ini, entry.printer, entry.calibration);
    }
}

void PrinterCalibrationStore::Save() const {
    // Nothing set means the file is not touched. The changes stay in memory after saving, so a
    // later Save writes them again.
    if (changed_.isEmpty()) {
        return;
    }
    UpdateIniFile(path_, [this](IniFile& ini) { WriteChanges(ini); });
}

PrinterCalibration SlipPrintSetup(const SlipRecord& slip, const QString& statePath,
                                  const QString& printer) {
    PrinterCalibration setup = ShiftOf(slip);
    if (!statePath.isEmpty()) {
        // The printer's calibration corrects the printer; the document's shift is added to it.
        const PrinterCalibration stored =
            PrinterCalibrationStore(statePath).Find(printer).value_or(PrinterCalibration{});
        // Shifts add up: a document shift of 5 on a printer corrected by -3 prints at 2. The scale
        // belongs to the printer alone and is replaced.
        setup.leftRight += stored.leftRight;
        setup.topBottom += stored.topBottom;
        setup.scale = stored.scale;
    }
    return setup;
}

// Checks across, down, then the two shifts, and stops at the first failure with its message in
// problem. The calibration is filled in only when all four pass, so a partly corrected one is
// never returned.
CalibrationResult Calibrate(const PrinterCalibration& current,
                            const CalibrationMeasurement& measured) {
    CalibrationResult outcome;
    const std::optional<int> x = AxisScale(QStringLiteral("横"), current.scale.x, kCrossSpacingX,
                                           measured.horizontal, outcome.problem);
    if (!x) {
        return outcome;
    }
    const std::optional<int> y = AxisScale(QStringLiteral("縦"), current.scale.y, kCrossSpacingY,
                                           measured.vertical, outcome.problem);
    if (!y) {
        return outcome;
    }
    const std::optional<int> right =
        AxisShift(QStringLiteral("右へ"), current.leftRight, measured.cornerRight, outcome.problem);
    if (!right) {
        return outcome;
    }
    const std::optional<int> down =
        AxisShift(QStringLiteral("下へ"), current.topBottom, measured.cornerDown, outcome.problem);
    if (!down) {
        return outcome;
    }
    outcome.calibration = PrinterCalibration{*right, *down, PrintScale{*x, *y}};
    return outcome;
}

}  // namespace zelvora
