#include "platform/error.h"

#include <QDir>

namespace zelvora {

Error WriteError(const QString& path) {
    return Error(QStringLiteral("%1 に書き込めません").arg(QDir::toNativeSeparators(path)));
}

}  // namespace zelvora
