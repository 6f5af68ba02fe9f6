// The batch dialog on 10,000 rows: the time from its start to its first paint (goal: within
// 0.3 s) and to the last row's mark (goal: within 1 s), the check running while it shows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTableView>

#include "batch/batch_dialog.h"
#include "platform/fonts.h"
#include "slip/slip_rows.h"

namespace zelvora {
namespace {

QByteArray RowsFile(int count) {
    QByteArray text = "口座番号1,口座番号2,口座番号3,加入者名,金額\r\n";
    for (int i = 1; i <= count; ++i) {
        // Every hundredth row with a problem to mark.
        text += QStringLiteral("00120,%1,%2,ゼルボラ商店 %3,%4\r\n")
                    .arg(i % 10)
                    .arg(i % 100 == 0 ? QStringLiteral("12a4567")
                                      : QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')))
                    .arg(i)
                    .arg(1000 + i)
                    .toUtf8();
    }
    return text;
}

// Tells when the table's viewport is first painted.
class FirstPaint : public QObject {
  public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

void BM_BatchDialogFirstPaintAndLastMark(benchmark::State& state) {
    const SlipRows rows = ParseSlipRows(RowsFile(static_cast<int>(state.range(0))),
                                        QStringLiteral("rows.csv"), false);
    BatchDialog::Context context;
    context.document.CheckBox1 = context.document.CheckBox2 = true;
    context.positions = PrintPositions::Standard();
    double firstPaint = 0;
    double lastMark = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        BatchDialog dialog(rows, context);
        FirstPaint paint;
        dialog.findChild<QTableView*>(QStringLiteral("RowsTable"))
            ->viewport()
            ->installEventFilter(&paint);
        dialog.show();
        while (!paint.painted) {
            QCoreApplication::processEvents();
        }
        firstPaint = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        while (!dialog.CheckDone()) {
            QCoreApplication::processEvents();
        }
        lastMark = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(lastMark);
    }
    state.counters["first_paint_s"] = firstPaint;
    state.counters["last_mark_s"] = lastMark;
}
BENCHMARK(BM_BatchDialogFirstPaintAndLastMark)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace zelvora
