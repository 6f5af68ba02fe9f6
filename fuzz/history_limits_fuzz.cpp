// Arbitrary text as the history's time limits in the environment: each limit is a whole number of
// seconds in range, or the text is refused with an Error; never a limit out of range.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "history/history_connection.h"
#include "platform/error.h"

using namespace zelvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray value(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (value.contains('\0')) {
        return 0;  // no environment variable holds one
    }
    for (const char* variable : {history::kConnectTimeoutVariable, history::kGuardTimeoutVariable,
                                 history::kRecordTimeoutVariable}) {
        qputenv(variable, value);
        try {
            const history::TimeLimits limits = history::CurrentTimeLimits();
            for (const int seconds :
                 {limits.connectSeconds, limits.guardSeconds, limits.recordSeconds}) {
                if (seconds < 1 || seconds > history::kMaxLimitSeconds) {
                    std::abort();
                }
            }
        } catch (const Error&) {
        }
        qunsetenv(variable);
    }
    return 0;
}
