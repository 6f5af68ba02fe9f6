// The File menu's subscriber and payer import and text and CSV export in the main window.
#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>

#include "app/main_window_fixture.h"
#include "platform/shift_jis.h"
#include "text/text_export.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

// Starts a main window whose slip has a value in each field the imports could touch, so a changed
// field can be told from an untouched one. A test queues the dialogs' answers, triggers a menu
// action, takes the dialogs that appeared with Shown(), and compares the window with before_.
class TextCommandsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window_ = Start();
        SlipRecord slip = window_->CurrentSlip();
        slip.Ekouza1 = "11111";
        slip.Ekouza2 = "1";
        slip.Ekouza3 = "1111111";
        slip.Ekanyu = {"元の加入者"};
        slip.Ezip = "999-9999";
        slip.Maddres = {"元の住所"};
        slip.Ename = "元の氏名";
        slip.CheckBox4 = true;
        window_->ApplySlip(slip);
        // The dialogs' settings that the commands must leave as they were.
        dialogs::testing::PushFileName(FilePath("slip.tvd"));
        Trigger("SaveAs1");
        // Takes the save dialog off the record, so that the counts in the tests cover only the
        // dialogs of the command under test.
        Shown();
        // Read after the save, so that it holds the dialog settings the save left behind as well
        // as the slip.
        before_ = window_->CurrentState();
    }
    void Trigger(const char* action) { Find<QAction>(*window_, action)->trigger(); }
    // The file is closed when the function returns, so the bytes are on disk before a command
    // opens the path.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = FilePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A file that cannot be opened reads as empty, which fails a comparison with an export that
    // has content.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void ExpectDialogsKept() {
        EXPECT_EQ(window_->CurrentState().openDialog, before_.openDialog);
        EXPECT_EQ(window_->CurrentState().saveDialog, before_.saveDialog);
    }

    std::unique_ptr<MainWindow> window_;
    SettingsState before_;
};

TEST_F(TextCommandsTest, SubscriberImportSetsAccountAndNameOnly) {
    // Code page 932, full-width digits and CR LF together take the import through decoding,
    // normalizing and splitting: the first line becomes 12345, 6 and 789012.
    dialogs::testing::PushFileName(
        Write("kanyu.txt", *shift_jis::Encode("１２３４５－６－７８９０１２\r\n山田商店\r\n")));
    Trigger("Mtextkanyu");
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, Kind::OpenFile);
    EXPECT_EQ(shown[0].request.title, "加入者テキスト読み込み");
    EXPECT_EQ(shown[0].request.filter, "テキスト (*.txt);;すべて (*)");
    EXPECT_EQ(shown[0].request.defaultSuffix, "txt");
    // Nothing is proposed, although SetUp has just saved slip.tvd: the import does not carry over
    // the document's name.
    EXPECT_EQ(shown[0].request.fileName, "");

    // Built from the whole earlier slip, so a change to any field not set here, such as Ename or
    // CheckBox4, fails the comparison.
    SlipRecord expected = before_.slip;
    expected.Ekouza1 = "12345";
    expected.Ekouza2 = "6";
    expected.Ekouza3 = "789012";
    expected.Ekanyu = {"山田商店"};
    EXPECT_EQ(window_->CurrentSlip(), expected);  // print switches untouched
    ExpectDialogsKept();
}

TEST_F(TextCommandsTest, PayerImportSetsPostalCodeAndAddressButNotTheName) {
    dialogs::testing::PushFileName(
        Write("harai.txt", QString("〒１００－０００１\n東京都\n千代田１－１\n予備\n").toUtf8()));
    Trigger("Mtextharai");
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.title, "払込人テキスト読み込み");

    // The first line loses its postal mark and becomes half-width. The lines between the first and
    // the last become the address, with their digits as written, and the last line, 予備, is
    // dropped. Ename keeps its old value.
    SlipRecord expected = before_.slip;
    expected.Ezip = "100-0001";
    expected.Maddres = {"東京都", "千代田１－１"};
    EXPECT_EQ(window_->CurrentSlip(), expected);
    ExpectDialogsKept();
}

