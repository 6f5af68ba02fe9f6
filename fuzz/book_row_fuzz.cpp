// Rows of the office's address books as another program may have written them: any text must
// read as an entry with the layout's values and at most the limit's lines, and what was read
// must write and read back the same.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "registered/office_book.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The values' column, then the lines' after the first line break.
    const qsizetype split = bytes.indexOf('\n');
    const QString values = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QString lines = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));
    for (const zelvora::BookLayout* book : {&zelvora::PayersBook(), &zelvora::SubscribersBook()}) {
        const zelvora::BookEntry entry =
            zelvora::EntryFromRow(*book, QStringLiteral("n"), values, lines);
        if (entry.values.size() != static_cast<qsizetype>(book->fields.size()) ||
            entry.lines.size() > zelvora::kMaxBookCount) {
            __builtin_trap();
        }
        const zelvora::BookEntry again =
            zelvora::EntryFromRow(*book, entry.name, zelvora::JsonTextArray(entry.values),
                                  zelvora::JsonTextArray(entry.lines));
        if (!(again == entry)) {
            __builtin_trap();
        }
    }
    return 0;
}
