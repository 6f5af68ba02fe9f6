// The batch dialog printing on a private CUPS server whose paper, upright, is narrower than the
// slip: the rows are never printed cut without asking.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "batch/batch_dialog.h"
#include "render/app_printer.h"
#include "slip/slip_rows.h"
#include "support/private_cups.h"
#include "widgets/dialog_seams.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

TEST(BatchPrintOnCups, ACutSlipIsPrintedOnlyWhenTheUserSaysSo) {
    // Started before AppPrinter looks for its queue, because the CUPS client reads the server's
    // address once and would otherwise keep the system's server.
    PrivateCups cups;
    const QString queue = PrivateCups::QueueName(QStringLiteral("batch"));
    if (const QString why = cups.StartWithPdfQueue(queue); !why.isEmpty()) {
        GTEST_SKIP() << "no private CUPS server: " << why.toStdString();
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString rowsPath = dir.filePath(QStringLiteral("rows.csv"));
    QFile rowsFile(rowsPath);
    ASSERT_TRUE(rowsFile.open(QIODevice::WriteOnly));
    rowsFile.write("金額\r\n100\r\n");
    rowsFile.close();

    AppPrinter printer;
    printer.Select(queue);
    printer.SetOrientation(QPageLayout::Portrait);
    dialogs::testing::Install();
    // The order matters: both cases share one output folder, and the PDF left by a printed job
    // would make a later cancel case look as if it had printed.
    const struct {
        const char* what;
        int choice;  // 0 turn the paper, 1 print as it is, 2 cancel
        bool printed;
    } cases[] = {{"cancel", 2, false}, {"print as it is", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BatchDialog::Context context;
        context.document.CheckBox2 = true;
        context.document.CheckBox4 = true;  // paid to a recipient
        context.document.Ename = QStringLiteral("山田 太郎");
        context.printer = &printer;
        BatchDialog dialog(ReadSlipRows(rowsPath), context);
        // The answer is queued beforehand because PrintCheckedRows asks its question and takes the
        // answer within the call.
        dialogs::testing::PushChoice(c.choice);
        dialog.PrintCheckedRows();
        const auto shown = dialogs::testing::TakeShown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown[0].kind, Kind::Choice);
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("縦）"))) << shown[0].text.toStdString();
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("切れて")))
            << shown[0].text.toStdString();
        // Waiting ends at the first PDF, so the 60 seconds only bound a slow queue. After a cancel
        // the full 3 seconds pass, since the absence of a job can only be shown by giving one time
        // to arrive.
        const bool arrived = PrivateCups::WaitFor(
            [&] { return !QDir(cups.OutputFolder()).entryList({"*.pdf"}).isEmpty(); },
            c.printed ? 60000 : 3000);
        EXPECT_EQ(arrived, c.printed);
    }
    dialogs::testing::Uninstall();
}

}  // namespace
}  // namespace zelvora
