#pragma once

// FIFOs and names with control characters, which only some systems have, for the tests of readers
// that must refuse them.
#include <QString>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zelvora {

// Windows has no FIFOs, and no line feeds in file names.
#ifdef _WIN32
inline constexpr bool kSystemHasFifos = false;
#else
inline constexpr bool kSystemHasFifos = true;
#endif
inline constexpr bool kSystemTakesControlsInNames = kSystemHasFifos;

// Makes a FIFO at path; false when it could not, and always where kSystemHasFifos is false.
inline bool MakeFifo(const QString& path) {
#ifdef _WIN32
    Q_UNUSED(path);
    return false;
#else
    return ::mkfifo(path.toLocal8Bit().constData(), 0600) == 0;
#endif
}

}  // namespace zelvora
