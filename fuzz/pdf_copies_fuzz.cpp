// The pass that adds copies to a PDF reads the file QPdfWriter wrote back: whatever the bytes,
// it either refuses them or gives an update that ends the file, and never reads outside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/error.h"
#include "render/pdf_copies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const int copies = 2 + data[0] % 4;
    const QByteArray pdf(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    try {
        const QByteArray update = zelvora::RepeatedPagesUpdate(pdf, copies);
        if (!update.endsWith("%%EOF\n")) {
            std::abort();
        }
    } catch (const zelvora::Error&) {
        // not a file this pass takes: refused
    }
    return 0;
}
