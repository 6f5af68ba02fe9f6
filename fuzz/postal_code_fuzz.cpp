// Postal codes as typed or given on the command line: any text is accepted as seven ASCII
// digits or refused, and a lookup of it in the program's data never fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "postal/postal_code.h"
#include "postal/postal_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QString> code = zelvora::NormalizePostalCode(text);
    if (code && (code->size() != 7 || !zelvora::NormalizePostalCode(*code))) {
        std::abort();
    }
    for (const zelvora::PostalAddress& match : zelvora::PostalDirectory::Installed().Lookup(text)) {
        if (match.code != *code) {
            std::abort();
        }
    }
    return 0;
}
