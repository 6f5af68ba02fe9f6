// Postal data files: any bytes are refused with an error or read, and every lookup then works.
#include <cstddef>
#include <cstdint>

#include "platform/error.h"
#include "postal/postal_directory.h"

namespace {

void ReadAndLookUp(const QByteArray& bytes) {
    try {
        const zelvora::PostalData postal =
            zelvora::PostalData::Parse(bytes, QStringLiteral("fuzz"));
        for (const char* code : {"1000001", "1006001", "0000000", "9999999"}) {
            for (const zelvora::PostalAddress& match : postal.Find(QString::fromLatin1(code))) {
                (void)match.Address();
            }
        }
    } catch (const zelvora::Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReadAndLookUp(bytes);
    // The same bytes as the text inside a file, where the lines are read.
    ReadAndLookUp(qCompress(bytes));
    return 0;
}
