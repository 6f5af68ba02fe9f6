// Feeds the desktop program's command-line reader with arguments made from the input: the bytes
// between NUL bytes are one argument each, as the system hands them to the program.
#include <QByteArray>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "app/start_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList arguments{QStringLiteral("zelvora")};
    for (const QByteArray& argument : bytes.split('\0')) {
        arguments << QString::fromLocal8Bit(argument);
    }
    const zelvora::StartOptions options = zelvora::ParseStartOptions(arguments);
    // Only a plain run names a document, and only an error explains itself.
    if (!options.document.isEmpty() && options.action != zelvora::StartOptions::Action::Run) {
        __builtin_trap();
    }
    if (options.error.isEmpty() == (options.action == zelvora::StartOptions::Action::Error)) {
        __builtin_trap();
    }
    return 0;
}
