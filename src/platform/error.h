#pragma once

#include <QString>
#include <stdexcept>

namespace zelvora {

// A failure that reaches the user as a message box (or a CLI message) with its Japanese text.
class Error : public std::runtime_error {
  public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

// "%s に書き込めません" with the file's path, followed by the system's reason when there is one
// (the user needs it to know what to fix: a read-only folder, a full disk, a missing folder).
Error WriteError(const QString& path, const QString& reason = QString());

// A file's path as messages name it: the system's separators, and its control characters written
// out as \xNN, so that a line break in a hostile name never starts a line of its own.
QString ShownPath(const QString& path);

// Makes sure the folder that will hold path exists. The user's own configuration, cache and data
// folders are created when missing (a new account has none yet); any other missing folder is
// the user's choice and is reported as a WriteError naming it.
void PrepareFolderFor(const QString& path);

}  // namespace zelvora
