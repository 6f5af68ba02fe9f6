// The print history on SQLite: the guard's look-up for one slip among 100,000 recorded prints
// (goal: at most 5 ms), the first page of a search among them (goal: within 100 ms) and
// recording a job of 10,000 slips in one transaction (goal: at most a tenth of the time the
// job's pages take, bench/cli_render_rows.sh); the print history window's first page among them
// (goal: within 100 ms), its rows held the same at any size of the history.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "history/print_history.h"
#include "history_window/print_history_window.h"

namespace {

constexpr int kRecorded = 100000;
constexpr int kJob = 10000;

zelvora::SlipRecord Slip(int i) {
    zelvora::SlipRecord slip;
    slip.CheckBox1 = true;
    slip.Ekouza1 = QStringLiteral("%1").arg(100 + i % 900, 5, 10, QLatin1Char('0'));
    slip.Ekouza2 = QString::number(i % 10);
    slip.Ekouza3 = QString::number(10000 + i);
    slip.Ekanyu = {QStringLiteral("株式会社ゼルヴォラ商事 %1").arg(i)};
    slip.Ename = QStringLiteral("山田 太郎");
    slip.Maddres = {QStringLiteral("東京都千代田区千代田 %1").arg(i % 1000)};
    slip.CheckBox2 = true;
    slip.SEkingaku = QString::number(1000 + i % 5000);
    return slip;
}

std::vector<zelvora::PrintedSlip> Job(int first, int count) {
    std::vector<zelvora::PrintedSlip> job;
    job.reserve(static_cast<size_t>(count));
    for (int i = first; i < first + count; ++i) {
        job.push_back({Slip(i), zelvora::PrintPositions{}, QStringLiteral("Office"), 1});
    }
    return job;
}

// One history of 100,000 prints over the last 200 days, made once for the look-ups.
struct FullHistory {
    QTemporaryDir dir;
    std::unique_ptr<zelvora::PrintHistory> history;

    FullHistory() {
        zelvora::HistoryLocation location;
        location.file = dir.filePath(QStringLiteral("history.sqlite3"));
        history = std::make_unique<zelvora::PrintHistory>(location);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (int first = 0; first < kRecorded; first += kJob) {
            history->Record(Job(first, kJob),
                            now.addSecs(-200LL * 24 * 3600 * (kRecorded - first) / kRecorded));
        }
    }
};

FullHistory& Full() {
    static FullHistory full;
    return full;
}

void BM_HistoryGuardLookup(benchmark::State& state) {
    zelvora::PrintHistory& history = *Full().history;
    const QDateTime since = zelvora::GuardSince(zelvora::kDefaultGuardDays);
    int i = 0;
    for (auto _ : state) {
        // Half of them printed before, half never.
        const zelvora::SlipRecord slip = Slip((i * 7919) % (2 * kRecorded));
        benchmark::DoNotOptimize(history.FindEarlier(slip, since));
        ++i;
    }
}
BENCHMARK(BM_HistoryGuardLookup)->Unit(benchmark::kMillisecond);

void BM_HistorySearchFirstPage(benchmark::State& state) {
    zelvora::PrintHistory& history = *Full().history;
    const QString texts[] = {QString(), QStringLiteral("ゼルヴォラ"), QStringLiteral("99999"),
                             QStringLiteral("見つからない")};
    const QString text = texts[state.range(0)];
    for (auto _ : state) {
        zelvora::HistoryFilter filter;
        filter.text = text;
        filter.limit = 100;
        benchmark::DoNotOptimize(history.Search(filter));
    }
}
// 0: no text, 1: found everywhere, 2: found once, 3: found nowhere (the whole history read).
BENCHMARK(BM_HistorySearchFirstPage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// From the menu command to the window on screen with its first page: opening the database, the
// search, the table painted.
void BM_HistoryWindowFirstPage(benchmark::State& state) {
    const QString texts[] = {QString(), QStringLiteral("99999"), QStringLiteral("見つからない")};
    const zelvora::HistoryLocation location = Full().history->Location();
    int rows = 0;
    for (auto _ : state) {
        zelvora::PrintHistoryWindow window(std::make_unique<zelvora::PrintHistory>(location));
        auto* search = window.findChild<QLineEdit*>(QStringLiteral("HistorySearch"));
        auto* table = window.findChild<QTableView*>(QStringLiteral("HistoryTable"));
        if (state.range(0) > 0) {
            // Enter runs the search at once, without the pause typing waits for.
            search->setText(texts[state.range(0)]);
            QMetaObject::invokeMethod(search, "returnPressed");
        }
        window.show();
        table->viewport()->repaint();
        rows = table->model()->rowCount();
    }
    // The rows the window holds: one page, however long the history.
    state.counters["rows_held"] = rows;
}
// 0: the whole history, 1: a search that finds one print, 2: one that finds none.
BENCHMARK(BM_HistoryWindowFirstPage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_HistoryRecordJob(benchmark::State& state) {
    QTemporaryDir dir;
    zelvora::HistoryLocation location;
    location.file = dir.filePath(QStringLiteral("history.sqlite3"));
    zelvora::PrintHistory history(location);
    int first = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<zelvora::PrintedSlip> job = Job(first, kJob);
        first += kJob;
        state.ResumeTiming();
        history.Record(job);
    }
    state.counters["slips"] = kJob;
}
BENCHMARK(BM_HistoryRecordJob)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
