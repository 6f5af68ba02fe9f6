#pragma once

// What every zelvora-cli command shares for its input and output.
#include <QDate>
#include <QString>
#include <cstdio>

#include "settings/history_settings.h"

class QCommandLineParser;
class QJsonDocument;
class QJsonObject;
class QJsonValue;

namespace zelvora::cli {

// text and a line break, in UTF-8, with the characters that steer a terminal escaped.
void PrintLine(FILE* stream, const QString& text);
// Each line of text after prefix ("zelvora-cli: 警告: "), as PrintLine prints it: a script that
// reads standard error line by line sees whose every line is.
void PrintPrefixed(FILE* stream, const QString& prefix, const QString& text);
// text with every character that could steer a terminal or break its line written out as \xNN
// (C0 controls but tab, line feed too, DEL, C1 controls) or \uNNNN (bidirectional overrides and
// isolates): a value from a document or a rows file is then shown, never obeyed.
QString EscapedForTerminal(const QString& text);
// A path as messages show it.
QString Shown(const QString& path);
// The date option name gives (YYYY-MM-DD, years 1 to 9999), invalid when it is not given;
// throws UsageError for any other text.
QDate DateOption(const QCommandLineParser& parser, const QString& name);
// Throws Error naming path when it is not a file.
void RequireExisting(const QString& path);
// Writes json to standard output; the exit code: file error when it could not be written.
int PrintJson(const QJsonDocument& json);

// The start-up state file named by --state (Error when it is not a file), else the user's; empty
// for a new user, who has none yet.
QString StatePath(const QCommandLineParser& parser);
// The print history's settings of that file, as the window reads them; a new user's without one.
// Throws Error when the file cannot be read.
HistorySettings StateHistorySettings(const QCommandLineParser& parser);

// One JSON array written to a stream value by value as the values come, in the very text
// QJsonDocument::toJson gives for the whole array: a long list is never held whole.
class JsonArrayStream {
  public:
    explicit JsonArrayStream(FILE* stream) : stream_(stream) {}
    // Appends an object whose first member is key (QJsonObject keeps its keys sorted), followed
    // by the members of rest. Throws Error when the stream cannot be written.
    void Append(const QString& key, const QJsonValue& value, const QJsonObject& rest);
    // Closes the array and flushes the stream; throws Error when it cannot be written.
    void Finish();

  private:
    void Write(const QByteArray& bytes);

    FILE* stream_;
    bool empty_ = true;
};

}  // namespace zelvora::cli
