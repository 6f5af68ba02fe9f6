// The address book dialogs with the books kept in the print history's database, driven through
// the real main window, on a private PostgreSQL server.
#include <QComboBox>
#include <QFile>

#include "history/history_location.h"
#include "platform/ini_file.h"
#include "registered/book_dialog_fixture.h"
#include "registered/office_book.h"
#include "settings/history_settings.h"
#include "support/private_postgres.h"

namespace zelvora {
namespace {

using Kind = dialogs::testing::Shown::Kind;

class BookDialogOfficeTest : public BookDialogTest {
  protected:
    void SetUp() override {
        BookDialogTest::SetUp();
        const QString failure = PrivatePostgres::Start();
        if (!failure.isEmpty()) {
            GTEST_SKIP() << "the private PostgreSQL server cannot start: " << failure.toStdString();
        }
        url_ = PrivatePostgres::NewDatabaseUrl();
    }
    // A state file whose books are kept in the database at url, with a book of its own that must
    // stay as it is.
    void BooksIn(const QString& url) {
        StateFile(QStringLiteral("[Touroku]\ncount=1\nName_0=この PC\n[History]\nLocation=%1\n"
                                 "BooksWithHistory=1\n")
                      .arg(url));
    }

    QString url_;
};

// The dialog shows and changes the office's book; the state file's stays as it was. Another PC's
// change meanwhile is not overwritten: the dialog says so and shows the book as it is now.
TEST_F(BookDialogOfficeTest, TheDialogWorksOnTheOfficesBookAndIsToldOfAnotherPcsChange) {
    const HistoryLocation office = ParseHistoryUrl(url_);
    OfficeBook(PayersBook(), office)
        .Append(
            {{QStringLiteral("本社"), {QStringLiteral("100-0001"), QStringLiteral("山田")}, {}}});
    BooksIn(url_);
    auto window = Start();
    Shown();
    WithDialog(*window, "Button2", [&](QDialog& dialog) {
        EXPECT_EQ(Items(dialog), QStringList{QStringLiteral("本社")});
        EXPECT_EQ(Text(dialog, "Ename"), QStringLiteral("山田"));
        dialogs::testing::PushText(QStringLiteral("支店"));
        Click(dialog, "Button2");
        EXPECT_EQ(Items(dialog), (QStringList{QStringLiteral("本社"), QStringLiteral("支店")}));

        // Another PC changes 本社 and adds an entry while the dialog shows the old one.
        OfficeBook other(PayersBook(), office);
        other.Overwrite(0, {{}, {QStringLiteral("999-9999"), QStringLiteral("他")}, {}});
        other.Append({{QStringLiteral("営業所"), {QString(), QString()}, {}}});
        Pick(dialog, 0);
        SetText(dialog, "Ename", QStringLiteral("ここ"));
        Click(dialog, "Button3");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Items(dialog), (QStringList{QStringLiteral("本社"), QStringLiteral("支店"),
                                              QStringLiteral("営業所")}));
        EXPECT_EQ(Text(dialog, "Ename"), QStringLiteral("他"));

        // Only the entry's values changed: the list stays, the entry shows what the other PC
        // wrote, still selected.
        other.Overwrite(1, {{}, {QString(), QStringLiteral("他の支店")}, {}});
        Pick(dialog, 1);
        SetText(dialog, "Ename", QStringLiteral("ここの支店"));
        Click(dialog, "Button3");
        EXPECT_EQ(Find<QComboBox>(dialog, "ComboBox1")->currentIndex(), 1);
        EXPECT_EQ(Text(dialog, "Ename"), QStringLiteral("他の支店"));
    });
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 4u);  // the dialog, the name's box, the two refusals
    EXPECT_EQ(shown[2].kind, Kind::Error);
    EXPECT_TRUE(shown[3].text.startsWith(QStringLiteral("登録払込人「支店」は")))
        << shown[3].text.toStdString();
    EXPECT_TRUE(shown[2].text.startsWith(
        QStringLiteral("登録払込人「本社」は、読み込んだ後にほかの PC で変更されました。")))
        << shown[2].text.toStdString();
    const OfficeBook after(PayersBook(), office);
    EXPECT_EQ(after.Entry(0).values.value(1), QStringLiteral("他"));
    EXPECT_EQ(after.Entry(1).values.value(1), QStringLiteral("他の支店"));
    EXPECT_TRUE(CloseLettingChangesGo(*window));
    EXPECT_TRUE(StateText().contains(QStringLiteral("Name_0=この PC")));
    EXPECT_FALSE(StateText().contains(QStringLiteral("支店")));
    EXPECT_EQ(ReadHistorySettings(IniFile(StatePath())).booksWithHistory, true);
}

