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
// wall-clock time (ms since the epoch) at which its main window is first painted, the processor
// time it had used by then (ms; it depends less on what else the machine is doing) and the
// window's width and height, and ends.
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
            auto* window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, watched, [window] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                timespec used{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
                std::printf("%lld %lld %d %d\n",
                            static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000,
                            static_cast<long long>(used.tv_sec) * 1000 + used.tv_nsec / 1000000,
                            window->width(), window->height());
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
