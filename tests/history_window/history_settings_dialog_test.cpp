// The dialog "印刷履歴の設定", opened from the main window's 設定 menu: what OK stores (and the
// state file keeps at close), what Cancel leaves, the locations it refuses, and "接続を確認".
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <optional>

#include "app/main_window_fixture.h"
#include "history/history_location.h"
#include "history_window/history_settings_dialog.h"
#include "platform/ini_file.h"
#include "settings/history_settings.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

class HistorySettingsDialogTest : public MainWindowTest {
  protected:
    // Opens the dialog from the menu and runs act on it while it shows; act's answer is the
    // dialog's result. Returns whether the dialog was shown.
    static bool Edit(MainWindow& window, const std::function<int(QDialog&)>& act) {
        bool shown = false;
        dialogs::testing::PushModalAction([&](QDialog& dialog) {
            shown = dialog.objectName() == QLatin1String("HistorySettingsDialog");
            return act(dialog);
        });
        QAction* item = Find<QAction>(window, "Mhistorysettings");
        if (item == nullptr) {
            return false;
        }
        item->trigger();
        return shown;
    }
    // Clicks OK; the dialog's result (Accepted when it took the values).
    static int ClickOk(QDialog& dialog) {
        Find<QPushButton>(dialog, "HistorySettingsOk")->click();
        return dialog.isVisible() ? QDialog::Rejected : dialog.result();
    }
    HistorySettings StoredAtClose(std::unique_ptr<MainWindow> window) {
        EXPECT_TRUE(CloseLettingChangesGo(*window));
        window.reset();
        return ReadHistorySettings(IniFile(StatePath()));
    }
};

TEST_F(HistorySettingsDialogTest, TheItemSitsBesideTheRecordSwitchAndShowsTheDefaultsOfANewUser) {
    auto window = Start();
    QAction* item = Find<QAction>(*window, "Mhistorysettings");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("印刷履歴の設定(&H)..."));
    auto* menu = qobject_cast<QMenu*>(item->parent());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    const qsizetype at = items.indexOf(item);
    ASSERT_GT(at, 0);
    EXPECT_EQ(items[at - 1]->objectName(), QStringLiteral("Mrecordhistory"));

    EXPECT_TRUE(Edit(*window, [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("印刷履歴の設定"));
        EXPECT_TRUE(Find<QCheckBox>(dialog, "HistoryRecord")->isChecked());
        const QSpinBox* days = Find<QSpinBox>(dialog, "HistoryGuardDays");
        EXPECT_EQ(days->value(), 90);
        EXPECT_EQ(days->minimum(), 0);
        EXPECT_EQ(days->maximum(), 3650);
        const QLineEdit* location = Find<QLineEdit>(dialog, "HistoryLocation");
        EXPECT_EQ(location->text(), QString());
        EXPECT_EQ(location->placeholderText(), QDir::toNativeSeparators(DefaultHistoryFile()));
        return QDialog::Rejected;
    }));
}

