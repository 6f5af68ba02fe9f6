// Killing the program in the middle of a save never leaves a broken settings document.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>

#include "save_loop_states.h"
#include "settings/settings_document.h"
#include "settings_test_support.h"

namespace zelvora {
namespace {

class SaveCrashTest : public SettingsFileTest {
  protected:
    void Start(QProcess& child) {
        child.start(QStringLiteral(ZELVORA_SAVE_LOOP_HELPER), {Path()});
        ASSERT_TRUE(child.waitForStarted());
    }
    // Waits for the child's next "saved" line.
    static bool NextSave(QProcess& child) {
        while (!child.canReadLine()) {
            if (!child.waitForReadyRead(30000)) {
                return false;
            }
        }
        child.readLine();
        return true;
    }
    static void Kill(QProcess& child) {
#ifdef Q_OS_WIN
        child.kill();  // TerminateProcess: as sudden as SIGKILL
#else
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
#endif
        child.waitForFinished();
    }
};

TEST_F(SaveCrashTest, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
    const SettingsState states[] = {SaveLoopState(0), SaveLoopState(1)};
    // How long one save takes here, so that the kills land inside saves on any machine.
    qint64 saveMicroseconds = 0;
    {
        QProcess child;
        Start(child);
        ASSERT_TRUE(NextSave(child)) << child.readAllStandardError().toStdString();
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(NextSave(child));
        saveMicroseconds = timer.nsecsElapsed() / 1000;
        Kill(child);
    }
    QRandomGenerator random(20261216);
    int killedLater = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        QProcess child;
        Start(child);
        // One save done, then a kill at a random moment of the next ones.
        ASSERT_TRUE(NextSave(child)) << child.readAllStandardError().toStdString();
        QThread::usleep(random.bounded(2 * saveMicroseconds + 1));
        Kill(child);
        killedLater += child.readAllStandardOutput().isEmpty() ? 0 : 1;

        SettingsState loaded;
        ASSERT_EQ(LoadSettings(Path(), loaded, QSize(1024, 768)), QString());
        const bool whole = loaded.slip == states[0].slip || loaded.slip == states[1].slip;
        ASSERT_TRUE(whole) << "lines read back: " << loaded.slip.Maddres.size();
    }
    // Some kills came after a save of the other content, so both replacements were tried.
    EXPECT_GT(killedLater, 0);
}

}  // namespace
}  // namespace zelvora
