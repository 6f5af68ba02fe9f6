// The entry of the benchmarks that draw text: fonts need an application object, and the
// substitutions the program registers; no display is needed.
#include <benchmark/benchmark.h>

#ifdef ZELVORA_BENCH_WIDGETS
#include <QApplication>
using BenchApplication = QApplication;  // the benchmarks of windows
#else
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#endif

#include "platform/fonts.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    BenchApplication app(argc, argv);
    zelvora::fonts::RegisterSubstitutions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