// Entries another PC adds or deletes while the dialog is open come into its list with the next
// command that works, so that the list's items stay the book's entries and a later command on
// the selected one changes that one.
TEST_F(BookDialogOfficeTest, EntriesAnotherPcAddsOrDeletesMeanwhileComeIntoTheList) {
    const HistoryLocation office = ParseHistoryUrl(url_);
    OfficeBook(SubscribersBook(), office)
        .Append({{QStringLiteral("甲"), {"1", "2", "3"}, {QStringLiteral("甲社")}},
                 {QStringLiteral("乙"), {"4", "5", "6"}, {QStringLiteral("乙社")}}});
    BooksIn(url_);
    auto window = Start();
    OfficeBook other(SubscribersBook(), office);
    WithDialog(*window, "Mkanyusha", [&](QDialog& dialog) {
        other.Append({{QStringLiteral("丙"), {"7", "8", "9"}, {QStringLiteral("丙社")}}});
        SetText(dialog, "Ekanyu", QStringLiteral("丁社"));
        dialogs::testing::PushText(QStringLiteral("丁"));
        Click(dialog, "Button2");
        EXPECT_EQ(Items(dialog), (QStringList{QStringLiteral("甲"), QStringLiteral("乙"),
                                              QStringLiteral("丙"), QStringLiteral("丁")}));
        EXPECT_EQ(Find<QComboBox>(dialog, "ComboBox1")->currentIndex(), 3);

        other.Delete(0);
        SetText(dialog, "Ekanyu", QStringLiteral("丁社\n経理部"));
        Click(dialog, "Button3");
        EXPECT_EQ(Items(dialog),
                  (QStringList{QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")}));
        EXPECT_EQ(Find<QComboBox>(dialog, "ComboBox1")->currentIndex(), 2);
        SetText(dialog, "Ekanyu", QStringLiteral("丁社\n総務部"));
        Click(dialog, "Button3");
    });
    const OfficeBook after(SubscribersBook(), office);
    ASSERT_EQ(after.Count(), 3);
    EXPECT_EQ(after.Entry(1).lines, QStringList{QStringLiteral("丙社")});
    EXPECT_EQ(after.Entry(2).lines,
              (QStringList{QStringLiteral("丁社"), QStringLiteral("総務部")}));
    EXPECT_TRUE(CloseLettingChangesGo(*window));
}

// A database out of reach is said naming it when the dialog opens; the dialog then changes
// nothing, and the state file's book is neither shown nor written.
TEST_F(BookDialogOfficeTest, ADatabaseOutOfReachIsSaidAndNothingGoesToTheStateFile) {
    const QString gone =
        QStringLiteral("postgresql://nobody@/zelvora?host=/nonexistent-socket-folder&port=5999");
    BooksIn(gone);
    const QString before = StateText();
    auto window = Start();
    Shown();
    WithDialog(*window, "Button2", [&](QDialog& dialog) {
        EXPECT_TRUE(Items(dialog).isEmpty());
        Click(dialog, "Button2");  // asks nothing: there is no book to add to
        EXPECT_TRUE(Items(dialog).isEmpty());
    });
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);  // the refusal as the dialog opens, then the dialog
    EXPECT_EQ(shown[0].kind, Kind::Error);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("登録払込人を ") +
                                         ParseHistoryUrl(gone).Describe() +
                                         QStringLiteral(" から読めません")))
        << shown[0].text.toStdString();
    EXPECT_EQ(StateText(), before);
}

}  // namespace
}  // namespace zelvora
