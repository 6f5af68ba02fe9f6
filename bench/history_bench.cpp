// The print history on SQLite: opening a damaged file (goal: well under a second), the guard's
// look-up for one slip among 100,000 recorded prints (goal: at most 5 ms), the first page of a
// search among them (goal: within 100 ms) and recording a job of 10,000 slips in one transaction
// (goal: at most a tenth of the time the job's pages take, bench/cli_render_rows.sh); the print
// history window's first page among them (goal: within 100 ms), its rows held the same at any size
// of the history, and the memory it takes over 10,000 and over 100,000 prints (goal: the same); the
// batch dialog's check of a rows file of 10,000 rows against the 100,000 prints (goal: about a
// second at most). Measure on an optimised build (RelWithDebInfo, as the package is built).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "batch/slip_rows_model.h"
#include "history/print_guard.h"
#include "history/print_history.h"
#include "history_window/print_history_window.h"
#include "platform/error.h"
#include "slip/slip_rows.h"

#ifdef ZELVORA_BENCH_POSTGRES_SERVER
#include "support/private_postgres.h"
#endif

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

// A history of count prints over the last 200 days, in file (made once for the look-ups).
struct RecordedHistory {
    std::unique_ptr<zelvora::PrintHistory> history;

    RecordedHistory(const QString& file, int count) {
        zelvora::HistoryLocation location;
        location.file = file;
        history = std::make_unique<zelvora::PrintHistory>(location);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (int first = 0; first < count; first += kJob) {
            history->Record(Job(first, std::min(kJob, count - first)),
                            now.addSecs(-200LL * 24 * 3600 * (count - first) / count));
        }
    }
};

// The 100,000 prints, in the default history file (main points the data folder at a temporary
// one), where the print paths' JobHistory finds them.
RecordedHistory& Full() {
    static RecordedHistory full(zelvora::DefaultHistoryFile(), kRecorded);
    return full;
}

RecordedHistory& Small() {
    static QTemporaryDir dir;
    static RecordedHistory small(dir.filePath(QStringLiteral("small.sqlite3")), kJob);
    return small;
}

// The heap in use now, in MiB (SQLite's page cache is on it), and the memory the process holds.
struct Memory {
    double heap = 0;
    double resident = 0;
};

Memory MemoryNow() {
    const struct mallinfo2 heap = mallinfo2();
    long pages = 0;
    long resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    constexpr double kMiB = 1024.0 * 1024.0;
    return {static_cast<double>(heap.uordblks + heap.hblkhd) / kMiB,
            static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB};
}

