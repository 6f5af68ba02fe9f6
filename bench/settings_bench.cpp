// Saving and loading a fully filled settings document (goal: under 5 ms for both).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "settings/settings_document.h"

namespace zelvora {
namespace {

// Builds the state in memory only. The twelve memo lines, numbered 0 to 11, are its longest list.
SettingsState FullState() {
    SettingsState state;
    SlipRecord& slip = state.slip;
    slip.CheckBox1 = slip.CheckBox2 = slip.CheckBox3 = slip.CheckBox5 = true;
    slip.SBhikae = true;
    slip.Ekouza1 = "00120";
    slip.Ekouza2 = "3";
    slip.Ekouza3 = "4567890";
    slip.Ekanyu = {"株式会社ゼルヴォラ商事", "経理部　支払担当", "山田　太郎"};
    slip.SEkingaku = "1234567890";
    slip.Ezip = "123-4567";
    slip.Maddres = {"東京都千代田区丸の内一丁目２番３号", "ゼルヴォラビル４階"};
    slip.Ename = "山田　花子";
    for (int n = 0; n < 12; ++n) {
        slip.MemoTsuushin
            << QStringLiteral("通信欄の%1行目です。よろしくお願いいたします。").arg(n);
    }
    slip.ComboBox11 = 2;
    slip.ComboBox12 = 6;
    slip.Eharaikouza2 = "12345";
    slip.Eseikyu = "令和6年4月1日";
    slip.CBfont1 = slip.CBfont2 = "OCRB";
    slip.CBfont3 = "ＭＳ 明朝";
    slip.CBfont4 = slip.CBfont5 = "ＭＳ ゴシック";
    state.saveDialog = {"/home/user/文書/支払.tvd", "/home/user/文書"};
    state.openDialog = {"/home/user/文書/前回.tvd", "/home/user/文書"};
    return state;
}

// Times the round trip. Every iteration saves to the same path, so from the second one on the save
// replaces an existing file. The folder and the state are made before the loop and stay out of the
// time.
void BM_SaveAndLoadSettings(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.tvd"));
    const SettingsState saved = FullState();
    const PrintPositions positions = PrintPositions::Standard();
    for (auto _ : state) {
        SaveSettings(path, saved, positions);
        // A fresh state each time, so no load starts from what the one before it filled in.
        SettingsState loaded;
        benchmark::DoNotOptimize(LoadSettings(path, loaded, QSize(1920, 1080)));
        benchmark::DoNotOptimize(loaded.slip.MemoTsuushin.size());
    }
}
// In microseconds, the goal of 5 ms reads as 5000.
BENCHMARK(BM_SaveAndLoadSettings)->Unit(benchmark::kMicrosecond);

// The load alone: the save's share is mostly the disk flush of its atomic replace.
void BM_LoadSettings(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.tvd"));
    // Saved once, before the timed loop: each iteration then reads the same unchanged file.
    SaveSettings(path, FullState(), PrintPositions::Standard());
    for (auto _ : state) {
        SettingsState loaded;
        benchmark::DoNotOptimize(LoadSettings(path, loaded, QSize(1920, 1080)));
        // Uses a loaded value, so that the compiler can't drop the work that produced it.
        benchmark::DoNotOptimize(loaded.slip.MemoTsuushin.size());
    }
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelvora

// Supplies main, so it stands outside the namespaces. No Qt application object is created here,
// and the benchmarks run without one.
BENCHMARK_MAIN();
