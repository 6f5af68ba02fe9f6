// A batch printed on a printer (a queue of a private CUPS server) and cancelled part-way: the
// history holds exactly the rows whose pages were drawn before the cancel, since a printer that
// cannot abort prints them, and nothing for a batch cancelled before its first slip.
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "app/main_window_fixture.h"
#include "app/queue_window.h"
#include "batch/slip_rows_model.h"
#include "history/print_history.h"
#include "render/app_printer.h"
#include "support/private_cups.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

// The history's prints after the id last, oldest first, as "account×copies"; the rows of a
// cancelled batch that were never drawn are kept as not printed.
QStringList EntriesAfter(qint64 last) {
    std::vector<HistoryEntry> entries = PrintHistory(ResolveHistoryLocation()).Search({});
    std::ranges::reverse(entries);
    QStringList shown;
    for (const HistoryEntry& entry : entries) {
        if (entry.id > last && entry.status == QLatin1String("printed")) {
            shown << QStringLiteral("%1×%2")
                         .arg(entry.slip[QStringLiteral("Ekouza3")].toString())
                         .arg(entry.copies);
        }
    }
    return shown;
}

qint64 LastId() {
    const std::vector<HistoryEntry> entries = PrintHistory(ResolveHistoryLocation()).Search({});
    return entries.empty() ? 0 : entries.front().id;
}

TEST_F(MainWindowTest, APrinterBatchCancelledPartWayRecordsTheRowsAlreadySent) {
    // Before anything asks for printers: the CUPS client reads the server's address once.
    PrivateCups cups;
    const QString queue = PrivateCups::QueueName(QStringLiteral("batch"));
    if (const QString why = cups.StartWithPdfQueue(queue); !why.isEmpty()) {
        GTEST_SKIP() << "no private CUPS server: " << why.toStdString();
    }
    auto window = Start();
    ASSERT_TRUE(PrintOnQueue(*window, queue));
    // The rows pay accounts 00120-5-…; every case prints the same rows, so the guard is off.
    SlipRecord slip = window->CurrentSlip();
    slip.CheckBox1 = true;
    slip.Ekouza1 = QStringLiteral("00120");
    slip.Ekouza2 = QStringLiteral("5");
    slip.CheckBox2 = true;
    window->ApplySlip(slip);
    dialogs::testing::PushModalAction([](QDialog& dialog) {
        Find<QSpinBox>(dialog, "HistoryGuardDays")->setValue(0);
        Find<QPushButton>(dialog, "HistorySettingsOk")->click();
        return dialog.result();
    });
    Find<QAction>(*window, "Mhistorysettings")->trigger();
    // Four rows, and on line 6 an account with a letter: checked only where a case asks.
    const QString rows = FilePath(QStringLiteral("rows.csv"));
    {
        QFile file(rows);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "口座番号3,金額\r\n1000001,100\r\n1000002,200\r\n1000003,300\r\n"
            "1000004,400\r\n10a0005,500\r\n");
    }
    Shown();

    const struct {
        const char* what;
        int copies;
        int cancelAfterPages;  // 0: not cancelled
        bool withFaultyRow;    // asked about first, and the question cancelled
        QStringList recorded;
    } cases[] = {
        {"after two of four slips", 1, 2, false, {"1000001×1", "1000002×1"}},
        {"amid the second slip's copies", 2, 3, false, {"1000001×2", "1000002×1"}},
        {"after the first slip's first copy", 3, 1, false, {"1000001×1"}},
        {"before the first slip, at the question", 1, 0, true, {}},
        {"not cancelled", 1, 0, false, {"1000001×1", "1000002×1", "1000003×1", "1000004×1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 last = LastId();
        int cancelledAt = 0;
        dialogs::testing::PushFileName(rows);
        dialogs::testing::PushModalAction([&](QDialog& dialog) {
            auto* model =
                qobject_cast<SlipRowsModel*>(Find<QTableView>(dialog, "RowsTable")->model());
            model->setData(model->index(4, 0), c.withFaultyRow ? Qt::Checked : Qt::Unchecked,
                           Qt::CheckStateRole);
            Find<QSpinBox>(dialog, "CopiesPerRow")->setValue(c.copies);
            if (c.withFaultyRow) {
                dialogs::testing::PushChoice(2);  // "キャンセル"
            }
            // The user presses "キャンセル" once the progress counts that many pages.
            QTimer watch;
            watch.setInterval(0);
            QObject::connect(&watch, &QTimer::timeout, &dialog, [&] {
                auto* progress = dialog.findChild<QProgressDialog*>("BatchProgress");
                if (c.cancelAfterPages > 0 && progress != nullptr &&
                    progress->value() >= c.cancelAfterPages && !progress->wasCanceled()) {
                    cancelledAt = progress->value();
                    progress->cancel();
                }
            });
            watch.start();
            Find<QPushButton>(dialog, "PrintRows")->click();
            return 0;
        });
        Find<QAction>(*window, "Mprintrows")->trigger();
        EXPECT_EQ(cancelledAt, c.cancelAfterPages);
        std::vector<dialogs::testing::Shown> shown = Shown();
        // The rows file and the dialog, and the question about the faulty row.
        ASSERT_EQ(shown.size(), c.withFaultyRow ? 3u : 2u);
        if (c.withFaultyRow) {
            EXPECT_EQ(shown[2].kind, Kind::Choice);
        }
        EXPECT_EQ(EntriesAfter(last), c.recorded);
        dialogs::testing::Install();  // drop answers left unused
    }
    CloseLettingChangesGo(*window);
}

}  // namespace
}  // namespace zelvora
