#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

namespace zelvora::dialogs {

// What a file dialog is asked to show.
struct FileRequest {
    QString title;
    QString filter;         // Qt form: "設定ファイル (*.tvd);;すべて (*)"
    QString defaultSuffix;  // added when the chosen name has none
    QString folder;         // initial folder
    QString fileName;       // proposed name, bare or with its folder
    bool operator==(const FileRequest&) const = default;
};

// A file name proposed from a text: path separators would name a folder instead.
QString ProposedFileName(const QString& stem, const QString& suffix);

// Every window shows its message boxes and file dialogs through these functions, so that tests
// can answer them without a modal dialog ever blocking.
void ShowError(QWidget* parent, const QString& text);
// What a command did, when the user cannot otherwise see it ("3 件を追加しました").
void ShowInformation(QWidget* parent, const QString& text);
bool AskYesNo(QWidget* parent, const QString& text);  // true for "はい"
// A question with its own buttons, the first the default; returns the index of the chosen one.
// The last choice is the one that changes nothing (Escape and the close box choose it).
int AskChoice(QWidget* parent, const QString& text, const QStringList& choices);
QString OpenFileName(QWidget* parent, const FileRequest& request);  // empty when cancelled
// Empty when cancelled. An existing file is chosen only after the user agreed to replace it.
QString SaveFileName(QWidget* parent, const FileRequest& request);
// "<name>は既に存在します。上書きしますか？"
QString OverwriteQuestion(const QString& path);
// One line of text asked for under label, the field holding proposal at first; nothing when
// cancelled.
std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label,
                               const QString& proposal = QString());
// An information box with "はい(&Y)" and "いいえ(&N)"; true for "はい".
bool AskInformation(QWidget* parent, const QString& title, const QString& text);
// Shows dialog modally and returns its result.
int ExecModal(QDialog& dialog);

// Runs one command; an error it throws is shown in a message box and the program goes on.
void Guarded(QWidget* parent, const std::function<void()>& command);

// The test side. Once Install() has run, no real dialog is shown: each call takes the oldest
// preset answer of its kind (a question without one is answered "いいえ", a file dialog without
// one is cancelled, a modal dialog without an action is closed at once) and is logged.
namespace testing {

struct Shown {
    enum class Kind { Error, Question, OpenFile, SaveFile, Modal, Text, Choice, Information };
    Kind kind;
    QString text;         // message or question text; the window title for Modal and Text
    FileRequest request;  // file dialogs; for input boxes fileName is the proposed text
};

void Install();
void Uninstall();  // back to real dialogs; presets and the log are dropped
void PushAnswer(bool yes);
void PushChoice(int index);                  // without one, AskChoice takes its last choice
void PushFileName(const QString& path);      // empty: the user cancels
void PushText(std::optional<QString> text);  // nothing: the user cancels
// Runs while the dialog is shown (visible, not modal); what it returns is the dialog's result.
void PushModalAction(std::function<int(QDialog&)> action);
std::vector<Shown> TakeShown();

}  // namespace testing

}  // namespace zelvora::dialogs
