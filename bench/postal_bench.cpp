// Postal code lookup: one code in the data that comes with the program (goal: well under 1 ms),
// and the first use that reads the data.
#include <benchmark/benchmark.h>

#include <QFile>

#include "postal/postal_directory.h"

namespace {

void BM_PostalLookup(benchmark::State& state) {
    const zelvora::PostalDirectory& directory = zelvora::PostalDirectory::Installed();
    const QString codes[] = {QStringLiteral("1000001"), QStringLiteral("〒２６０－０８２２"),
                             QStringLiteral("4380086"), QStringLiteral("9999999")};
    directory.Lookup(codes[0]);  // the first use reads the data
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(directory.Lookup(codes[i++ % std::size(codes)]));
    }
}
BENCHMARK(BM_PostalLookup);

void BM_PostalFirstUse(benchmark::State& state) {
    QFile file(QStringLiteral(":/postal/postal.dat"));
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no postal data");
        return;
    }
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zelvora::PostalData::Parse(bytes, file.fileName()));
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PostalFirstUse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
