#include "registered/book.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/shift_jis.h"
#include "support/read_only_folder.h"

namespace zelvora {
namespace {

class BookTest : public testing::Test {
  protected:
    // A failed ASSERT in SetUp keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const QString& name = QStringLiteral("zelvora.ini")) const {
        return dir_.filePath(name);
    }
    // A state file in code page 932 (lines given with "\n").
    QString Fixture(const QString& text) const {
        QString crlf = text;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QFile file(Path());
        // EXPECT is used because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*shift_jis::Encode(crlf));
        return Path();
    }
    // Raw bytes, for tests that must prove the file untouched; a missing file gives an empty
    // array.
    QByteArray Bytes() const {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString Text() const { return shift_jis::Decode(Bytes()); }

    // Made anew for each test and removed with its contents at the end, so tests share no files.
    QTemporaryDir dir_;
};

// The values follow the order of the payers' book: postal code, then Ename. Texts are taken as
// UTF-8.
BookEntry Payer(const char* name, const char* zip, const char* ename, QStringList lines) {
    return {QString::fromUtf8(name), {QString::fromUtf8(zip), QString::fromUtf8(ename)}, lines};
}

// Reading drops the first and last character of a line whatever they are: "xyz" gives "y", while
// "#" and an empty value give an empty line. Spaces inside the marks stay. A count that is
// negative or no number reads as 0, and 0x1 as 1.
TEST_F(BookTest, ReadsEntriesWithTheirDefaultsAndMarks) {
    const struct {
        const char* name;
        const char* section;  // the "[Touroku]" section's lines
        std::vector<BookEntry> entries;
    } cases[] = {
        {"no section", "", {}},
        {"keys looked up without regard to case, marks of any kind dropped",
         "COUNT=1\nname_0=本社\nZIP_0=100-0001\nEname_0=山田\nacount_0=4\n"
         "Line_0-0=#  東京都  #\nLINE_0-1=xyz\nLine_0-2=#\nLine_0-3=\n",
         {Payer("本社", "100-0001", "山田", {"  東京都  ", "y", "", ""})}},
        {"missing keys read empty, a line count without lines gives empty lines",
         "count=2\nName_1=支店\nAcount_1=2\n",
         {Payer("", "", "", {}), Payer("支店", "", "", {"", ""})}},
        {"hexadecimal count", "count=0x1\nName_0=A\n", {Payer("A", "", "", {})}},
        {"negative count", "count=-3\nName_0=A\n", {}},
        {"count that is no number", "count=two\nName_0=A\n", {}},
        {"negative line count",
         "count=1\nName_0=A\nAcount_0=-1\nLine_0-0=#x#\n",
         {Payer("A", "", "", {})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString section = QString::fromUtf8(c.section);
        // The other section's name begins with the same letters and counts 5, so a lookup that
        // mixed the two up would show entries that are not expected.
        Fixture(QStringLiteral("[TourokuK]\ncount=5\n") +
                (section.isEmpty() ? QString() : QStringLiteral("[Touroku]\n") + section));
        const Book book(PayersBook(), Path());
        EXPECT_EQ(book.Entries(), c.entries);
        EXPECT_EQ(book.Count(), static_cast<int>(c.entries.size()));
    }
}

TEST_F(BookTest, CountsAboveTheLimitCountAsTheLimit) {
    // Both numbers fit an int but are far above the limit: the entry count and the line count of
    // entry 0 are each cut to 10000.
    Fixture(QStringLiteral("[TourokuK]\ncount=999999999\nKAcount_0=2000000000\n"));
    const Book book(SubscribersBook(), Path());
    EXPECT_EQ(book.Count(), kMaxBookCount);
    EXPECT_EQ(book.Entry(0).lines.size(), kMaxBookCount);
}

TEST_F(BookTest, FirstWriteCreatesTheFolderAndTheFileInKeyOrder) {
    // Neither folder of this path exists yet. Reading finds no file and gives an empty book; the
    // first Append has to create both folders.
    const QString path = dir_.filePath(QStringLiteral("config/zelvora/zelvora.ini"));
    Book payers(PayersBook(), path);
    EXPECT_EQ(payers.Count(), 0);
    payers.Append({Payer("本社", "100-0001", "山田 太郎", {"  東京都  ", "千代田区"})});
    // Opened after the payers were written, so its own write must add a second section and keep
    // the first.
    Book subscribers(SubscribersBook(), path);
    subscribers.Append({{QStringLiteral("取引先"),
                         {QStringLiteral("00120"), QStringLiteral("3"), QStringLiteral("45678")},
                         {QStringLiteral("株式会社"), QString(), QStringLiteral("経理部")}}});

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Fixes the exact layout: the count first, then for each entry the name, the values with the
    // line count at its place among them, and last the lines.
    EXPECT_EQ(shift_jis::Decode(file.readAll()),
              QStringLiteral("[Touroku]\r\ncount=1\r\nName_0=本社\r\nZip_0=100-0001\r\n"
                             "Acount_0=2\r\nEname_0=山田 太郎\r\nLine_0-0=#  東京都  #\r\n"
                             "Line_0-1=#千代田区#\r\n"
                             "[TourokuK]\r\ncount=1\r\nName_0=取引先\r\nKou1_0=00120\r\n"
                             "Kou2_0=3\r\nKou3_0=45678\r\nKAcount_0=3\r\nKLine_0-0=#株式会社#\r\n"
                             "KLine_0-1=##\r\nKLine_0-2=#経理部#\r\n"));
    EXPECT_EQ(Book(PayersBook(), path).Entries(), payers.Entries());
    EXPECT_EQ(Book(SubscribersBook(), path).Entry(0).lines.size(), 3);
}

TEST_F(BookTest, CommandsChangeOnlyTheirOwnSectionAndRenumber) {
    const QString others = QStringLiteral(
        "; hand-written note\n[System]\nProgram = TOVELD_F\n\n[TabSheet4]\n"
        "Ename=\"quoted\"\nLine_0-0=#not a book#\n");
    const QString abc = QStringLiteral(
        "[Touroku]\ncount=3\nName_0=A\nZip_0=1\nAcount_0=1\nEname_0=a\n"
        "Line_0-0=#a1#\nName_1=B\nZip_1=2\nAcount_1=2\nEname_1=b\nLine_1-0=#b1#\n"
        "Line_1-1=#b2#\nName_2=C\nZip_2=3\nAcount_2=1\nEname_2=c\nLine_2-0=#c1#\n");
    const struct {
        const char* name;
        std::function<void(Book&)> command;
        std::vector<BookEntry> entries;
        QStringList keptBeyondCounts;  // lines that stay in the file, no longer read
        // Keys no longer in the file: nothing of a deleted person stays on disk.
        QStringList removed;
    } cases[] = {
        {"delete a middle entry",
         [](Book& book) { book.Delete(1); },
         {Payer("A", "1", "a", {"a1"}), Payer("C", "3", "c", {"c1"})},
         {},
         {"Name_2=", "Zip_2=", "Acount_2=", "Ename_2=", "Line_2-0=", "Line_1-1=", "#b2#"}},
        {"delete the last entry",
         [](Book& book) { book.Delete(2); },
         {Payer("A", "1", "a", {"a1"}), Payer("B", "2", "b", {"b1", "b2"})},
         {},
         {"Name_2=", "Zip_2=", "Acount_2=", "Ename_2=", "Line_2-0=", "#c1#"}},
        {"overwrite with fewer lines keeps the name",
         [](Book& book) { book.Overwrite(1, Payer("ignored", "9", "z", {"z1"})); },
         {Payer("A", "1", "a", {"a1"}), Payer("B", "9", "z", {"z1"}), Payer("C", "3", "c", {"c1"})},
         {"Line_1-1=#b2#"},
         {}},
        {"append two",
         [](Book& book) {
             book.Append({Payer("D", "", "", {}), Payer("A", "", "", {})});
         },
         {Payer("A", "1", "a", {"a1"}), Payer("B", "2", "b", {"b1", "b2"}),
          Payer("C", "3", "c", {"c1"}), Payer("D", "", "", {}), Payer("A", "", "", {})},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture(others + abc + QStringLiteral("[TourokuK]\ncount=1\nName_0=K\n[Last]\nx=1\n"));
        const QString before = Text();
        Book book(PayersBook(), Path());
        c.command(book);

        EXPECT_EQ(book.Entries(), c.entries);
        EXPECT_EQ(Book(PayersBook(), Path()).Entries(), c.entries);
        const QString after = Text();
        // Everything before and after the section is byte for byte as it was.
        const qsizetype start = before.indexOf(QStringLiteral("[Touroku]"));
        const qsizetype end = before.indexOf(QStringLiteral("[TourokuK]"));
        EXPECT_TRUE(after.startsWith(before.left(start)));
        EXPECT_TRUE(after.endsWith(before.mid(end)));
        for (const QString& kept : c.keptBeyondCounts) {
            EXPECT_TRUE(after.contains(kept + QStringLiteral("\r\n"))) << kept.toStdString();
        }
        const QString section = after.mid(after.indexOf(QStringLiteral("[Touroku]")));
        for (const QString& gone : c.removed) {
            EXPECT_FALSE(section.left(section.indexOf(QStringLiteral("[TourokuK]"))).contains(gone))
                << gone.toStdString();
        }
        EXPECT_TRUE(after.contains(QStringLiteral("\r\ncount=%1\r\n").arg(c.entries.size())));
    }
}

TEST_F(BookTest, RefusesWhatCouldNotBeReadBackAndWritesNothing) {
    // One line more than the limit, 10001.
    const QStringList tooManyLines(kMaxBookCount + 1, QStringLiteral("x"));
    const struct {
        const char* name;
        // May exceed the limit: 10005 in the file reads as 10000, and the message gives that
        // number.
        int count;  // the count the file holds
        std::function<void(Book&)> command;
        // Part of the expected message. An overwrite is reported under the stored name "A", not
        // under the empty name passed in.
        QString message;
    } cases[] = {
        {"six entries where five fit", kMaxBookCount - 5,
         [](Book& book) { book.Append(std::vector<BookEntry>(6, Payer("N", "", "", {}))); },
         QStringLiteral("登録払込人は 10000 件までしか登録できないため、追加しません"
                        "（今 9995 件、あと 5 件まで追加できます）")},
        {"one entry into a full book", kMaxBookCount,
         [](Book& book) { book.Append({Payer("N", "", "", {})}); },
         QStringLiteral("あと 0 件まで追加できます")},
        // As an import before the limit was checked left it.
        {"one entry into a book counting past the limit", kMaxBookCount + 5,
         [](Book& book) { book.Append({Payer("N", "", "", {})}); },
         QStringLiteral("（今 10000 件、あと 0 件まで追加できます）")},
        {"an entry of too many lines", 1,
         [&](Book& book) { book.Append({Payer("N", "", "", tooManyLines)}); },
         QStringLiteral(
             "登録払込人「N」の住所は 10001 行あります。10000 行までしか登録できません")},
        {"an overwrite with too many lines", 1,
         [&](Book& book) { book.Overwrite(0, Payer("", "", "", tooManyLines)); },
         QStringLiteral("登録払込人「A」の住所は 10001 行あります")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only entry 0 has a name; the others exist through the count alone, which is enough to
        // fill the book.
        Fixture(
            QStringLiteral("[Touroku]\ncount=%1\nName_0=A\n[TourokuK]\ncount=1\n").arg(c.count));
        const QByteArray before = Bytes();
        Book book(PayersBook(), Path());
        const QStringList names = book.Names();
        try {
            c.command(book);
            // Reached only if the command did not throw. It records the failure and lets the
            // checks below run as well.
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(c.message)) << error.message().toStdString();
        }
        EXPECT_EQ(Bytes(), before);
        EXPECT_EQ(book.Names(), names);
    }

    // Up to the limit, all is taken.
    Fixture(QStringLiteral("[Touroku]\ncount=%1\n").arg(kMaxBookCount - 5));
    Book book(PayersBook(), Path());
    // 9995 + 5 = 10000, so the limit itself is still allowed.
    book.Append(std::vector<BookEntry>(5, Payer("N", "", "", {})));
    EXPECT_EQ(Book(PayersBook(), Path()).Count(), kMaxBookCount);
}

TEST_F(BookTest, DeletingTheOnlyEntryWritesCountZeroAndLeavesNothingOfIt) {
    Fixture(QStringLiteral("[TourokuK]\ncount=1\nName_0=K\nKou1_0=1\n"));
    Book book(SubscribersBook(), Path());
    book.Delete(0);
    EXPECT_EQ(book.Count(), 0);
    EXPECT_TRUE(Text().contains(QStringLiteral("count=0\r\n")));
    EXPECT_FALSE(Text().contains(QStringLiteral("Name_0")));
    EXPECT_FALSE(Text().contains(QStringLiteral("Kou1_0")));
    EXPECT_THROW(book.Delete(0), Error);
}

TEST_F(BookTest, AFailedWriteLeavesFileAndBookAsTheyWere) {
    // A folder that cannot be created, also for root: its parent is a plain file.
    QFile(Path(QStringLiteral("blocker"))).open(QIODevice::WriteOnly);
    const QString blocked = Path(QStringLiteral("blocker/zelvora.ini"));
    Book nowhere(PayersBook(), blocked);
    try {
        nowhere.Append({Payer("A", "", "", {})});
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().startsWith(QDir::toNativeSeparators(blocked) +
                                               QStringLiteral(" に書き込めません")))
            << error.message().toStdString();
    }
    EXPECT_EQ(nowhere.Count(), 0);

    Fixture(QStringLiteral("[Touroku]\ncount=2\nName_0=A\nName_1=B\n"));
    const QByteArray before = Bytes();
    Book book(PayersBook(), Path());
    ReadOnlyFolder readOnly(dir_.path());
    if (readOnly.Writable()) {
        GTEST_SKIP() << "the folder cannot be made read-only here";
    }
    const std::vector<std::function<void()>> commands = {
        [&] { book.Append({Payer("C", "", "", {})}); },
        [&] { book.Overwrite(0, Payer("", "9", "", {"x"})); },
        [&] { book.Delete(0); },
    };
    for (const auto& command : commands) {
        EXPECT_THROW(command(), Error);
        EXPECT_EQ(Bytes(), before);
        EXPECT_EQ(book.Names(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        EXPECT_EQ(book.Entry(0), Payer("A", "", "", {}));
    }
}

TEST_F(BookTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the constructor would otherwise stop at the first zero byte: 9 +
    // 2 + 7 characters and two zero bytes make 20.
    file.write(QByteArray("[Touroku]\r\ncount=1\0\0", 20));
    file.close();
    const QByteArray before = Bytes();
    // The constructor itself throws, so there is never a Book that could write its empty state
    // over the file.
    EXPECT_THROW(Book(PayersBook(), Path()), Error);
    EXPECT_EQ(Bytes(), before);
}

}  // namespace
}  // namespace zelvora
