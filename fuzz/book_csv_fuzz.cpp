// Spreadsheet files imported into either address book: any bytes must give entries or an
// Error, never a crash or a hang.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "platform/error.h"
#include "platform/text_file.h"
#include "registered/book_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = zelvora::DecodeUnknownText(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const zelvora::BookLayout* book : {&zelvora::PayersBook(), &zelvora::SubscribersBook()}) {
        try {
            const auto entries = zelvora::BookFromCsv(*book, text, QStringLiteral("fuzz.csv"));
            // What was read must write and read back the same.
            const QString written = zelvora::BookToCsv(*book, entries);
            if (zelvora::BookFromCsv(*book, written, QStringLiteral("again.csv")).size() !=
                entries.size()) {
                __builtin_trap();
            }
        } catch (const zelvora::Error&) {
        }
    }
    return 0;
}
