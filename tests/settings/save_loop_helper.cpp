// Saves a large settings document over and over, alternating two contents, and prints a line
// after each save; the crash test kills it at random moments.
#include <QCoreApplication>
#include <cstdio>

#include "platform/error.h"
#include "save_loop_states.h"
#include "settings/settings_document.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    try {
        for (int n = 0;; ++n) {
            zelvora::SaveSettings(path, zelvora::SaveLoopState(n % 2),
                                  zelvora::PrintPositions::Standard());
            std::printf("%d\n", n);
            std::fflush(stdout);
        }
    } catch (const zelvora::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
