#include "cli/postal_command.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "postal/postal_code.h"
#include "postal/postal_directory.h"

namespace zelvora::cli {

std::optional<QByteArray> PostalJson(const QString& code, const PostalDirectory& directory) {
    if (!NormalizePostalCode(code)) {
        return std::nullopt;
    }
    QJsonArray array;
    for (const PostalAddress& match : directory.Lookup(code)) {
        array.append(QJsonObject{{QStringLiteral("code"), match.code},
                                 {QStringLiteral("prefecture"), match.prefecture},
                                 {QStringLiteral("city"), match.city},
                                 {QStringLiteral("town"), match.town},
                                 {QStringLiteral("address"), match.Address()}});
    }
    return QJsonDocument(array).toJson();
}

}  // namespace zelvora::cli
