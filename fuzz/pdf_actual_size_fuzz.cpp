// The copy of a PDF file at actual size from arbitrary bytes (a file Qt's writer left damaged, or
// anything else at its place): either an error, or a copy that asks for no print scaling.
#include <QBuffer>
#include <QFile>

#include "fuzz_support.h"
#include "platform/error.h"
#include "render/pdf_actual_size.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zelvora;
    const QString path = fuzz::WriteInput(fuzz::Bytes(data, size), "pdf");
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    try {
        WriteActualSizePdf(path, out, SlipPagePoints());
        fuzz::Require(out.data().contains("/PrintScaling /None"));
        fuzz::Require(out.data().contains("startxref"));
    } catch (const Error&) {
    }
    QFile::remove(path);
    return 0;
}
