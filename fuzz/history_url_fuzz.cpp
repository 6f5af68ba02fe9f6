// Feeds the print history's URL reader (the setting "印刷履歴の保存先" and ZELVORA_HISTORY_URL)
// with the input as one text: it either reads a PostgreSQL location or explains why not, and
// never repeats a password.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "history/history_location.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using zelvora::fuzz::Require;
    const QString text = QString::fromUtf8(zelvora::fuzz::Bytes(data, size));
    try {
        const zelvora::HistoryLocation location = zelvora::ParseHistoryUrl(text);
        Require(location.kind == zelvora::HistoryLocation::Kind::Postgres);
        Require(!location.database.isEmpty());
        Require(location.port >= 1 && location.port <= 65535);
        Require(location.Describe().startsWith(QStringLiteral("postgresql://")));
    } catch (const zelvora::Error& error) {
        Require(!error.message().isEmpty());
    }
    return 0;
}
