#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zelvora {
class PostalDirectory;
}

namespace zelvora::cli {

// What "zelvora-cli postal CODE" prints: a JSON array with one object (code, prefecture, city,
// town, address) per town, empty for a code that names none. Nothing when code is not a postal
// code; throws Error when the postal data cannot be read.
std::optional<QByteArray> PostalJson(const QString& code, const PostalDirectory& directory);

}  // namespace zelvora::cli
