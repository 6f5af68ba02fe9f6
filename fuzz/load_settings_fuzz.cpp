// Loading a settings document from arbitrary bytes, then saving and loading it again: no crash,
// what was loaded can always be saved and read back, and the print positions read from it come
// back the same without a word, as do the slip's sizes and shifts and the print history's
// settings.
#include <QDir>

#include "fuzz_support.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/ini_update.h"
#include "settings/history_settings.h"
#include "settings/settings_document.h"
#include "slip/print_positions.h"
#include "slip/slip_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelvora;
    const QString path = fuzz::WriteInput(fuzz::Bytes(data, size), "load.tvd");
    SettingsState state;
    const QString error = LoadSettings(path, state, QSize(1024, 768));
    // The state file's preview width is taken only when it leaves room for the pages.
    ReadPreviewWidth(IniFile(path), state.window);
    fuzz::Require(
        state.window.previewWidth == 0 ||
        (state.window.previewWidth > 0 && state.window.previewWidth < state.window.width));
    PrintPositions positions;
    const QStringList told = ReadStatePositions(IniFile(path), positions);
    // Every position that is no number is told with the file and its line.
    for (const QString& line : told) {
        fuzz::Require(line.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(" の ")) &&
                      !line.contains(QStringLiteral(" の 0 行目")));
    }
    // The positions that move an item from its fixed place keep it on the form.
    for (auto member : {&PrintPositions::postalCodeLeft, &PrintPositions::messageLeft,
                        &PrintPositions::messageRight}) {
        const int shift = positions.ShiftFromStandard(member, 2405);
        fuzz::Require(shift >= -2405 && shift <= 2405);
    }
    // The print history's settings, the books' place among them, come back as they were read.
    const HistorySettings history = ReadHistorySettings(IniFile(path));
    IniFile rewritten(path, QString());
    WriteHistorySettings(rewritten, history);
    fuzz::Require(ReadHistorySettings(rewritten) == history);
    QFile::remove(path);
    if (!error.isEmpty()) {
        return 0;  // refused as a whole (not text, too large): nothing to save over
    }
    const QString copy = path + QStringLiteral(".saved");
    QFile::remove(copy);
    SaveSettings(copy, state, positions);
    UpdateIniFile(copy, [&](IniFile& ini) { WriteExtraPositions(ini, positions); });
    SettingsState again;
    fuzz::Require(LoadSettings(copy, again, QSize(1024, 768)).isEmpty());
    // Sizes and shifts are numbers once read: they come back as they were.
    for (const SlipField& field : SlipFields()) {
        if (field.kind == SlipFieldKind::Size) {
            fuzz::Require(again.slip.*field.number == state.slip.*field.number);
        }
    }
    PrintPositions readBack;
    fuzz::Require(ReadStatePositions(IniFile(copy), readBack).isEmpty() && readBack == positions);
    QFile::remove(copy);
    return 0;
}
