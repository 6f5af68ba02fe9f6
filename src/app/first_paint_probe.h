#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace zelvora {

// For the start-up benchmark: when ZELVORA_FIRST_PAINT_PROBE is set, the program prints the
// wall-clock time (ms since the epoch) at which its main window is first painted, and ends.
class FirstPaintProbe : public QObject {
  public:
    static void InstallIfAsked(QWidget& window) {
        if (qEnvironmentVariableIsSet("ZELVORA_FIRST_PAINT_PROBE")) {
            window.installEventFilter(new FirstPaintProbe(&window));
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            // After this paint has been delivered: the window is on screen.
            QTimer::singleShot(0, watched, [] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::printf("%lld\n",
                            static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

  private:
    using QObject::QObject;
    bool done_ = false;
};

}  // namespace zelvora
