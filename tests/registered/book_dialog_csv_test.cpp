// The address book dialogs' CSV buttons: export, import, the book's limit and entries the book
// holds already.
#include "registered/book_dialog_fixture.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

TEST_F(BookDialogTest, CsvButtonsExportAndImportTheBook) {
    StateFile(kTwoPayers);
    auto window = Start();
    const QString csv = FilePath(QStringLiteral("payers.csv"));
    // Takes away what has been shown so far, so that the indexes below count from opening the
    // dialog.
    Shown();
    WithDialog(*window, "Button2", [&](QDialog& dialog) {
        // The answers are queued before each click, because the click runs the whole export or
        // import, questions included, before it returns.
        dialogs::testing::PushFileName(csv);
        Click(dialog, "ButtonExportCsv");
        dialogs::testing::PushFileName(csv);
        dialogs::testing::PushChoice(1);  // add the identical entries all the same
        Click(dialog, "ButtonImportCsv");
        EXPECT_EQ(Items(dialog), (QStringList{"本社", "Branch", "本社", "Branch"}));
        // The first added entry is selected: the two old ones have the indexes 0 and 1, so it is
        // at 2, and the address field shows its lines.
        EXPECT_EQ(Find<QComboBox>(dialog, "ComboBox1")->currentIndex(), 2);
        EXPECT_EQ(Text(dialog, "Maddres"), QStringLiteral("東京都\n千代田区"));
    });
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[1].request.fileName, QStringLiteral("登録払込人.csv"));
    EXPECT_EQ(shown[4].text, QStringLiteral("2 件を追加しました。"));
    // Read again from the state file, so this checks what was saved and not what the dialog
    // displays.
    const Book book(PayersBook(), StatePath());
    ASSERT_EQ(book.Count(), 4);
    EXPECT_EQ(book.Entry(3), book.Entry(1));
}

TEST_F(BookDialogTest, CsvImportPastTheLimitIsShownAndWritesNothing) {
    // The count alone makes the book hold 9999 entries, of which only the first has a name. That
    // leaves room for one, and the CSV file below has two rows.
    StateFile(QStringLiteral("[Touroku]\ncount=%1\nName_0=本社\n").arg(kMaxBookCount - 1));
    auto window = Start();
    const QString before = StateText();
    const QString csv = FilePath(QStringLiteral("payers.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Name,Ezip,Ename,Maddres\r\nA,,,\r\nB,,,\r\n");
    file.close();
    Shown();
    WithDialog(*window, "Button2", [&](QDialog& dialog) {
        dialogs::testing::PushFileName(csv);
        Click(dialog, "ButtonImportCsv");
        // The import is refused as a whole: the first row would still have fitted, but it is not
        // added either.
        EXPECT_EQ(Items(dialog).size(), kMaxBookCount - 1);
    });
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].kind, Kind::Error);
    EXPECT_EQ(shown[2].text,
              QStringLiteral("登録払込人は 10000 件までしか登録できないため、"
                             "追加しません（今 9999 件、あと 1 件まで追加できます）"));
    EXPECT_EQ(StateText(), before);
}

// CSV読込 says how many entries it added and offers to skip those identical to entries the
// book holds (name, values and lines alike; a different address is a different entry).
TEST_F(BookDialogTest, CsvImportCountsWhatItAddsAndMaySkipIdenticalEntries) {
    const QString csv = FilePath(QStringLiteral("payers.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the first row equals an entry of the book. Branch is there by name, but with another
    // address, so it counts as new and is added even when identical entries are skipped.
    file.write(QStringLiteral("登録名,郵便番号,名前,住所\r\n"
                              "本社,100-0001,山田,\"東京都\r\n千代田区\"\r\n"
                              "Branch,530-0001,佐藤,大阪府北区\r\n"
                              "新規,060-0001,北海,札幌市\r\n")
                   .toUtf8());
    file.close();
    const QString question = QStringLiteral(
        "読み込んだ 3 件のうち 1 件は、登録済みの項目と同じ内容です。\n"
        "同じ内容の 1 件を飛ばしますか？");
    const struct {
        const char* name;
        int choice;  // 0 skip, 1 add all, 2 cancel
        QStringList items;
        QString told;  // the information afterwards; empty: none
    } cases[] = {
        {"skip",
         0,
         {"本社", "Branch", "Branch", "新規"},
         "2 件を追加しました。同じ内容の 1 件は飛ばしました。"},
        {"add all", 1, {"本社", "Branch", "本社", "Branch", "新規"}, "3 件を追加しました。"},
        {"cancel", 2, {"本社", "Branch"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the two payers, since the case before may have saved more
        // entries.
        StateFile(kTwoPayers);
        auto window = Start();
        Shown();
        WithDialog(*window, "Button2", [&](QDialog& dialog) {
            dialogs::testing::PushFileName(csv);
            dialogs::testing::PushChoice(c.choice);
            Click(dialog, "ButtonImportCsv");
            EXPECT_EQ(Items(dialog), c.items);
        });
        const auto shown = Shown();
        // The third thing shown is the question. A fourth, the information, follows only when
        // something was added, so cancelling ends with three.
        ASSERT_EQ(shown.size(), c.told.isEmpty() ? 3u : 4u);
        EXPECT_EQ(shown[2].kind, Kind::Choice);
        EXPECT_EQ(shown[2].text, question);
        if (!c.told.isEmpty()) {
            EXPECT_EQ(shown[3].kind, Kind::Information);
            EXPECT_EQ(shown[3].text, c.told);
        }
        // The saved book must list the same names as the dialog did, which for cancelling means
        // the two it started with.
        EXPECT_EQ(Book(PayersBook(), StatePath()).Names(), c.items);
    }
}

}  // namespace
}  // namespace zelvora
