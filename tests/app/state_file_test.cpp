// The start-up state file as the window closes: another program's changes stay, and a write
// that fails is said, with the file left as it was.
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "main_window_fixture.h"
#include "registered/book.h"
#include "support/file_bytes.h"
#include "support/full_disk.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

std::vector<BookEntry> Payers(int count) {
    std::vector<BookEntry> entries;
    for (int n = 0; n < count; ++n) {
        entries.push_back({QStringLiteral("払込人%1").arg(n),
                           {QStringLiteral("1000001"), {}},
                           {QStringLiteral("東京都千代田区")}});
    }
    return entries;
}

// A book changed by zelvora-cli while the window is open stays as the CLI left it.
TEST_F(MainWindowTest, ClosingKeepsABookChangedMeanwhile) {
    auto window = Start();
    window->show();
    Book(PayersBook(), StatePath()).Append(Payers(3));
    Find<QLineEdit>(*window, "Ekouza1")->setText(QStringLiteral("12345"));
    ASSERT_TRUE(CloseLettingChangesGo(*window));

    EXPECT_EQ(Book(PayersBook(), StatePath()).Count(), 3);
    EXPECT_EQ(Start()->CurrentSlip().Ekouza1, QStringLiteral("12345"));
}

// On a full disk closing says which file it cannot write and why, and offers to close without
// saving; the state file with its books and the preview picture stay byte for byte.
TEST_F(MainWindowTest, ClosingOnAFullDiskSaysSoAndKeepsTheState) {
    const QString folder = FilePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const FullDisk disk(folder, 256 * 1024);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    MainWindowOptions options;
    options.statePath = folder + QStringLiteral("/zelvora.ini");
    options.screenSize = QSize(1920, 1080);
    options.printerMetrics = Printer600();
    {
        auto first = std::make_unique<MainWindow>(options);
        first->show();
        ASSERT_TRUE(first->close());
    }
    Book(PayersBook(), options.statePath).Append(Payers(30));
    const QByteArray state = Bytes(options.statePath);
    const QString picture = folder + QStringLiteral("/zelvora.svg");

    auto window = std::make_unique<MainWindow>(options);
    window->show();
    window->ShowScreenPreview();
    const QByteArray svg = Bytes(picture);
    ASSERT_FALSE(svg.isEmpty());
    FillLeaving(folder, 0);
    Find<QLineEdit>(*window, "Ekouza1")->setText(QStringLiteral("12345"));
    (void)Shown();

    dialogs::testing::PushAnswer(false);
    EXPECT_FALSE(CloseLettingChangesGo(*window));
    std::vector<dialogs::testing::Shown> shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::Question);
    EXPECT_TRUE(shown[0].text.contains(QDir::toNativeSeparators(options.statePath) +
                                       QStringLiteral(" に書き込めません: ")))
        << shown[0].text.toStdString();
    EXPECT_EQ(Bytes(options.statePath), state);
    EXPECT_EQ(Bytes(picture), svg);

    dialogs::testing::PushAnswer(true);
    EXPECT_TRUE(CloseLettingChangesGo(*window));
    EXPECT_EQ(Bytes(options.statePath), state);
    EXPECT_EQ(Book(PayersBook(), options.statePath).Count(), 30);
}

}  // namespace
}  // namespace zelvora