// Each case starts a new user's window, edits the settings and closes it: the state file holds
// what OK stored, and nothing for Cancel; the record switch in the menu follows.
TEST_F(HistorySettingsDialogTest, OkStoresTheSettingsUntilCloseAndCancelChangesNothing) {
    const QString office = FilePath(QStringLiteral("office.sqlite3"));
    const struct {
        const char* what;
        bool ok;
        bool record;
        int days;
        QString location;
        HistorySettings stored;
    } cases[] = {
        // A file is kept as the system writes paths.
        {"days, a file and no recording",
         true,
         false,
         30,
         office,
         {false, 30, QDir::toNativeSeparators(office)}},
        {"the default days left as shown", true, true, 90, {}, {true, std::nullopt, {}}},
        {"the guard switched off", true, true, 0, {}, {true, 0, {}}},
        {"a URL kept as typed, trimmed",
         true,
         true,
         90,
         QStringLiteral(" postgresql://z@/h "),
         {true, std::nullopt, QStringLiteral("postgresql://z@/h")}},
        {"cancelled", false, false, 30, office, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(StatePath());
        auto window = Start();
        ASSERT_TRUE(Edit(*window, [&](QDialog& dialog) {
            Find<QCheckBox>(dialog, "HistoryRecord")->setChecked(c.record);
            Find<QSpinBox>(dialog, "HistoryGuardDays")->setValue(c.days);
            Find<QLineEdit>(dialog, "HistoryLocation")->setText(c.location);
            if (c.ok) {
                return ClickOk(dialog);
            }
            Find<QPushButton>(dialog, "HistorySettingsCancel")->click();
            return dialog.result();
        }));
        EXPECT_EQ(Shown().size(), 1u);  // the dialog alone
        EXPECT_EQ(Find<QAction>(*window, "Mrecordhistory")->isChecked(), c.stored.record);
        EXPECT_EQ(StoredAtClose(std::move(window)), c.stored);
    }
    // Read back at the next start.
    auto window = Start();
    Edit(*window, [](QDialog& dialog) {
        EXPECT_EQ(Find<QSpinBox>(dialog, "HistoryGuardDays")->value(), 90);
        Find<QSpinBox>(dialog, "HistoryGuardDays")->setValue(45);
        return ClickOk(dialog);
    });
    EXPECT_EQ(StoredAtClose(std::move(window)).guardDays, 45);
    window = Start();
    Edit(*window, [](QDialog& dialog) {
        EXPECT_EQ(Find<QSpinBox>(dialog, "HistoryGuardDays")->value(), 45);
        return QDialog::Rejected;
    });
    EXPECT_EQ(IniFile(StatePath())
                  .ReadInteger(QStringLiteral("History"), QStringLiteral("GuardDays"), -1),
              45);
    CloseLettingChangesGo(*window);
}

TEST_F(HistorySettingsDialogTest, ALocationThatNamesNoHistoryIsRefusedSayingWhyAndTheDialogStays) {
    const struct {
        const char* location;
        const char* why;  // in the message
    } cases[] = {
        {"postgresql://office:secret@db.example/zelvora", "URL にパスワードを書かないでください"},
        {"history.sqlite3", "ファイルは絶対パスで"},
        {"mysql://office@db.example/zelvora", "postgresql://利用者@ホスト:ポート/データベース"},
        {"postgresql://office@db.example:99999/zelvora", "URL の形が正しくありません"},
    };
    auto window = Start();
    Shown();
    ASSERT_TRUE(Edit(*window, [&](QDialog& dialog) {
        dialogs::testing::TakeShown();  // the dialog itself
        for (const auto& c : cases) {
            SCOPED_TRACE(c.location);
            Find<QLineEdit>(dialog, "HistoryLocation")->setText(QString::fromUtf8(c.location));
            EXPECT_EQ(ClickOk(dialog), QDialog::Rejected);
            EXPECT_TRUE(dialog.isVisible());
            const std::vector<dialogs::testing::Shown> shown = dialogs::testing::TakeShown();
            if (shown.size() != 1u) {
                ADD_FAILURE() << shown.size() << " messages";
                continue;
            }
            EXPECT_EQ(shown[0].kind, Kind::Error);
            EXPECT_TRUE(shown[0].text.contains(QString::fromUtf8(c.why)))
                << shown[0].text.toStdString();
            EXPECT_FALSE(shown[0].text.contains(QStringLiteral("secret")));
        }
        Find<QPushButton>(dialog, "HistorySettingsCancel")->click();
        return dialog.result();
    }));
    EXPECT_EQ(StoredAtClose(std::move(window)), HistorySettings{});
}

// "登録簿を印刷履歴と同じ場所に保存する" is off for a new user and offered only while the location
// (the variable's when set) is a database; ticked with a file location, it is not stored.
TEST_F(HistorySettingsDialogTest, TheBooksSwitchIsOfferedOnlyForADatabase) {
    const struct {
        const char* location;
        const char* variable;
        bool offered;
    } cases[] = {
        {"", "", false},
        {"/srv/office/history.sqlite3", "", false},
        {"history.sqlite3", "", false},
        {"postgresql://office@db.example/zelvora", "", true},
        {"postgresql://office:secret@db.example/zelvora", "", false},
        {"", "postgresql://office@db.example/zelvora", true},
        {"postgresql://office@db.example/zelvora", "/not-a-url", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.location) + " / " + c.variable);
        if (*c.variable != 0) {
            qputenv(kHistoryUrlVariable, c.variable);
        }
        auto window = Start();
        ASSERT_TRUE(Edit(*window, [&](QDialog& dialog) {
            auto* books = Find<QCheckBox>(dialog, "HistoryKeepsBooks");
            EXPECT_EQ(books->text(), QStringLiteral("登録簿を印刷履歴と同じ場所に保存する(&B)"));
            EXPECT_FALSE(books->isChecked());
            Find<QLineEdit>(dialog, "HistoryLocation")->setText(QString::fromUtf8(c.location));
            EXPECT_EQ(books->isEnabled(), c.offered);
            books->setChecked(true);
            Find<QPushButton>(dialog, "HistorySettingsCancel")->click();
            return dialog.result();
        }));
        qunsetenv(kHistoryUrlVariable);
        CloseLettingChangesGo(*window);
    }

    const struct {
        const char* location;
        bool stored;
    } stores[] = {{"/srv/h.sqlite3", false}, {"postgresql://office@db.example/zelvora", true}};
    for (const auto& c : stores) {
        SCOPED_TRACE(c.location);
        auto window = Start();
        ASSERT_TRUE(Edit(*window, [&](QDialog& dialog) {
            Find<QLineEdit>(dialog, "HistoryLocation")->setText(QString::fromUtf8(c.location));
            Find<QCheckBox>(dialog, "HistoryKeepsBooks")->setChecked(true);
            return ClickOk(dialog);
        }));
        EXPECT_EQ(StoredAtClose(std::move(window)).booksWithHistory, c.stored);
    }
    // Read back at the next start.
    auto window = Start();
    Edit(*window, [](QDialog& dialog) {
        auto* books = Find<QCheckBox>(dialog, "HistoryKeepsBooks");
        EXPECT_TRUE(books->isChecked());
        EXPECT_TRUE(books->isEnabled());
        return QDialog::Rejected;
    });
    CloseLettingChangesGo(*window);
}

