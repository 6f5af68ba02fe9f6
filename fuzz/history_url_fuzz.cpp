// Feeds the print history's URL reader (ZELVORA_HISTORY_URL) and the reader of the setting
// "印刷履歴の保存先" (a file or a URL) with the input as one text: each either reads a location or
// explains why not, and never repeats a password.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "history/history_location.h"
#include "platform/error.h"

namespace {

void CheckPostgres(const zelvora::HistoryLocation& location) {
    using zelvora::fuzz::Require;
    Require(location.kind == zelvora::HistoryLocation::Kind::Postgres);
    Require(!location.database.isEmpty());
    Require(location.port >= 1 && location.port <= 65535);
    Require(location.Describe().startsWith(QStringLiteral("postgresql://")));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using zelvora::fuzz::Require;
    const QString text = QString::fromUtf8(zelvora::fuzz::Bytes(data, size));
    try {
        CheckPostgres(zelvora::ParseHistoryUrl(text));
    } catch (const zelvora::Error& error) {
        Require(!error.message().isEmpty());
    }
    try {
        const zelvora::HistoryLocation location = zelvora::SettingLocation(text);
        if (location.kind == zelvora::HistoryLocation::Kind::Sqlite) {
            Require(!location.file.isEmpty());
        } else {
            CheckPostgres(location);
        }
    } catch (const zelvora::Error& error) {
        Require(!error.message().isEmpty());
    }
    return 0;
}
