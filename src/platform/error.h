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

// "%s に書き込めません" with the file's path.
Error WriteError(const QString& path);

}  // namespace zelvora
