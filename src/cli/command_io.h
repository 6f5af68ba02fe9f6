#pragma once

// What every zelvora-cli command shares for its input and output.
#include <QString>
#include <cstdio>

class QJsonDocument;

namespace zelvora::cli {

// text and a line break, in UTF-8.
void PrintLine(FILE* stream, const QString& text);
// A path as messages show it.
QString Shown(const QString& path);
// Throws Error naming path when it is not a file.
void RequireExisting(const QString& path);
// Writes json to standard output; the exit code: file error when it could not be written.
int PrintJson(const QJsonDocument& json);

}  // namespace zelvora::cli
