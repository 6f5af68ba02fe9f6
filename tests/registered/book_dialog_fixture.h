// The address book dialogs' tests: a state file to start from and the dialogs' controls.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/main_window_fixture.h"
#include "platform/shift_jis.h"
#include "registered/book.h"

namespace zelvora {

// Helpers reach the controls by object name and drive the real widgets. A test writes its state
// file first, then starts the window, then works on a dialog inside WithDialog.
class BookDialogTest : public MainWindowTest {
  protected:
    // A start-up state file in code page 932 (lines given with "\n").
    void StateFile(const QString& text) {
        // The text must come with bare "\n": a "\r\n" already in it would turn into "\r\r\n".
        QString crlf = text;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QFile file(StatePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Encode's result is dereferenced at once, so the text must hold only characters that code
        // page 932 can express.
        file.write(*shift_jis::Encode(crlf));
    }
    QString StateText() const {
        QFile file(StatePath());
        return file.open(QIODevice::ReadOnly) ? shift_jis::Decode(file.readAll()) : QString();
    }

    // Runs action in the dialog that clicking the main window's control named opener shows.
    void WithDialog(MainWindow& window, const char* opener, std::function<void(QDialog&)> action) {
        bool ran = false;
        // Queued before the click, because a modal dialog holds up the click until it closes. The
        // lambda refers to locals, so it has to run before WithDialog returns.
        dialogs::testing::PushModalAction([&](QDialog& dialog) {
            ran = true;
            action(dialog);
            return int(QDialog::Rejected);
        });
        if (auto* button = window.findChild<QPushButton*>(QString::fromLatin1(opener))) {
            EXPECT_TRUE(button->isEnabled());
            button->click();
        } else {
            auto* item = Find<QAction>(window, opener);
            EXPECT_TRUE(item->isEnabled());
            item->trigger();
        }
        // If no dialog opened, none of the action's checks would run and the test would pass
        // without them.
        EXPECT_TRUE(ran) << opener;
    }

    static QString Text(const QDialog& dialog, const char* name) {
        // findChild gives null when the name belongs to no multi-line field, and the single-line
        // lookup follows.
        if (auto* memo = dialog.findChild<QPlainTextEdit*>(QString::fromLatin1(name))) {
            return memo->toPlainText();
        }
        return Find<QLineEdit>(dialog, name)->text();
    }
    static void SetText(const QDialog& dialog, const char* name, const QString& text) {
        if (auto* memo = dialog.findChild<QPlainTextEdit*>(QString::fromLatin1(name))) {
            memo->setPlainText(text);
        } else {
            Find<QLineEdit>(dialog, name)->setText(text);
        }
    }
    static QStringList Items(const QDialog& dialog) {
        auto* list = Find<QComboBox>(dialog, "ComboBox1");
        QStringList items;
        for (int i = 0; i < list->count(); ++i) {
            items.append(list->itemText(i));
        }
        return items;
    }
    static void Click(const QDialog& dialog, const char* name) {
        Find<QPushButton>(dialog, name)->click();
    }
    static void Pick(const QDialog& dialog, int index) {
        auto* list = Find<QComboBox>(dialog, "ComboBox1");
        list->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt keeps for a user's choice, so
        // the signal is sent by hand.
        Q_EMIT list->activated(index);
    }
};

// Acount_0=2 announces Line_0-0 and Line_0-1; each line's text stands between two # marks.
inline const QString kTwoPayers = QStringLiteral(
    "[Touroku]\ncount=2\nName_0=本社\nZip_0=100-0001\nAcount_0=2\nEname_0=山田\n"
    "Line_0-0=#東京都#\nLine_0-1=#千代田区#\nName_1=Branch\nZip_1=530-0001\nAcount_1=1\n"
    "Ename_1=佐藤\nLine_1-0=#大阪府#\n");

}  // namespace zelvora
