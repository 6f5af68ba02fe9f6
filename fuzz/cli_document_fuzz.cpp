// What zelvora-cli reads and turns into JSON: any settings document gives JSON that parses back
// with the same members.
#include <QJsonDocument>

#include "fuzz_support.h"
#include "platform/ini_file.h"
#include "settings/settings_document.h"
#include "slip/print_positions.h"
#include "slip/slip_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelvora;
    const QString path = fuzz::WriteInput(fuzz::Bytes(data, size), "cli.tvd");
    SettingsState state;
    LoadSettings(path, state, QSize(1024, 768));
    PrintPositions positions = PrintPositions::Standard();
    LoadPositions(IniFile(path), positions);
    QFile::remove(path);
    const QJsonObject json = SlipJson(state.slip, positions);
    const QByteArray out = QJsonDocument(json).toJson(QJsonDocument::Compact);
    QJsonParseError parseError{};
    const QJsonDocument back = QJsonDocument::fromJson(out, &parseError);
    fuzz::Require(parseError.error == QJsonParseError::NoError && back.object() == json);
    return 0;
}
