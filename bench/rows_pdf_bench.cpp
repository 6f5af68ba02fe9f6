// Many slips to one PDF at 600 dpi: 1,000 and 10,000 rows (goal: 10,000 rows in under 5 s on
// one core; memory is measured by bench/cli_render_rows.sh), the batch dialog's check of every
// row as it opens (10,000 rows), and 1000 copies of one slip beside
// a bare QPdfWriter program drawing the same page 1000 times (goal: at most 0.6 times its time).
// Compare the two in separate runs (--benchmark_filter=Copies, then =Bare): the heap a run
// leaves behind changes the speed of the next one in the same process.
#include <benchmark/benchmark.h>

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "batch/slip_rows_model.h"
#include "platform/painter_canvas.h"
#include "render/print_job.h"
#include "render/slip_pdf.h"
#include "render/slip_renderer.h"
#include "slip/slip_rows.h"

namespace zelvora {
namespace {

constexpr int kDpi = 600;

SlipRecord Document() {
    SlipRecord slip;
    slip.CheckBox1 = slip.CheckBox2 = slip.CheckBox3 = slip.CheckBox5 = true;
    slip.SBhikae = true;
    slip.ComboBox11 = 2;
    slip.CBfont1 = slip.CBfont2 = "OCR B";
    slip.CBfont3 = "IPAMincho";
    slip.CBfont5 = "IPAGothic";
    slip.Ekouza1 = "00120";
    slip.Ekouza2 = "3";
    slip.Ekouza3 = "4567890";
    slip.Ekanyu = {"株式会社ゼルヴォラ商事", "経理部"};
    slip.SEkingaku = "1234567890";
    slip.MemoTsuushin = {"４月分のお支払いです。", "Invoice No. 2024-0401"};
    slip.Eharaikouza2 = "12345";
    slip.Eseikyu = "令和6年4月1日";
    return slip;
}

QByteArray RowsFile(int count) {
    QByteArray text = "口座番号1,口座番号2,口座番号3,加入者名,金額,通信欄,払出書番号\r\n";
    for (int i = 1; i <= count; ++i) {
        text +=
            QStringLiteral("%1,%2,%3,\"ゼルボラ商店 %4\n経理部\",%5,\"%6 月分\n請求書 %4\",%7\r\n")
                .arg(i % 100000, 5, 10, QLatin1Char('0'))
                .arg(i % 10)
                .arg(i, 7, 10, QLatin1Char('0'))
                .arg(i)
                .arg(1000 + i)
                .arg(i % 12 + 1)
                .arg(i % 100000, 5, 10, QLatin1Char('0'))
                .toUtf8();
    }
    return text;
}

// What the batch dialog does before it shows: every row's slip checked.
void BM_CheckRows(benchmark::State& state) {
    const SlipRows rows = ParseSlipRows(RowsFile(static_cast<int>(state.range(0))),
                                        QStringLiteral("rows.csv"), false);
    SlipRowsModel model(rows);
    PrintJob job;
    job.document = Document();
    job.rows = &rows;
    job.positions = PrintPositions::Standard();
    for (auto _ : state) {
        model.ShowProblems(job.Problems(SlipPageMetrics(kDpi), nullptr).slips);
    }
}
BENCHMARK(BM_CheckRows)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RowsToPdf(benchmark::State& state) {
    const SlipRows rows = ParseSlipRows(RowsFile(static_cast<int>(state.range(0))),
                                        QStringLiteral("rows.csv"), false);
    QTemporaryDir dir;
    PrintJob job;
    job.document = Document();
    job.rows = &rows;
    job.positions = PrintPositions::Standard();
    for (auto _ : state) {
        WriteSlipPdf(SlipSizePages(job, kDpi, false, QString()),
                     dir.filePath(QStringLiteral("rows.pdf")));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RowsToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kCopies = 1000;

void BM_CopiesToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    PrintJob job;
    job.document = Document();
    job.positions = PrintPositions::Standard();
    job.copies = kCopies;
    for (auto _ : state) {
        WriteSlipPdf(SlipSizePages(job, kDpi, false, QString()),
                     dir.filePath(QStringLiteral("copies.pdf")));
    }
}
BENCHMARK(BM_CopiesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a plain Qt program does: a QPdfWriter, and the page drawn again for every copy.
void BM_BareQPdfWriterCopies(benchmark::State& state) {
    QTemporaryDir dir;
    const SlipRecord slip = Document();
    const PrintPositions positions = PrintPositions::Standard();
    const PrintGeometry geometry(SlipPageMetrics(kDpi), 0, 0);
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("bare.pdf")));
        writer.setResolution(kDpi);
        writer.setPageSize(QPageSize(QSizeF(FormWidth / 10.0, FormHeight / 10.0),
                                     QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        for (int copy = 0; copy < kCopies; ++copy) {
            if (copy > 0) {
                writer.newPage();
            }
            PainterCanvas canvas(painter, kDpi);
            DrawSlipData(slip, positions, geometry, canvas);
        }
        painter.end();
    }
}
BENCHMARK(BM_BareQPdfWriterCopies)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zelvora
