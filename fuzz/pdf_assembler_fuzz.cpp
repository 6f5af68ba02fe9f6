// The assembler reads back the chunks Qt's PDF writer wrote: whatever the bytes, it either
// refuses them or writes a whole file from them, and never reads outside them.
#include <QBuffer>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/error.h"
#include "render/pdf_assembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelvora;
    if (size == 0) {
        return 0;
    }
    const int copies = 1 + data[0] % 4;
    const QByteArray chunk = fuzz::Bytes(data + 1, size - 1);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    try {
        PdfAssembler assembler(out, QStringLiteral("fuzz.pdf"), SlipPagePoints());
        // The first chunk gives the document; a later one only its pages.
        assembler.Append(chunk, copies);
        assembler.Append(chunk, copies);
        assembler.Finish();
        fuzz::Require(out.data().contains("/PrintScaling /None"));
        fuzz::Require(out.data().endsWith("%%EOF\n"));
    } catch (const Error&) {
        // not a file the assembler takes: refused
    }
    return 0;
}
