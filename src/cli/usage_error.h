#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace zelvora::cli {

constexpr int kExitOk = 0;
constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;

// A usage error: the message is followed by the usage.
struct UsageError {
    QString message;
};

// Parses arguments; an unknown or malformed option is a usage error.
inline void ParseOrThrow(QCommandLineParser& parser, const QStringList& arguments) {
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        throw UsageError{
            unknown.isEmpty()
                ? QStringLiteral("オプションの指定が正しくありません: %1").arg(parser.errorText())
                : QStringLiteral("不明なオプションです: %1").arg(unknown.first())};
    }
}

}  // namespace zelvora::cli
