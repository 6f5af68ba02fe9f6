// One screen preview refresh at 1200 ppi (goal: at most 16 ms of work): recording the outline
// and the slip, painting it at the size of the main window's pane, writing the preview file, and
// the slip check the window runs with each refresh.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "platform/picture_replay.h"
#include "render/preview_file_writer.h"
#include "render/screen_preview.h"
#include "render/slip_check.h"

namespace zelvora {
namespace {

constexpr int kResolution = 1200;

SlipRecord FullSlip() {
    SlipRecord slip;
    slip.CheckBox1 = slip.CheckBox2 = slip.CheckBox3 = slip.CheckBox5 = true;
    slip.SBhikae = true;
    slip.CheckBoxfont5 = true;
    slip.Ekouza1 = "00120";
    slip.Ekouza2 = "3";
    slip.Ekouza3 = "4567890";
    slip.Ekanyu = {"株式会社ゼルヴォラ商事", "経理部　支払担当", "山田　太郎"};
    slip.SEkingaku = "1234567890";
    slip.MemoTsuushin = {"４月分のお支払いです。", "ご確認のほどよろしくお願いいたします。",
                         "Invoice No. 2024-0401"};
    slip.ComboBox11 = 2;
    slip.ComboBox12 = 6;
    slip.Eharaikouza2 = "12345";
    slip.Eseikyu = "令和6年4月1日";
    slip.CBfont1 = slip.CBfont2 = "OCR B";
    slip.CBfont3 = "IPAMincho";
    slip.CBfont5 = "IPAGothic";
    return slip;
}

PrintGeometry Geometry1200() {
    PrinterMetrics printer;
    printer.dpiX = printer.dpiY = kResolution;
    return PrintGeometry(printer, 0, 0);
}

// What the pane paints: the picture scaled into about 560 x 325 screen pixels.
void PaintIntoPane(const ScreenPreview& preview, QImage& pane) {
    pane.fill(Qt::white);
    QPainter painter(&pane);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(static_cast<double>(pane.width()) / preview.size.width(),
                  static_cast<double>(pane.height()) / preview.size.height());
    ReplayPicture(painter, preview.picture);
}

void BM_RecordAndPaint(benchmark::State& state) {
    const SlipRecord slip = FullSlip();
    const PrintPositions positions = PrintPositions::Standard();
    const PrintGeometry geometry = Geometry1200();
    QImage pane(560, 325, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const ScreenPreview preview = RecordScreenPreview(slip, positions, geometry);
        PaintIntoPane(preview, pane);
        benchmark::DoNotOptimize(pane.constBits());
    }
}
BENCHMARK(BM_RecordAndPaint)->Unit(benchmark::kMillisecond);

void BM_WholeRefresh(benchmark::State& state) {
    const SlipRecord slip = FullSlip();
    const PrintPositions positions = PrintPositions::Standard();
    const PrintGeometry geometry = Geometry1200();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zelvora.svg"));
    QImage pane(560, 325, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const ScreenPreview preview = RecordScreenPreview(slip, positions, geometry);
        PaintIntoPane(preview, pane);
        WriteScreenPreview(preview, kResolution, file);
        benchmark::DoNotOptimize(pane.constBits());
    }
}
BENCHMARK(BM_WholeRefresh)->Unit(benchmark::kMillisecond);

// The refresh as the window makes it while the user types: the file is handed to its writer's
// thread, and the refresh does not wait for it (goal: under 4 ms on the window's thread).
void BM_WindowRefresh(benchmark::State& state) {
    const SlipRecord slip = FullSlip();
    const PrintPositions positions = PrintPositions::Standard();
    const PrintGeometry geometry = Geometry1200();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zelvora.svg"));
    QImage pane(560, 325, QImage::Format_ARGB32_Premultiplied);
    PreviewFileWriter writer;
    for (auto _ : state) {
        const ScreenPreview preview = RecordScreenPreview(slip, positions, geometry);
        PaintIntoPane(preview, pane);
        writer.Post(preview, kResolution, file);
        benchmark::DoNotOptimize(pane.constBits());
    }
}
BENCHMARK(BM_WindowRefresh)->Unit(benchmark::kMillisecond);

// The slip check that frames the fields and fills the status bar after each refresh (goal: at
// most 0.1 ms of processor time). Every check after the first finds the slip's measurements
// remembered, as the later slips of a job find those their texts share.
void BM_CheckSlip(benchmark::State& state) {
    const SlipRecord slip = FullSlip();
    const PrintPositions positions = PrintPositions::Standard();
    const PrintGeometry geometry = Geometry1200();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckSlip(slip, positions, geometry));
    }
}
BENCHMARK(BM_CheckSlip)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvora
