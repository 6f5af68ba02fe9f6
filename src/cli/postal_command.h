#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace zelvora {
class PostalDirectory;
}

namespace zelvora::cli {

// What "zelvora-cli postal CODE" prints: a JSON array with one object (code, prefecture, city,
// town, address) per town, empty for a code that names none. Nothing when code is not a postal
// code; throws Error when the postal data cannot be read.
std::optional<QByteArray> PostalJson(const QString& code, const PostalDirectory& directory);

// "zelvora-cli postal CODE"; positional holds the command and its arguments. Throws UsageError
// for a wrong command line; returns the exit code.
int RunPostal(const QStringList& positional);

}  // namespace zelvora::cli