TEST_F(HistorySettingsDialogTest, CheckingTheConnectionSaysWhetherTheHistoryThereOpens) {
    const QString office = FilePath(QStringLiteral("office.sqlite3"));
    const QString missing = FilePath(QStringLiteral("missing/office.sqlite3"));
    const struct {
        const char* what;
        QString location;
        Kind kind;
        QString text;  // the message starts with it
    } cases[] = {
        {"a new file", office, Kind::Information,
         QStringLiteral("印刷履歴 %1 に接続できました").arg(QDir::toNativeSeparators(office))},
        {"the default file",
         {},
         Kind::Information,
         QStringLiteral("印刷履歴 %1 に接続できました")
             .arg(QDir::toNativeSeparators(DefaultHistoryFile()))},
#ifndef Q_OS_WIN  // a server's socket folder is a Unix thing
        {"no server on that socket",
         QStringLiteral("postgresql://zelvora@/zelvora?host=%1&port=5999")
             .arg(FilePath(QStringLiteral("no-such-socket-folder"))),
         Kind::Error, QStringLiteral("印刷履歴 postgresql://zelvora@/zelvora?host=")},
#endif
        {"a folder that is not there", missing, Kind::Error,
         QStringLiteral("印刷履歴 %1 を開けません: ").arg(QDir::toNativeSeparators(missing))},
    };
    auto window = Start();
    Shown();
    ASSERT_TRUE(Edit(*window, [&](QDialog& dialog) {
        dialogs::testing::TakeShown();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            Find<QLineEdit>(dialog, "HistoryLocation")->setText(c.location);
            Find<QPushButton>(dialog, "CheckHistoryLocation")->click();
            const std::vector<dialogs::testing::Shown> shown = dialogs::testing::TakeShown();
            if (shown.size() != 1u) {
                ADD_FAILURE() << shown.size() << " messages";
                continue;
            }
            EXPECT_EQ(shown[0].kind, c.kind);
            EXPECT_TRUE(shown[0].text.startsWith(c.text)) << shown[0].text.toStdString();
            EXPECT_EQ(shown[0].text.contains(QStringLiteral(" を開けません: ")),
                      c.kind == Kind::Error);
            EXPECT_TRUE(dialog.isVisible());
        }
        Find<QPushButton>(dialog, "HistorySettingsCancel")->click();
        return dialog.result();
    }));
    EXPECT_TRUE(QFile::exists(office));  // the history made there on first use
    EXPECT_EQ(StoredAtClose(std::move(window)), HistorySettings{});
}

}  // namespace
}  // namespace zelvora
