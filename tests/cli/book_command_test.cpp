// "zelvora-cli book" run as a separate program, as scripts run it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "platform/shift_jis.h"
#include "registered/book.h"
#include "support/file_kinds.h"
#include "support/run_cli.h"

namespace zelvora {
namespace {

using Result = CliResult;

// Each test gets its own folder and runs the real program against a state file inside it. A test
// prepares that file with State or Write, acts through Run, then checks either the books as the
// program lists them (List) or the raw bytes (Read). The byte comparison shows that a refused
// command left the file untouched.
class BookCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Only the path is set here. Until a test calls State or Write there is no state file, and
        // the quoted-values import starts from exactly that.
        state_ = dir_.filePath(QStringLiteral("zelvora.ini"));
    }

    // Adds the subcommand but not --state, so each caller names the state file itself. That lets
    // one test aim at another file and lets the command-line test leave the option out.
    Result Run(QStringList arguments) const {
        arguments.prepend(QStringLiteral("book"));
        return RunCli(arguments);
    }
    // Reads whatever file state_ names at the moment of the call. Output that is not a JSON array
    // comes back as an empty array, so for an expected empty book it is the exit code check that
    // tells success from failure.
    QJsonArray List(const QString& which) const {
        const Result result = Run({which, QStringLiteral("--state"), state_});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        return QJsonDocument::fromJson(result.out.toUtf8()).array();
    }
    // A failed ASSERT leaves only this helper, not the calling test. The file is closed on return,
    // so the bytes are on disk before the next program starts, and without text mode line ends are
    // written as given.
    void Write(const QString& path, const QByteArray& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives the same empty array as an empty file.
    QByteArray Read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The state file in code page 932 (lines given with "\n").
    void State(QString text) const {
        // The text must hold bare "\n" only: a "\r\n" already in it would turn into "\r\r\n".
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        Write(state_, *shift_jis::Encode(text));
    }

    QTemporaryDir dir_;
    // Not fixed for the whole test: the export test points it at the imported file so that List
    // reads that one.
    QString state_;
};

// Three payers and one subscriber. Acount_N gives the number of address lines: A has 2, C has 1,
// and B has no such key and so no lines. The # marks enclose each line, which keeps the two
// leading blanks of A's second line.
const QString kBooks = QStringLiteral(
    "[Form]\nLeft=10\n[Touroku]\ncount=3\nName_0=A\nZip_0=1\nAcount_0=2\nEname_0=a\n"
    "Line_0-0=#東京都#\nLine_0-1=#  千代田区#\nName_1=B\nZip_1=2\nEname_1=b\nName_2=C\n"
    "Zip_2=3\nEname_2=c\nAcount_2=1\nLine_2-0=#c1#\n"
    "[TourokuK]\ncount=1\nName_0=K\nKou1_0=00120\nKou2_0=3\nKou3_0=45678\nKAcount_0=1\n"
    "KLine_0-0=#株式会社#\n");

// Builds a payer as the list prints it. An empty list of lines becomes an empty array, not a
// missing key.
QJsonObject Payer(const char* name, const char* zip, const char* ename, QStringList lines) {
    return {{"Name", QString::fromUtf8(name)},
            {"Ezip", QString::fromUtf8(zip)},
            {"Ename", QString::fromUtf8(ename)},
            {"Maddres", QJsonArray::fromStringList(lines)}};
}

TEST_F(BookCommandTest, ListsEachBookAsAnArrayInIndexOrder) {
    State(kBooks);
    EXPECT_EQ(List(QStringLiteral("payers")),
              (QJsonArray{Payer("A", "1", "a", {"東京都", "  千代田区"}), Payer("B", "2", "b", {}),
                          Payer("C", "3", "c", {"c1"})}));
    EXPECT_EQ(List(QStringLiteral("subscribers")),
              (QJsonArray{QJsonObject{{"Name", "K"},
                                      {"Ekouza1", "00120"},
                                      {"Ekouza2", "3"},
                                      {"Ekouza3", "45678"},
                                      {"Ekanyu", QJsonArray{QStringLiteral("株式会社")}}}}));
    // No state file yet: empty books.
    QFile::remove(state_);
    // List also expects exit code 0, so a missing state file must count as an empty book and not
    // as an error.
    EXPECT_EQ(List(QStringLiteral("payers")), QJsonArray());
}

TEST_F(BookCommandTest, DeletesOneEntryOrNothing) {
    State(kBooks);
    const QByteArray before = Read(state_);
    // With three entries the valid indexes are 0 to 2, so 3 is the first one outside and 99 lies
    // well past it.
    for (const char* outside : {"3", "99"}) {
        const Result result = Run({QStringLiteral("payers"), QStringLiteral("--state"), state_,
                                   QStringLiteral("--delete"), QString::fromLatin1(outside)});
        // A well-formed index with no entry exits 1; malformed command lines exit 2.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(QDir::toNativeSeparators(state_)))
            << result.err.toStdString();
        EXPECT_EQ(Read(state_), before);
    }
    const Result result = Run({QStringLiteral("payers"), QStringLiteral("--state"), state_,
                               QStringLiteral("--delete"), QStringLiteral("0")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The entries behind the deleted one move up: B from 1 to 0, C from 2 to 1. C's address line
    // must move along with it, and B must not pick up one of A's.
    EXPECT_EQ(List(QStringLiteral("payers")),
              (QJsonArray{Payer("B", "2", "b", {}), Payer("C", "3", "c", {"c1"})}));
    EXPECT_EQ(List(QStringLiteral("subscribers")).size(), 1);
}

TEST_F(BookCommandTest, ExportThenImportGivesTheSameBook) {
    State(kBooks);
    const QString csv = dir_.filePath(QStringLiteral("payers.csv"));
    Result result = Run({QStringLiteral("payers"), QStringLiteral("--state"), state_,
                         QStringLiteral("--export"), csv});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QByteArray bytes = Read(csv);
    // The export starts with a byte-order mark and ends its lines with CRLF. A's two address lines
    // share one quoted field, so the expected text stops at the line break inside that field.
    EXPECT_TRUE(bytes.startsWith(
        QStringLiteral("\uFEFF登録名,郵便番号,名前,住所\r\nA,1,a,\"東京都\r\n").toUtf8()))
        << bytes.toStdString();

    // Into a fresh file whose folder does not exist yet.
    const QString fresh = dir_.filePath(QStringLiteral("new/zelvora.ini"));
    result = Run({QStringLiteral("payers"), QStringLiteral("--state"), fresh,
                  QStringLiteral("--import"), csv});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Must be read before state_ is switched, or the new file would be compared with itself.
    const QJsonArray original = List(QStringLiteral("payers"));
    state_ = fresh;
    EXPECT_EQ(List(QStringLiteral("payers")), original);
}

// Values wholly in quotes, or with blanks around them, are read back as they were imported.
TEST_F(BookCommandTest, ImportedValuesInQuotesReadBackWhole) {
    const QString csv = dir_.filePath(QStringLiteral("quoted.csv"));
    // By CSV's rules """1""" is the value "1" with its quotes, the blanks around the unquoted 山田
    // belong to the value, and "'一'" loses only the outer double quotes.
    Write(csv,
          QStringLiteral("登録名,郵便番号,名前,住所\r\n'山田',\"\"\"1\"\"\", 山田 ,\"'一'\"\r\n")
              .toUtf8());
    const Result result = Run({QStringLiteral("payers"), QStringLiteral("--state"), state_,
                               QStringLiteral("--import"), csv});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(List(QStringLiteral("payers")),
              (QJsonArray{Payer("'山田'", "\"1\"", " 山田 ", {"'一'"})}));
}

TEST_F(BookCommandTest, ImportChecksEveryRowBeforeWritingAnything) {
    State(kBooks);
    const QByteArray before = Read(state_);
    const QString csv = dir_.filePath(QStringLiteral("in.csv"));
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"last row short, code page 932",
         *shift_jis::Encode(QStringLiteral("登録名,口座番号1,口座番号2,口座番号3,加入者名\r\n"
                                           "X,1,2,3,x\r\nY,1,2,3\r\n")),
         " の 3 行目: "},
        {"control names with one missing", "Name,Ekouza1,Ekouza2,Ekanyu\r\n", " の 1 行目: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(csv, c.bytes);
        const Result result = Run({QStringLiteral("subscribers"), QStringLiteral("--state"), state_,
                                   QStringLiteral("--import"), csv});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(
            result.err.contains(QDir::toNativeSeparators(csv) + QString::fromUtf8(c.message)))
            << result.err.toStdString();
        EXPECT_EQ(Read(state_), before);
    }

    // The columns come in reverse order, so they must be matched by heading and not by position.
    // The line break inside the quoted field separates two lines of Ekanyu.
    Write(
        csv,
        QStringLiteral("Ekanyu,Ekouza3,Ekouza2,Ekouza1,Name\r\n\"一\n二\",9,8,7,新\r\n").toUtf8());
    const Result result = Run({QStringLiteral("subscribers"), QStringLiteral("--state"), state_,
                               QStringLiteral("--import"), csv});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonArray subscribers = List(QStringLiteral("subscribers"));
    ASSERT_EQ(subscribers.size(), 2);
    EXPECT_EQ(subscribers[1].toObject(),
              (QJsonObject{{"Name", "新"},
                           {"Ekouza1", "7"},
                           {"Ekouza2", "8"},
                           {"Ekouza3", "9"},
                           {"Ekanyu", QJsonArray{QStringLiteral("一"), QStringLiteral("二")}}}));
}

TEST_F(BookCommandTest, ImportKeepsAUtf8StateFileWithoutMark) {
    // As an editor on Linux saves it: UTF-8 without byte-order mark.
    const QString others = QStringLiteral(
        "[Form]\r\nLeft=10\r\n[TabSheet4]\r\nEname=山田　太郎\r\nMaddres=1\r\n"
        "Line0=#東京都千代田区#\r\n\r\n");
    const QString payers = QStringLiteral(
        "[Touroku]\r\ncount=1\r\nName_0=本社\r\nZip_0=100-0001\r\nAcount_0=1\r\n"
        "Ename_0=佐藤\r\nLine_0-0=#大阪府#\r\n");
    const QString subscribers = QStringLiteral("[TourokuK]\r\ncount=1\r\nName_0=加入者\r\n");
    // Uses Write, because State would encode to code page 932 and double the carriage returns.
    Write(state_, (others + payers + subscribers).toUtf8());
    const QString csv = dir_.filePath(QStringLiteral("in.csv"));
    Write(csv,
          QStringLiteral("登録名,郵便番号,名前,住所\r\n支店,530-0001,鈴木,京都府\r\n").toUtf8());

    const Result result = Run({QStringLiteral("payers"), QStringLiteral("--state"), state_,
                               QStringLiteral("--import"), csv});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString after = shift_jis::Decode(Read(state_));
    // Everything up to the count key must stay as it was, including the blank line between
    // sections. The comparison stops there because the import raises count from 1 to 2.
    EXPECT_TRUE(after.startsWith(others + payers.left(payers.indexOf(QStringLiteral("count")))))
        << after.toStdString();
    EXPECT_TRUE(after.endsWith(subscribers)) << after.toStdString();
    EXPECT_EQ(List(QStringLiteral("payers")),
              (QJsonArray{Payer("本社", "100-0001", "佐藤", {"大阪府"}),
                          Payer("支店", "530-0001", "鈴木", {"京都府"})}));
}

TEST_F(BookCommandTest, ImportRefusesWhatCouldNotBeReadBack) {
    // Short rows, so that a million of them stay below the size of file an import reads.
    const auto rows = [](int count) {
        // Row 7 reads "P7,1,a,b"; a million such rows come to about 15 MB.
        QByteArray text = "Name,Ezip,Ename,Maddres\r\n";
        for (int i = 0; i < count; ++i) {
            text += "P" + QByteArray::number(i) + ",1,a,b\r\n";
        }
        return text;
    };
    // A lead byte of code page 932 without its trail byte, on the line after the books.
    QString books = kBooks;
    // The byte 0x81 is followed by a carriage return, which cannot be a trail byte, so the pair
    // has no decoding. The copy is needed because replace changes the string in place.
    const QByteArray damaged = *shift_jis::Encode(books.replace("\n", "\r\n")) + "x=\x81\r\n";
    // Every line of kBooks ends in "\n", so the line added after them has the number of line
    // breaks plus one.
    const int damagedLine = static_cast<int>(kBooks.count(QLatin1Char('\n'))) + 1;
    const struct {
        const char* name;
        QByteArray state;
        QByteArray csv;
        QString message;
    } cases[] = {
        {"five entries past the limit",
         {},
         rows(kMaxBookCount + 2),
         QStringLiteral("登録払込人は 10000 件までしか登録できないため、追加しません"
                        "（今 3 件、あと 9997 件まで追加できます）")},
        {"a million entries",
         {},
         rows(1000000),
         QStringLiteral("登録払込人は 10000 件までしか登録できないため")},
        {"a state file holding undecodable bytes", damaged, rows(1),
         QStringLiteral("%1 の %2 行目に読み取れない文字があるため、書き込みません")
             .arg(QDir::toNativeSeparators(state_))
             .arg(damagedLine)},
    };
    const QString csv = dir_.filePath(QStringLiteral("in.csv"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty state in a case stands for the usual three payers. Added to them, kMaxBookCount
        // + 2 rows make five too many, and the message counts 10000 - 3 = 9997 places left.
        if (c.state.isEmpty()) {
            State(kBooks);
        } else {
            Write(state_, c.state);
        }
        const QByteArray before = Read(state_);
        Write(csv, c.csv);
        const Result result = Run({QStringLiteral("payers"), QStringLiteral("--state"), state_,
                                   QStringLiteral("--import"), csv});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(c.message)) << result.err.toStdString();
        EXPECT_EQ(Read(state_), before);
    }
}

TEST_F(BookCommandTest, WrongCommandLinesExitTwo) {
    // No case gives --state: each must be refused for its arguments alone, with the offending word
    // or the rule it breaks in the message.
    const struct {
        const char* name;
        QStringList arguments;
        const char* message;
    } cases[] = {
        {"no book", {}, "payers または subscribers"},
        {"unknown book", {"friends"}, "friends"},
        {"two actions", {"payers", "--delete", "0", "--export", "x.csv"}, "一つだけ"},
        // Qt would keep the last one alone: entry 3 deleted, entry 0 kept, unsaid.
        {"one action twice", {"payers", "--delete", "0", "--delete", "3"}, "--delete は一度だけ"},
        {"copy and another action", {"payers", "--to-office", "--import", "x.csv"}, "一つだけ"},
        {"index not a number", {"payers", "--delete", "first"}, "first"},
        {"negative index", {"payers", "--delete", "-1"}, "-1"},
        {"unknown option", {"payers", "--dpi", "3"}, "dpi"},
        {"extra argument", {"payers", "more"}, "more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("使い方")));
    }
    // Help that was asked for goes to standard output with exit code 0, while the usage after a
    // mistake goes to standard error.
    const Result help = Run({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--import")));
}

// A FIFO would hold every reader until something wrote to it: as the state file and as the file
// to import it is refused at once, and nothing is written.
TEST_F(BookCommandTest, AFifoIsRefusedAtOnce) {
    if (!kSystemHasFifos) {
        GTEST_SKIP() << "Windows has no FIFOs";
    }
    const QString fifo = dir_.filePath(QStringLiteral("fifo"));
    ASSERT_TRUE(MakeFifo(fifo));
    State(kBooks);
    const QByteArray before = Read(state_);
    // The FIFO is tried as the state file to list, as the state file to import into, and as the
    // file to import. In the second case state_ merely serves as a regular file to import from.
    for (const QStringList& arguments :
         {QStringList{"payers", "--state", fifo},
          QStringList{"payers", "--state", fifo, "--import", state_},
          QStringList{"payers", "--state", state_, "--import", fifo}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Result result = Run(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(fifo + QStringLiteral(" は通常のファイルではありません")))
            << result.err.toStdString();
        // Reads the regular state file and not the FIFO, which would block the test itself.
        EXPECT_EQ(Read(state_), before);
    }
}

}  // namespace
}  // namespace zelvora
