/*
 * Shows message boxes, input boxes and file dialogs, or answers them from preset queues when a
 * test has switched the real ones off. The functions that open a box look at the one shared Seam
 * first: if it is installed, they log the request, take the front answer of the matching queue and
 * return without a blocking dialog. Others build on these, as SaveFileName does by alternating a
 * file dialog with an overwrite question, and Guarded by turning exceptions into ShowError.
 * Install() has to come before the presets are pushed, because it starts with a fresh Seam. The
 * Seam has no lock, so it belongs to the GUI thread, like the dialogs.
 */
#include "widgets/dialog_seams.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <deque>
#include <exception>

#include "platform/error.h"

namespace zelvora::dialogs {

namespace {

// One first-in, first-out queue per kind of answer. A test may push answers of different kinds in
// any order; only the order within a kind matters.
struct Seam {
    bool installed = false;
    std::deque<bool> answers;
    std::deque<int> choices;
    std::deque<QString> fileNames;
    // The flag keeps a cancelled box (false) apart from an empty text that was confirmed (true,
    // "").
    std::deque<std::pair<bool, QString>> texts;  // (typed, text)
    std::deque<std::function<int(QDialog&)>> modalActions;
    // One log for all kinds, in the order of the calls, so a test can check which box came after
    // which.
    std::vector<testing::Shown> shown;
};

// Created at the first call with installed false, so a program that never calls Install() gets
// real dialogs.
Seam& TheSeam() {
    static Seam seam;
    return seam;
}

const QString kTitle = QStringLiteral("Zelvora");
// What a title bar takes besides the title: the window's icon and its three buttons.
constexpr int kTitleBarRoom = 160;

// An empty result means cancelled, for real and preset answers alike.
QString AskFileName(QWidget* parent, const FileRequest& request, bool save) {
    Seam& seam = TheSeam();
    if (seam.installed) {
        // Logged before the queue is looked at, so that a request without a preset answer is
        // recorded too. The log holds the request as passed in, without the home folder filled in
        // below.
        seam.shown.push_back(
            {save ? testing::Shown::Kind::SaveFile : testing::Shown::Kind::OpenFile, request.title,
             request});
        if (seam.fileNames.empty()) {
            return {};
        }
        QString path = seam.fileNames.front();
        seam.fileNames.pop_front();
        return path;
    }
    const QString folder = request.folder.isEmpty() ? QDir::homePath() : request.folder;
    QFileDialog dialog(parent, request.title, folder, request.filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet; opening accepts only a file that does.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (save) {
        // SaveFileName asks itself, in the same words for every save, tests included.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

// A yes-or-no message box with Japanese buttons; closing it answers no.
bool AskYesOrNo(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                QMessageBox::StandardButton defaultButton) {
    Seam& seam = TheSeam();
    if (seam.installed) {
        seam.shown.push_back({testing::Shown::Kind::Question, text, {}});
        if (seam.answers.empty()) {
            return false;
        }
        const bool yes = seam.answers.front();
        seam.answers.pop_front();
        return yes;
    }
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
    // NoButton leaves the choice of the default button to Qt.
    if (defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(defaultButton);
    }
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

// The suffix is appended as it is, so it must bring its own dot: "A/B" with ".tvd" gives
// "A_B.tvd". FileRequest::defaultSuffix, in contrast, is handed to Qt, which adds the dot.
QString ProposedFileName(const QString& stem, const QString& suffix) {
    QString name = stem;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name + suffix;
}

void ShowError(QWidget* parent, const QString& text) {
    Seam& seam = TheSeam();
    if (seam.installed) {
        seam.shown.push_back({testing::Shown::Kind::Error, text, {}});
        return;
    }
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

void ShowInformation(QWidget* parent, const QString& text) {
    Seam& seam = TheSeam();
    if (seam.installed) {
        seam.shown.push_back({testing::Shown::Kind::Information, text, {}});
        return;
    }
    QMessageBox box(QMessageBox::Information, kTitle, text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

// "いいえ" is the default button, so pressing Enter without reading agrees to nothing.
bool AskYesNo(QWidget* parent, const QString& text) {
    return AskYesOrNo(parent, QMessageBox::Question, kTitle, text, QMessageBox::No);
}

bool AskInformation(QWidget* parent, const QString& title, const QString& text) {
    return AskYesOrNo(parent, QMessageBox::Information, title, text, QMessageBox::NoButton);
}

int AskChoice(QWidget* parent, const QString& text, const QStringList& choices) {
    Seam& seam = TheSeam();
    // The index of the choice that changes nothing, which is also the answer when no other can be
    // determined.
    const int last = static_cast<int>(choices.size()) - 1;
    if (seam.installed) {
        seam.shown.push_back({testing::Shown::Kind::Choice, text, {}});
        if (seam.choices.empty()) {
            return last;
        }
        const int index = seam.choices.front();
        seam.choices.pop_front();
        return index;
    }
    QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::NoButton, parent);
    std::vector<QAbstractButton*> buttons;
    for (int i = 0; i <= last; ++i) {
        // The last position is tested first, so a single choice gets the reject role. Three
        // choices get accept, destructive and reject.
        const auto role = i == last ? QMessageBox::RejectRole
                          : i == 0  ? QMessageBox::AcceptRole
                                    : QMessageBox::DestructiveRole;
        // QMessageBox arranges its buttons by role and platform, so the index is found through
        // this list, which keeps the order of choices, and not through their place in the box.
        buttons.push_back(box.addButton(choices[i], role));
    }
    if (!buttons.empty()) {
        // The cast holds because addButton with a text and a role returns a QPushButton.
        box.setDefaultButton(static_cast<QPushButton*>(buttons.front()));
        box.setEscapeButton(buttons.back());
    }
    box.exec();
    for (int i = 0; i <= last; ++i) {
        if (box.clickedButton() == buttons[static_cast<size_t>(i)]) {
            return i;
        }
    }
    return last;
}

QString OpenFileName(QWidget* parent, const FileRequest& request) {
    return AskFileName(parent, request, false);
}

// Returns on a cancel, a new name or an agreed overwrite; a refusal asks again with the same
// request. In a test, one preset name of an existing file and no preset answer give SaveFile,
// Question (no), then SaveFile with an empty queue, which counts as cancelled and ends the loop.
QString SaveFileName(QWidget* parent, const FileRequest& request) {
    // A proposed name that two documents share (a subscriber's) would silently replace the
    // first: an existing file is replaced only when the user says so, else the dialog comes back.
    for (;;) {
        const QString path = AskFileName(parent, request, true);
        if (path.isEmpty() || !QFileInfo::exists(path) ||
            AskYesNo(parent, OverwriteQuestion(path))) {
            return path;
        }
    }
}

QString OverwriteQuestion(const QString& path) {
    return QStringLiteral("%1は既に存在します。上書きしますか？")
        .arg(ShownPath(QFileInfo(path).fileName()));
}

std::optional<QString> AskText(QWidget* parent, const QString& title, const QString& label,
                               const QString& proposal) {
    Seam& seam = TheSeam();
    if (seam.installed) {
        // The log entry has no field for a proposed text, so the proposal travels in fileName.
        FileRequest asked;
        asked.fileName = proposal;
        seam.shown.push_back({testing::Shown::Kind::Text, title, asked});
        if (seam.texts.empty()) {
            return std::nullopt;
        }
        // Copies the pair, so text stays valid after pop_front destroys the queue's element.
        const auto [typed, text] = seam.texts.front();
        seam.texts.pop_front();
        return typed ? std::optional<QString>(text) : std::nullopt;
    }
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(proposal);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("キャンセル"));
    // A small box would cut its own title short in the title bar, beside the frame's buttons.
    // The box takes its width from its field.
    if (auto* field = dialog.findChild<QLineEdit*>()) {
        // A title 200 pixels wide, for example, asks for a field of at least 360.
        field->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(title) + kTitleBarRoom);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // An empty field confirmed with OK is returned as an empty string, not as nothing.
    return dialog.textValue();
}

int ExecModal(QDialog& dialog) {
    Seam& seam = TheSeam();
    if (!seam.installed) {
        return dialog.exec();
    }
    seam.shown.push_back({testing::Shown::Kind::Modal, dialog.windowTitle(), {}});
    // Clears what an earlier run of the same dialog left, so an action that reads dialog.result()
    // sees only this run.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    int result = QDialog::Rejected;
    if (!seam.modalActions.empty()) {
        // Taken off the queue before it runs, so that an action which opens another modal dialog
        // leaves the next action for that one.
        const auto action = std::move(seam.modalActions.front());
        seam.modalActions.pop_front();
        // The action's return value counts, not dialog.result(); an action that presses a button
        // has to pass the result on itself.
        result = action(dialog);
    }
    dialog.hide();
    return result;
}

// Anything thrown that is neither an Error nor a std::exception passes through to the caller.
void Guarded(QWidget* parent, const std::function<void()>& command) {
    try {
        command();
    } catch (const Error& error) {
        // An Error carries a message meant for the user and is shown unchanged; other exceptions
        // get a general heading above their what() text.
        ShowError(parent, error.message());
    } catch (const std::exception& error) {
        ShowError(
            parent,
            QStringLiteral("エラーが発生しました。\n%1").arg(QString::fromUtf8(error.what())));
    }
}

namespace testing {

void Install() {
    // Drops presets and log entries left by an earlier test, and with them anything pushed before
    // this call.
    TheSeam() = Seam{};
    TheSeam().installed = true;
}

void Uninstall() {
    TheSeam() = Seam{};
}

void PushAnswer(bool yes) {
    TheSeam().answers.push_back(yes);
}

void PushChoice(int index) {
    TheSeam().choices.push_back(index);
}

void PushFileName(const QString& path) {
    TheSeam().fileNames.push_back(path);
}

void PushText(std::optional<QString> text) {
    // Nothing becomes (false, ""), an empty string (true, ""), which AskText turns back into the
    // same two cases.
    TheSeam().texts.emplace_back(text.has_value(), text.value_or(QString()));
}

void PushModalAction(std::function<int(QDialog&)> action) {
    TheSeam().modalActions.push_back(std::move(action));
}

std::vector<Shown> TakeShown() {
    // Empties the log as it hands it over, so the next call returns only what was shown since;
    // preset answers stay queued.
    return std::exchange(TheSeam().shown, {});
}

}  // namespace testing

}  // namespace zelvora::dialogs
