// The address book sections of a start-up state file: any file must read as some book, and
// deleting an entry must leave one entry fewer.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "platform/error.h"
#include "registered/book.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvora.ini"));
    for (const zelvora::BookLayout* book : {&zelvora::PayersBook(), &zelvora::SubscribersBook()}) {
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) {
                return 0;
            }
            file.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        }
        try {
            zelvora::Book entries(*book, path);
            const int count = entries.Count();
            if (count > 0) {
                entries.Delete(0);
                if (zelvora::Book(*book, path).Count() != count - 1) {
                    __builtin_trap();
                }
            }
        } catch (const zelvora::Error&) {
        }
    }
    return 0;
}
