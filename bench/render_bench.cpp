// Drawing one fully filled slip at printer resolution (goal: under 2 ms), and one whose
// recipient name is 10,000 or 80,000 characters long (goal: as fast as a short name: only what
// fits in the box is laid out).
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPicture>

#include "platform/painter_canvas.h"
#include "render/slip_renderer.h"

namespace zelvora {
namespace {

constexpr int kResolution = 1200;

SlipRecord FullSlip() {
    SlipRecord slip;
    slip.CheckBox1 = slip.CheckBox2 = slip.CheckBox3 = slip.CheckBox4 = slip.CheckBox5 = true;
    slip.SBhikae = true;
    slip.CheckBoxfont5 = true;
    slip.Ekouza1 = "00120";
    slip.Ekouza2 = "3";
    slip.Ekouza3 = "4567890";
    slip.Ekanyu = {"株式会社ゼルヴォラ商事", "経理部　支払担当", "山田　太郎"};
    slip.SEkingaku = "1234567890";
    slip.Ezip = "１２３－４５６７";
    slip.Maddres = {"東京都千代田区丸の内一丁目２番３号", "ゼルヴォラビル４階"};
    slip.Ename = "山田　花子";
    slip.MemoTsuushin = {"４月分のお支払いです。", "ご確認のほどよろしくお願いいたします。",
                         "Invoice No. 2024-0401"};
    slip.ComboBox11 = 2;
    slip.ComboBox12 = 6;
    slip.Eharaikouza2 = "12345";
    slip.Eseikyu = "令和6年4月1日";
    slip.CBfont1 = slip.CBfont2 = "OCR B";
    slip.CBfont3 = slip.CBfont4 = "IPAMincho";
    slip.CBfont5 = "IPAGothic";
    return slip;
}

// Draws slip at the standard positions into a fresh picture on every iteration.
void DrawIntoPictures(benchmark::State& state, const SlipRecord& slip) {
    const PrintPositions positions = PrintPositions::Standard();
    PrinterMetrics printer;
    printer.dpiX = printer.dpiY = kResolution;
    const PrintGeometry geometry(printer, 0, 0);
    for (auto _ : state) {
        QPicture picture;
        QPainter painter(&picture);
        PainterCanvas canvas(painter, kResolution);
        benchmark::DoNotOptimize(DrawSlipData(slip, positions, geometry, canvas));
        painter.end();
        benchmark::DoNotOptimize(picture.size());
    }
}

void BM_DrawSlipDataIntoPicture(benchmark::State& state) {
    DrawIntoPictures(state, FullSlip());
}
BENCHMARK(BM_DrawSlipDataIntoPicture)->Unit(benchmark::kMicrosecond);

void BM_DrawLongRecipientName(benchmark::State& state) {
    SlipRecord slip;
    slip.CheckBox4 = true;
    slip.CBfont4 = "IPAMincho";
    slip.Ename = QStringLiteral("山田 花子 Hanako Yamada ").repeated(state.range(0) / 20);
    DrawIntoPictures(state, slip);
}
BENCHMARK(BM_DrawLongRecipientName)->Arg(10000)->Arg(80000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelvora
