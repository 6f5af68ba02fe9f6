#include "cli/command_io.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include "cli/usage_error.h"
#include "platform/error.h"

namespace zelvora::cli {

void PrintLine(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

void RequireExisting(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        throw Error(QStringLiteral("%1 が見つかりません").arg(Shown(path)));
    }
}

int PrintJson(const QJsonDocument& json) {
    const QByteArray bytes = json.toJson();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    return std::fflush(stdout) == 0 ? kExitOk : kExitFileError;
}

}  // namespace zelvora::cli
