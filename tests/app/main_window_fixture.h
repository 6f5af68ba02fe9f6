#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "widgets/dialog_seams.h"

namespace zelvora {

// A main window on its own start-up state file in a temporary folder, a 600 ppi printer without
// margins and a 1920 x 1080 screen; dialogs are answered through the seams.
class MainWindowTest : public ::testing::Test {
  public:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        dialogs::testing::Install();
        Stash().clear();
    }
    void TearDown() override {
        dialogs::testing::Uninstall();
        Stash().clear();
    }

    QString StatePath() const { return dir_.filePath(QStringLiteral("zelvora.ini")); }
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

    static PrinterMetrics Printer600() {
        PrinterMetrics metrics;
        metrics.dpiX = metrics.dpiY = 600;
        return metrics;
    }

    std::unique_ptr<MainWindow> Start(QSize screen = QSize(1920, 1080)) {
        MainWindowOptions options;
        options.statePath = StatePath();
        options.screenSize = screen;
        options.printerMetrics = Printer600();
        return std::make_unique<MainWindow>(options);
    }

    // The control named name; fails the test when there is none.
    template <typename T>
    static T* Find(const QObject& window, const char* name) {
        T* control = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // What the dialogs showed since the last call.
    static std::vector<dialogs::testing::Shown> Shown() {
        std::vector<dialogs::testing::Shown> shown = std::exchange(Stash(), {});
        for (auto& more : dialogs::testing::TakeShown()) {
            shown.push_back(std::move(more));
        }
        return shown;
    }

    // Closes window as a user who lets unsaved changes go ("保存しない"). That question is left
    // out of what Shown() returns; anything else closing shows stays in it.
    static bool CloseLettingChangesGo(MainWindow& window) {
        const bool asks = window.IsSlipChanged();
        if (asks) {
            dialogs::testing::PushChoice(1);
        }
        std::vector<dialogs::testing::Shown> shown = Shown();
        const bool closed = window.close();
        std::vector<dialogs::testing::Shown> closing = dialogs::testing::TakeShown();
        if (asks) {
            // The question comes first.
            EXPECT_TRUE(!closing.empty() &&
                        closing.front().text.contains(QStringLiteral("変更を保存しますか？")));
            if (!closing.empty()) {
                closing.erase(closing.begin());
            }
        }
        shown.insert(shown.end(), closing.begin(), closing.end());
        Stash() = std::move(shown);
        return closed;
    }

  protected:
    QTemporaryDir dir_;

  private:
    // Shown before and while CloseLettingChangesGo closed a window, for the next Shown().
    static std::vector<dialogs::testing::Shown>& Stash() {
        static std::vector<dialogs::testing::Shown> stash;
        return stash;
    }
};

}  // namespace zelvora
