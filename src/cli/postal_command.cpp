/*
 * Answers a postal code lookup with a JSON array on standard output. RunPostal checks the argument
 * count, PostalJson validates the code and collects the matches, and the resulting bytes are
 * written as they are. An empty optional stands for a malformed code and becomes a usage error,
 * while an empty array is a normal answer.
 */
#include "cli/postal_command.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

#include "cli/usage_error.h"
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

// Prints the towns for a postal code as a JSON array.
int RunPostal(const QStringList& positional) {
    // The command word itself is at index 0, so a correct call has exactly two entries and the
    // code is at index 1.
    if (positional.size() < 2) {
        throw UsageError{QStringLiteral("郵便番号を指定してください")};
    }
    if (positional.size() > 2) {
        throw UsageError{QStringLiteral("余分な引数があります: %1").arg(positional.at(2))};
    }
    const std::optional<QByteArray> json =
        PostalJson(positional.at(1), PostalDirectory::Installed());
    if (!json) {
        throw UsageError{
            QStringLiteral("郵便番号は 7 桁の数字で指定してください: %1").arg(positional.at(1))};
    }
    std::fwrite(json->constData(), 1, static_cast<size_t>(json->size()), stdout);
    // Standard output is buffered, so a write failure may surface only at this flush.
    return std::fflush(stdout) == 0 ? kExitOk : kExitFileError;
}

}  // namespace zelvora::cli
