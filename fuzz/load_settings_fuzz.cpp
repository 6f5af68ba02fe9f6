// Loading a settings document from arbitrary bytes, then saving and loading it again: no crash,
// and what was loaded can always be saved and read back.
#include "fuzz_support.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "settings/settings_document.h"
#include "slip/print_positions.h"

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
    PrintPositions positions = PrintPositions::Standard();
    LoadPositions(path, positions);
    LoadExtraPositions(path, positions);
    // The positions that move an item from its fixed place keep it on the form.
    for (auto field : {&PrintPositions::SEzipleft, &PrintPositions::SEkingakLeft,
                       &PrintPositions::SEkingakRight}) {
        const int shift = positions.ShiftFromStandard(field, 2405);
        fuzz::Require(shift >= -2405 && shift <= 2405);
    }
    QFile::remove(path);
    if (!error.isEmpty()) {
        return 0;  // refused as a whole (not text, too large): nothing to save over
    }
    const QString copy = path + QStringLiteral(".saved");
    QFile::remove(copy);
    SaveSettings(copy, state, positions);
    SettingsState again;
    fuzz::Require(LoadSettings(copy, again, QSize(1024, 768)).isEmpty());
    QFile::remove(copy);
    return 0;
}
