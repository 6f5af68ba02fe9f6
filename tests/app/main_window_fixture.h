#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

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
    }
    void TearDown() override { dialogs::testing::Uninstall(); }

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

    static std::vector<dialogs::testing::Shown> Shown() { return dialogs::testing::TakeShown(); }

  protected:
    QTemporaryDir dir_;
};

}  // namespace zelvora
