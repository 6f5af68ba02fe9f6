#pragma once

#include <QString>

namespace zelvora::cli {

constexpr int kExitOk = 0;
constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;
// Printed (or written), but the print history could not record it.
constexpr int kExitNotRecorded = 3;

// A command line that is wrong: the message says what, in one line.
struct UsageError {
    QString message;
};

}  // namespace zelvora::cli
