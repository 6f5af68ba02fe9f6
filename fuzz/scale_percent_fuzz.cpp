// The scale as typed on the command line (--scale-x, --scale-y) or stored in the state file:
// any text either reads as a percentage that prints back the same, or is refused.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "render/print_geometry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<int> value = zelvora::ParsePercent(text);
    if (value && (*value < 0 || zelvora::ParsePercent(zelvora::PercentText(*value)) != value)) {
        std::abort();
    }
    return 0;
}
