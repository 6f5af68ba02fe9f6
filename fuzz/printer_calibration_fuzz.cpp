// The per-printer section of the start-up state file: whatever the file holds, reading an entry
// neither crashes nor yields a value out of range, and writing one back keeps the file readable.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "calibration/printer_calibration.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvora.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // The first line names the printer too, so names from the input itself are tried.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString firstLine = QString::fromUtf8(bytes.left(bytes.indexOf('\n')));
    zelvora::IniFile ini(path);
    for (const QString& name : {QStringLiteral("Office"), firstLine}) {
        const auto calibration = zelvora::ReadPrinterCalibration(ini, name);
        if (calibration) {
            if (std::abs(calibration->leftRight) > zelvora::PrinterCalibration::MaxShift ||
                std::abs(calibration->topBottom) > zelvora::PrinterCalibration::MaxShift ||
                !zelvora::PrintScale::InRange(calibration->scale.x) ||
                !zelvora::PrintScale::InRange(calibration->scale.y)) {
                std::abort();
            }
        }
        zelvora::WritePrinterCalibration(ini, name,
                                         calibration.value_or(zelvora::PrinterCalibration{}));
        if (zelvora::ReadPrinterCalibration(ini, name) !=
            calibration.value_or(zelvora::PrinterCalibration{})) {
            std::abort();  // a written entry must read back as written
        }
    }
    return 0;
}
