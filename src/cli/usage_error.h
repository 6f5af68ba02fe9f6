#pragma once

#include <QString>

namespace zelvora::cli {

constexpr int kExitOk = 0;
constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;

// A usage error: the message is followed by the usage.
struct UsageError {
    QString message;
};

}  // namespace zelvora::cli