TEST_F(TextCommandsTest, ImportsThatFailChangeNoField) {
    // Only one line is left once the empty ones are skipped, and it has no dash, so the second
    // line is the first one missing.
    const QString incomplete = Write("incomplete.txt", "\n00120\n\n");
    const QString missing = FilePath("missing.txt");
    const struct {
        const char* command;
        std::optional<QString> file;  // nothing: cancelled
        QString message;
    } cases[] = {
        {"Mtextkanyu", incomplete,
         QDir::toNativeSeparators(incomplete) + " の 2 行目がありません。"},
        {"Mtextkanyu", missing, QDir::toNativeSeparators(missing)},
        {"Mtextharai", missing, QDir::toNativeSeparators(missing)},
        {"Mtextkanyu", std::nullopt, {}},
        {"Mtextharai", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // An empty name stands for a cancelled dialog.
        dialogs::testing::PushFileName(c.file.value_or(QString()));
        Trigger(c.command);
        const auto shown = Shown();
        // A chosen file that fails gives the open dialog and then an error box; cancelling gives
        // the open dialog alone and no message.
        if (c.file) {
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_EQ(shown[1].kind, Kind::Error);
            // Only the start is compared, because for a missing file the expected text is just the
            // path and the reason after it is left open.
            EXPECT_TRUE(shown[1].text.startsWith(c.message)) << shown[1].text.toStdString();
        } else {
            EXPECT_EQ(shown.size(), 1u);
        }
        EXPECT_EQ(window_->CurrentSlip(), before_.slip);
        ExpectDialogsKept();
    }
}

TEST_F(TextCommandsTest, ExportsWriteTheSlipInTheChosenFormat) {
    const struct {
        const char* command;
        ExportFormat format;
        QString title;
        QString filter;
        QString suffix;
    } cases[] = {
        {"Msavetxttxt", ExportFormat::Text, "情報をテキスト形式で保存",
         "テキスト (*.txt);;すべて (*)", "txt"},
        {"Msavetxtcsv", ExportFormat::Csv, "情報をCSV形式で保存",
         "カンマ区切り(CSV) (*.csv);;すべて (*)", "csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const QString out = FilePath("out." + c.suffix);
        Write("out." + c.suffix, "earlier, longer content to be replaced entirely");
        dialogs::testing::PushFileName(out);
        dialogs::testing::PushAnswer(true);  // replace the earlier file
        Trigger(c.command);
        const auto shown = Shown();
        // The second entry is the question about replacing, asked because Write() has already made
        // a file of that name.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].kind, Kind::SaveFile);
        EXPECT_EQ(shown[1].kind, Kind::Question);
        EXPECT_EQ(shown[0].request.title, c.title);
        EXPECT_EQ(shown[0].request.filter, c.filter);
        EXPECT_EQ(shown[0].request.defaultSuffix, c.suffix);
        EXPECT_EQ(shown[0].request.fileName, "元の加入者." + c.suffix);
        // The export depends on the day it is made, so the expected bytes are built with the
        // current date.
        EXPECT_EQ(Read(out), ExportBytes(window_->CurrentSlip(), c.format,
                                         SavedDateText(QDate::currentDate())));
        ExpectDialogsKept();
    }
}

// The proposal is the first line of Ekanyu plus the format's suffix. A slash becomes an
// underscore, as it would otherwise separate folders. With no lines, or an empty first line, the
// name is 無題, even when the second line has text.
TEST_F(TextCommandsTest, ExportProposesAFileNameFromTheSubscribersFirstLine) {
    const struct {
        QStringList name;
        const char* command;
        QString proposed;
    } cases[] = {
        {{"山田/商店", "経理部"}, "Msavetxttxt", "山田_商店.txt"},
        {{}, "Msavetxttxt", "無題.txt"},
        {{"", "二行目"}, "Msavetxtcsv", "無題.csv"},
    };
    for (const auto& c : cases) {
        SlipRecord slip = window_->CurrentSlip();
        slip.Ekanyu = c.name;
        window_->ApplySlip(slip);
        // No file name is queued in this test, which the save dialog takes as cancelling.
        Trigger(c.command);  // cancelled: nothing written
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].request.fileName, c.proposed);
    }
    EXPECT_FALSE(QFile::exists(FilePath("無題.txt")));
}

TEST_F(TextCommandsTest, ExportThatCannotBeWrittenIsReportedNamingTheFile) {
    // The folder does not exist, so the file cannot be created. As there is no earlier file
    // either, no question about replacing comes between the save dialog and the error.
    const QString out = FilePath("no/such/folder/out.csv");
    dialogs::testing::PushFileName(out);
    Trigger("Msavetxtcsv");
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].kind, Kind::Error);
    EXPECT_TRUE(shown[1].text.startsWith(QDir::toNativeSeparators(out) + " に書き込めません"))
        << shown[1].text.toStdString();
}

}  // namespace
}  // namespace zelvora