// A damaged history file is said at once (goal: well under a second), not after the wait that
// another program's lock is given.
void BM_HistoryOpenDamaged(benchmark::State& state) {
    QTemporaryDir dir;
    zelvora::HistoryLocation location;
    location.file = dir.filePath(QStringLiteral("damaged.sqlite3"));
    {
        std::ofstream file(location.file.toStdString(), std::ios::binary);
        file << std::string(8192, 'x');
    }
    for (auto _ : state) {
        try {
            zelvora::PrintHistory history(location);
            state.SkipWithError("a damaged history opened");
        } catch (const zelvora::Error&) {
        }
    }
}
BENCHMARK(BM_HistoryOpenDamaged)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// The memory the window holds at most, its first page on screen, over a history of
// range(0) prints: 0 the whole history, 1 a search that finds none (every print read).
void BM_HistoryWindowMemory(benchmark::State& state) {
    const zelvora::HistoryLocation location =
        (state.range(0) == kRecorded ? Full() : Small()).history->Location();
    // Qt's first window (fonts, styles) is not the history's.
    { zelvora::PrintHistoryWindow(std::make_unique<zelvora::PrintHistory>(location)).show(); }
    const Memory before = MemoryNow();
    Memory most = before;
    for (auto _ : state) {
        zelvora::PrintHistoryWindow window(std::make_unique<zelvora::PrintHistory>(location));
        if (state.range(1) == 1) {
            auto* search = window.findChild<QLineEdit*>(QStringLiteral("HistorySearch"));
            search->setText(QStringLiteral("見つからない"));
            QMetaObject::invokeMethod(search, "returnPressed");
        }
        window.show();
        window.findChild<QTableView*>(QStringLiteral("HistoryTable"))->viewport()->repaint();
        const Memory now = MemoryNow();
        most = {std::max(most.heap, now.heap), std::max(most.resident, now.resident)};
    }
    // What the open window holds beyond what the process held before it.
    state.counters["heap_MiB"] = most.heap - before.heap;
    state.counters["resident_MiB"] = most.resident - before.resident;
}
BENCHMARK(BM_HistoryWindowMemory)
    ->ArgsProduct({{kJob, kRecorded}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A rows file of 10,000 rows: the first half paid lately (among the last prints of the full
// history), the second half never.
QByteArray RowsFile() {
    QByteArray text = "口座番号1,口座番号2,口座番号3,加入者名,金額\r\n";
    for (int i = kRecorded - kJob / 2; i < kRecorded + kJob / 2; ++i) {
        const zelvora::SlipRecord slip = Slip(i);
        text +=
            QStringLiteral("%1,%2,%3,%4,%5\r\n")
                .arg(slip.Ekouza1, slip.Ekouza2, slip.Ekouza3, slip.Ekanyu.value(0), slip.SEkingaku)
                .toUtf8();
    }
    return text;
}

// What the batch dialog does as it opens on a rows file and after each print: every row checked,
// and looked up in the history.
void BM_HistoryCheckRows(benchmark::State& state) {
    Full();
    const zelvora::SlipRows rows =
        zelvora::ParseSlipRows(RowsFile(), QStringLiteral("rows.csv"), false);
    zelvora::SlipRowsModel model(rows);
    zelvora::PrintJob job;
    job.document.CheckBox1 = job.document.CheckBox2 = true;
    job.rows = &rows;
    job.positions = zelvora::PrintPositions::Standard();
    for (auto _ : state) {
        zelvora::JobHistory history{zelvora::HistoryUse{}};
        model.ShowProblems(
            job.Problems(zelvora::SlipPageMetrics(600), state.range(0) == 1 ? &history : nullptr)
                .slips);
    }
    // Half of the rows printed lately.
    int printed = 0;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const std::vector<zelvora::SlipProblem>& problems = model.ProblemsOf(row);
        printed += std::any_of(problems.begin(), problems.end(), zelvora::IsGuardProblem) ? 1 : 0;
    }
    state.counters["rows_printed_lately"] = printed;
}
// 0: the slip check alone, for comparison; 1: with the history.
BENCHMARK(BM_HistoryCheckRows)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Where a job is recorded: a new SQLite file in dir, or with ZELVORA_BENCH_POSTGRES=1 a new
// database on a private PostgreSQL server on a local socket (as tests/support starts one).
zelvora::HistoryLocation JobLocation(const QTemporaryDir& dir) {
#ifdef ZELVORA_BENCH_POSTGRES_SERVER
    if (!qEnvironmentVariableIsEmpty("ZELVORA_BENCH_POSTGRES")) {
        if (const QString failure = zelvora::PrivatePostgres::Start(); !failure.isEmpty()) {
            throw std::runtime_error(failure.toStdString());
        }
        return zelvora::ParseHistoryUrl(zelvora::PrivatePostgres::NewDatabaseUrl());
    }
#endif
    zelvora::HistoryLocation location;
    location.file = dir.filePath(QStringLiteral("history.sqlite3"));
    return location;
}

void BM_HistoryRecordJob(benchmark::State& state) {
    QTemporaryDir dir;
    zelvora::PrintHistory history(JobLocation(dir));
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

// What a print path does with a job of 10,000 slips: claimed before the first page, settled after
// (with the guard's look-ups of every payee, as the check leaves them).
void BM_HistoryClaimAndSettleJob(benchmark::State& state) {
    QTemporaryDir dir;
    zelvora::PrintHistory history(JobLocation(dir));
    const QDateTime since = QDateTime::currentDateTimeUtc().addDays(-90);
    int first = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<zelvora::PrintedSlip> job = Job(first, kJob);
        QHash<QString, qint64> seen;
        for (const zelvora::PrintedSlip& slip : job) {
            seen.insert(zelvora::GuardKey(slip.slip), 0);
        }
        first += kJob;
        state.ResumeTiming();
        std::vector<zelvora::ClaimConflict> conflicts;
        const std::vector<qint64> claims =
            history.Claim(job, QString::number(first), seen, since, conflicts);
        history.Settle(claims, std::vector<int>(claims.size(), 1));
    }
    state.counters["slips"] = kJob;
}
BENCHMARK(BM_HistoryClaimAndSettleJob)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The histories go to a data folder of the run's own, never the user's.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef ZELVORA_BENCH_POSTGRES_SERVER
    zelvora::PrivatePostgres::Stop();
#endif
    return 0;
}
