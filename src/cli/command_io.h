#pragma once

// What every zelvora-cli command shares for its input and output.
#include <QString>
#include <cstdio>

class QJsonDocument;

namespace zelvora::cli {

// text and a line break, in UTF-8, with the characters that steer a terminal escaped.
void PrintLine(FILE* stream, const QString& text);
// text with every character that could steer a terminal written out as \xNN (C0 controls but
// line feed and tab, DEL, C1 controls) or \uNNNN (bidirectional overrides and isolates): a value
// from a document or a rows file is then shown, never obeyed.
QString EscapedForTerminal(const QString& text);
// A path as messages show it.
QString Shown(const QString& path);
// Throws Error naming path when it is not a file.
void RequireExisting(const QString& path);
// Writes json to standard output; the exit code: file error when it could not be written.
int PrintJson(const QJsonDocument& json);

}  // namespace zelvora::cli
