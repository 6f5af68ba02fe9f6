/*
 * Checks how settings text is read, changed and saved by IniFile, mostly as a round trip: known
 * bytes go to disk, an IniFile loads them, keys change in memory, and Save() puts the result back.
 * Results are then read through a second IniFile, so that the answer comes from the disk, or as
 * raw bytes where encoding and line ends matter. Faults take two roads: one found while loading is
 * kept in loadError(), while a save that cannot be done throws Error and must leave the old bytes
 * alone. The tables run many cases through one test body, often over the same file name, so a
 * later case replaces the file of the one before.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>

#include "platform/error.h"
#include "platform/shift_jis.h"
#include "support/read_only_folder.h"

namespace zelvora {
namespace {

// GoogleTest builds a new fixture for each test, so no test sees a file that another one wrote.
class IniFileTest : public testing::Test {
  protected:
    // Opening with WriteOnly empties a file that is already there, which lets loops reuse one
    // name. The QFile closes when the function returns, so the bytes are on hand before the caller
    // opens the path. A name may hold a subfolder, but that folder must exist already.
    QString Write(const QByteArray& bytes, const QString& name = QStringLiteral("a.ini")) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The result of Encode() is dereferenced unchecked, so the text must fit code page 932; for
    // other text, pass bytes to Write(). The name is always a.ini, so a second call in one test
    // replaces the first file.
    QString WriteText(const QString& text) { return Write(*shift_jis::Encode(text)); }
    // Goes round IniFile on purpose: byte-order marks, encoding and line ends would not show in
    // decoded text.
    QByteArray Bytes(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir dir_;
};

// One file is read both as a string and as an integer. The two defaults differ from what the files
// hold, so "DEF" or -7 in a row means that the default came back, not a stored value.
struct ReadCase {
    const char* name;
    QString file;
    QString section, key;
    QString expectedString;  // with default "DEF"
    int expectedInteger;     // with default -7
};

// Rules that the rows fix together: the first matching section is the one searched, so a key in a
// second [s] is not found; quotes come off before a number is read, so '5' gives 5; and a number
// must fit an int whole. 0x80000000 is 2147483648, one more than INT_MAX, so it gives the default,
// while -2147483648 is still in range.
TEST_F(IniFileTest, ReadsValuesAsThePrivateProfileConventionDoes) {
    const ReadCase cases[] = {
        {"plain", "[S]\r\nk=abc\r\n", "S", "k", "abc", -7},
        {"names ignore case", "[TabSheet1]\r\nEkouza1=12\r\n", "tabsheet1", "EKOUZA1", "12", 12},
        {"blanks trimmed", "[S]\r\n  k  =  v w  \r\n", "S", "k", "v w", -7},
        {"double quotes", "[S]\r\nk=\" x \"\r\n", "S", "k", " x ", -7},
        {"single quotes", "[S]\r\nk='5'\r\n", "S", "k", "5", 5},
        {"unbalanced quote kept", "[S]\r\nk=\"x\r\n", "S", "k", "\"x", -7},
        {"present but empty", "[S]\r\nk=\r\n", "S", "k", "", -7},
        {"absent key", "[S]\r\nother=1\r\n", "S", "k", "DEF", -7},
        {"absent section", "[T]\r\nk=1\r\n", "S", "k", "DEF", -7},
        {"key in later section only", "[S]\r\n[T]\r\nk=1\r\n", "S", "k", "DEF", -7},
        {"hexadecimal", "[S]\r\nk=0x1F\r\n", "S", "k", "0x1F", 31},
        {"signed hexadecimal", "[S]\r\nk=-0x10\r\n", "S", "k", "-0x10", -16},
        {"sign after 0x", "[S]\r\nk=0x-5\r\n", "S", "k", "0x-5", -7},
        {"most negative 64-bit", "[S]\r\nk=-0x-8000000000000000\r\n", "S", "k",
         "-0x-8000000000000000", -7},
        {"hexadecimal too large", "[S]\r\nk=0x80000000\r\n", "S", "k", "0x80000000", -7},
        {"most negative int", "[S]\r\nk=-2147483648\r\n", "S", "k", "-2147483648", INT_MIN},
        {"plus sign", "[S]\r\nk=+12\r\n", "S", "k", "+12", 12},
        {"bare sign", "[S]\r\nk=-\r\n", "S", "k", "-", -7},
        {"bare 0x", "[S]\r\nk=0x\r\n", "S", "k", "0x", -7},
        {"full-width digits", "[S]\r\nk=１２\r\n", "S", "k", "１２", -7},
        {"negative", "[S]\r\nk=-30\r\n", "S", "k", "-30", -30},
        {"not an integer", "[S]\r\nk=12abc\r\n", "S", "k", "12abc", -7},
        {"out of range", "[S]\r\nk=99999999999\r\n", "S", "k", "99999999999", -7},
        {"LF line ends", "[S]\nk=v\n", "S", "k", "v", -7},
        {"value holds equals sign", "[S]\r\nk=a=b\r\n", "S", "k", "a=b", -7},
        {"first of two keys", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1", 1},
        {"first of two sections", "[S]\r\nj=1\r\n[s]\r\nk=2\r\n", "S", "k", "DEF", -7},
        {"keys before any section", "k=1\r\n[S]\r\n", "S", "k", "DEF", -7},
        {"half-width katakana", "[S]\r\nk=ﾅｶﾔﾏ\r\n", "S", "k", "ﾅｶﾔﾏ", -7},
        {"Shift-JIS value", "[TabSheet4]\r\nEname=山田　太郎\r\n", "TabSheet4", "Ename",
         "山田　太郎", -7},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini(WriteText(c.file));
        EXPECT_EQ(ini.ReadString(c.section, c.key, QStringLiteral("DEF")), c.expectedString);
        EXPECT_EQ(ini.ReadInteger(c.section, c.key, -7), c.expectedInteger);
    }
}

// A value that cannot be used is told by the line that holds it, counted as the file has them.
TEST_F(IniFileTest, TellsTheLineThatHoldsAKey) {
    const struct {
        const char* name;
        QString file;
        int expected;  // line of "k" in section "S", from 1; 0 when absent
    } cases[] = {
        {"first key", "[S]\r\nk=1\r\n", 2},
        {"after comments and other sections", "; c\r\n\r\n[T]\r\na=1\r\n[S]\r\nj=1\r\nk=2\r\n", 7},
        {"names ignore case", "[s]\r\nK=1\r\n", 2},
        {"LF and CR line ends", "[T]\ra=1\n[S]\r\n\rk=1\n", 5},
        {"first of two keys", "[S]\r\nk=1\r\nk=2\r\n", 2},
        {"first of two sections", "[S]\r\nj=1\r\n[S]\r\nk=2\r\n", 0},
        {"keys before any section", "k=1\r\n[S]\r\n", 0},
        {"absent", "[S]\r\nj=1\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IniFile(WriteText(c.file)).LineOf(QStringLiteral("S"), QStringLiteral("k")),
                  c.expected);
    }
}

// A number written back as it was read leaves its line as it stands, however it is spelt.
TEST_F(IniFileTest, WriteNumberKeepsAStoredTextThatReadsAsTheValue) {
    const struct {
        const char* stored;  // nullptr: no key
        const char* expected;
    } cases[] = {
        {"k=300", "k=300"},         {"K=0300", "K=0300"}, {"k= +300 ", "k= +300 "},
        {"k=\"300\"", "k=\"300\""}, {"k=0x12C", "k=300"}, {"k=301", "k=300"},
        {"k=abc", "k=300"},         {"k=", "k=300"},      {nullptr, "k=300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        // This constructor takes the text itself, so no file is needed. The last line has no line
        // end here; the check below expects one after k, whether the line was kept, replaced or
        // appended after j=1.
        IniFile ini(QStringLiteral("a.ini"),
                    QStringLiteral("[S]\r\n") + QLatin1String(c.stored ? c.stored : "j=1"));
        ini.WriteNumber(QStringLiteral("S"), QStringLiteral("k"), 300);
        EXPECT_TRUE(ini.Text().contains(QStringLiteral("\r\n") + QLatin1String(c.expected) +
                                        QStringLiteral("\r\n")))
            << ini.Text().toStdString();
    }
}

// Where a value is usable, the default passed is the opposite of the expected answer, so a default
// returned by mistake would show. "yes" is no integer, so d is asked with both defaults and must
// give back each.
TEST_F(IniFileTest, BooleansAreNonZeroIntegers) {
    const IniFile ini(WriteText("[S]\r\na=1\r\nb=0\r\nc=2\r\nd=yes\r\n"));
    EXPECT_TRUE(ini.ReadBool("S", "a", false));
    EXPECT_FALSE(ini.ReadBool("S", "b", true));
    EXPECT_TRUE(ini.ReadBool("S", "c", false));
    EXPECT_TRUE(ini.ReadBool("S", "d", true));
    EXPECT_FALSE(ini.ReadBool("S", "d", false));
    EXPECT_TRUE(ini.ReadBool("S", "missing", true));
}

TEST_F(IniFileTest, WritesInPlaceAppendsAndNeverRemoves) {
    const QString path =
        WriteText("; comment\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n[Touroku]\r\nCount=1\r\n");
    IniFile ini(path);
    ini.WriteString("a", "X", "10");   // replaced where it stands
    ini.WriteString("A", "new", "n");  // appended to its section, before the blank line
    ini.WriteString("C", "k", "v");    // new section at the end
    ini.Save();
    // A replaced line takes the caller's spelling of the key, so x=1 becomes X=10, while the
    // header found by "a" stays [A]. Comment, blank line and the order of the other lines are
    // unchanged.
    EXPECT_EQ(shift_jis::Decode(Bytes(path)),
              "; comment\r\n[A]\r\nX=10\r\ny=2\r\nnew=n\r\n\r\n[B]\r\nz=3\r\n[Touroku]\r\n"
              "Count=1\r\n[C]\r\nk=v\r\n");
}

TEST_F(IniFileTest, ValuesCannotAddLinesToTheFile) {
    const QString path = dir_.filePath("new.ini");
    IniFile ini(path);
    // CR and LF each turn into one blank, which is why two blanks follow "evil" below. Were they
    // kept, the value would start a real [Touroku] section with a Count of its own.
    ini.WriteString("S", "name", "evil\r\n[Touroku]\nCount=99");
    ini.Save();
    const IniFile reread(path);
    EXPECT_EQ(reread.ReadString("S", "name", {}), "evil  [Touroku] Count=99");
    EXPECT_FALSE(reread.HasKey("Touroku", "Count"));
}

// The reading rule takes off blanks and one pair of quotes: a value it would change is written
// so that the rule gives it back whole; any other value is written as it is.
TEST_F(IniFileTest, ValuesInQuotesOrBlanksReadBackWhole) {
    const struct {
        QString value;
        QString stored;  // the line as written
    } cases[] = {
        {"'山田'", "k=\"'山田'\""},
        {"\"山田\"", "k=\"\"山田\"\""},
        {"''", "k=\"''\""},
        {" 山田 ", "k=\" 山田 \""},
        {"\"", "k=\""},
        {"'山田\"", "k='山田\""},
        {"山田 \"太郎\"", "k=山田 \"太郎\""},
        {"", "k="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const QString path = dir_.filePath("quoted.ini");
        // Each case starts without a file, so the line checked below was made by this write alone.
        QFile::remove(path);
        IniFile ini(path);
        ini.WriteString("S", "k", c.value);
        ini.Save();
        // The default is not empty, so the case with the empty value can tell a stored empty value
        // from a lost key.
        EXPECT_EQ(IniFile(path).ReadString("S", "k", QStringLiteral("absent")), c.value);
        EXPECT_TRUE(IniFile(path).Text().contains(c.stored + "\r\n"))
            << IniFile(path).Text().toStdString();
    }
}

TEST_F(IniFileTest, ValuesHoldingNulOrStructureCharactersChangeNoOtherKey) {
    const QString path = WriteText("[A]\r\nbefore=1\r\n[B]\r\nafter=2\r\n");
    const QString huge = QString(1024 * 1024, QLatin1Char('x'));
    // QStringLiteral takes its length from the literal, so the NULs inside these values survive; a
    // conversion from a plain char pointer would stop at the first one.
    const QString values[] = {
        QStringLiteral("a\0b"),          QStringLiteral("[B]"),  QStringLiteral("after=9"),
        QStringLiteral("]\n[C]\r\nk=v"), QStringLiteral("=\0="), huge,
    };
    for (const QString& value : values) {
        SCOPED_TRACE(value.left(20).toStdString());
        // The file is not reset between values: each round loads what the last one saved and
        // replaces v, so damage done by an earlier value would also show later.
        IniFile ini(path);
        ini.WriteString("A", "v", value);
        ini.Save();
        const IniFile reread(path);
        // Stops the test here because a file that fails to load reads as empty, and the checks
        // after it would then only repeat that one fault.
        ASSERT_TRUE(reread.loadError().isEmpty()) << reread.loadError().toStdString();
        // Repeats the cleaning expected of a write: CR and LF become blanks and NUL is dropped.
        // "]\n[C]\r\nk=v" thus reads back as "] [C]  k=v", and "a\0b" as "ab".
        QString expected = value;
        expected.replace(QLatin1Char('\r'), QLatin1Char(' '));
        expected.replace(QLatin1Char('\n'), QLatin1Char(' '));
        expected.remove(QChar(0));
        EXPECT_EQ(reread.ReadString("A", "v", {}), expected);
        EXPECT_EQ(reread.ReadInteger("A", "before", 0), 1);
        EXPECT_EQ(reread.ReadInteger("B", "after", 0), 2);
        EXPECT_FALSE(reread.HasKey("C", "k"));
        // The 2 stands for the headers [A] and [B]; a value may add brackets of its own but no
        // further header.
        EXPECT_EQ(reread.Text().count(QLatin1Char('[')),
                  2 + value.count(QLatin1Char('[')));  // only inside the value
    }
}

TEST_F(IniFileTest, ShiftJisThatLooksLikeUtf8StaysShiftJis) {
    // "ﾅｶ" is C5 B6 in Shift-JIS, which is also valid UTF-8 ("Ŷ").
    const QString path = WriteText("[S]\r\nk=ﾅｶ\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "k", {}), "ﾅｶ");
    ini.WriteString("S", "j", "1");
    ini.Save();
    EXPECT_EQ(IniFile(path).ReadString("S", "k", {}), "ﾅｶ");
    // Comparing bytes shows that the save stayed in code page 932 and added no byte-order mark;
    // the decoded value alone could not tell.
    EXPECT_EQ(Bytes(path), *shift_jis::Encode("[S]\r\nk=ﾅｶ\r\nj=1\r\n"));
}

// Covers the guess made for a file without a byte-order mark: UTF-8 kanji are recognised, but C5
// B6, valid in both encodings, must be taken as code page 932. After the save the value is
// compared, not the bytes, so this test leaves open which encoding the save picks.
TEST_F(IniFileTest, ReadsUtf8WithOrWithoutMarkAndKeepsItThroughASave) {
    const QString name = QStringLiteral("山田　太郎");
    const QString text = QStringLiteral("[TabSheet4]\r\nEname=") + name + QStringLiteral("\r\n");
    const struct {
        const char* name;
        QByteArray bytes;
        QString value;
    } cases[] = {
        // As an editor on Linux saves it.
        {"UTF-8 without byte-order mark, kanji", text.toUtf8(), name},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + text.toUtf8(), name},
        {"code page 932 kanji", *shift_jis::Encode(text), name},
        {"code page 932 ﾅｶ, valid 2-byte UTF-8 as well", "[TabSheet4]\r\nEname=\xC5\xB6\r\n",
         QStringLiteral("ﾅｶ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(c.bytes);
        IniFile ini(path);
        EXPECT_EQ(ini.ReadString("TabSheet4", "Ename", {}), c.value);
        // A write elsewhere leaves the value as it was read.
        ini.WriteString("Form", "Left", "10");
        ini.Save();
        EXPECT_EQ(IniFile(path).ReadString("TabSheet4", "Ename", {}), c.value);
    }
}

TEST_F(IniFileTest, AFileReadWithUndecodableBytesIsNeverWrittenBack) {
    const struct {
        const char* name;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"code page 932, lead byte without its trail byte",
         *shift_jis::Encode("[A]\r\nk=山\r\n[B]\r\n") + "bad=\x81\r\nlater=\x81\r\n", 4},
        {"UTF-8 with byte-order mark, broken sequence, LF line ends",
         "\xEF\xBB\xBF" + QStringLiteral("[A]\nk=山\n\nbad=").toUtf8() + "\xE5\xB1\n", 4},
        {"on the first line", "\x81\r\n[A]\r\nk=1\r\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(c.bytes);
        IniFile ini(path);
        ini.WriteString("A", "k", "new");  // not even a write over the damaged line helps
        try {
            ini.Save();
            // ADD_FAILURE() lets the test go on, so the file's bytes are still compared after a
            // save that wrongly succeeded; FAIL() would return at once.
            ADD_FAILURE() << "Save() should throw";
        } catch (const Error& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("%1 の %2 行目に読み取れない文字があるため、書き込みません"
                                     "（書き込むとその文字は失われます）")
                          .arg(QDir::toNativeSeparators(path))
                          .arg(c.line));
        }
        EXPECT_EQ(Bytes(path), c.bytes);
    }
}

TEST_F(IniFileTest, AReplacementCharacterThatWasWrittenIsKept) {
    // Text imported from a damaged file can hold U+FFFD: it is saved and read back like any
    // character, and never stops a later save.
    const QString path = dir_.filePath("fffd.ini");
    IniFile ini(path);
    ini.WriteString("S", "k", QStringLiteral("山\uFFFD"));
    ini.Save();
    // Loading afresh matters: U+FFFD now comes out of the file's own valid bytes, and must not be
    // mistaken for the mark that decoding leaves in place of broken ones, which would block the
    // save below.
    IniFile reread(path);
    EXPECT_EQ(reread.ReadString("S", "k", {}), QStringLiteral("山\uFFFD"));
    reread.WriteString("S", "j", "1");
    EXPECT_NO_THROW(reread.Save());
}

TEST_F(IniFileTest, SaveRefusesAFileLargerThanItCouldReadBack) {
    // "[S]\r\nk=" and "\r\n" around the value: a file of exactly the limit.
    const qsizetype fits = IniFile::kMaxBytes - 9;
    const QString path = Write("[S]\r\nk=" + QByteArray(fits, 'x') + "\r\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.loadError().isEmpty()) << ini.loadError().toStdString();
    ini.WriteString("S", "k", QString(fits, QLatin1Char('y')));
    ini.Save();
    const QByteArray saved = Bytes(path);
    EXPECT_EQ(saved.size(), IniFile::kMaxBytes);

    // One character more gives 16 * 1024 * 1024 + 1 = 16777217 bytes, the size named in the
    // message. The file from the save before must then still be there unchanged.
    ini.WriteString("S", "k", QString(fits + 1, QLatin1Char('z')));
    try {
        ini.Save();
        ADD_FAILURE() << "Save() should throw";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().startsWith(
            QDir::toNativeSeparators(path) + QStringLiteral(" は書き込むと 16777217 バイトになり")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("16 MiB")))
            << error.message().toStdString();
    }
    EXPECT_EQ(Bytes(path), saved);
}

TEST_F(IniFileTest, ControlCharactersSurviveARoundTrip) {
    const QString path = dir_.filePath("ctl.ini");
    // The control characters stand beside a one-byte character (ｱ) and a two-byte one (亜) of code
    // page 932, and at the end of the value, where trimming could take them. 0x1A, an end-of-file
    // mark in old DOS text, must not cut the value short.
    const QString value = QStringLiteral("a\x7f\x1a\x01ｱ亜\x7f");
    IniFile ini(path);
    ini.WriteString("S", "k", value);
    ini.Save();
    EXPECT_FALSE(Bytes(path).startsWith("\xEF\xBB\xBF"));  // still code page 932
    EXPECT_EQ(IniFile(path).ReadString("S", "k", {}), value);
}

TEST_F(IniFileTest, FallsBackToUtf8OnlyForCharactersCodePage932CannotHold) {
    const QString path = dir_.filePath("enc.ini");
    IniFile ini(path);
    ini.WriteString("S", "k", "山田");
    ini.Save();
    EXPECT_EQ(Bytes(path), *shift_jis::Encode("[S]\r\nk=山田\r\n"));

    // 髙 has a code in code page 932, so it is the emoji that forces UTF-8. The same object saved
    // as code page 932 just before, so the encoding is settled at each save from the text it then
    // holds.
    ini.WriteString("S", "k", "髙橋🍣");
    ini.Save();
    EXPECT_TRUE(Bytes(path).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(IniFile(path).ReadString("S", "k", {}), "髙橋🍣");
}

TEST_F(IniFileTest, FailedSaveThrowsTheWriteErrorNamingTheFile) {
    // A "folder" that is a plain file cannot take the file, whoever runs the test.
    Write("not a folder", "blocker");
    const QString path = dir_.filePath("blocker/state.ini");
    IniFile ini(path);
    ini.WriteString("S", "k", "new");
    try {
        ini.Save();
        FAIL() << "Save() should throw";
    } catch (const Error& error) {
        // The folder is the user's choice, not ours to create: named as the reason.
        EXPECT_EQ(error.message(), QDir::toNativeSeparators(path) + " に書き込めません: " +
                                       QDir::toNativeSeparators(dir_.filePath("blocker")) +
                                       " はフォルダではありません");
    }
}

TEST_F(IniFileTest, FailedSaveInReadOnlyFolderKeepsTheOldContent) {
    QDir(dir_.path()).mkdir("ro");
    const QString path = Write("[S]\r\nk=old\r\n", "ro/state.ini");
    const QString folder = dir_.filePath("ro");
    // The old file is written first, since Write() has to open it in this folder. The object stays
    // in scope until the test ends, past Save() and both checks.
    const ReadOnlyFolder locked(folder);
    // Permission bits do not bind every user, root on Linux for one; the save would then succeed
    // and the test would prove nothing.
    if (locked.Writable()) {
        GTEST_SKIP() << "this system lets the test write into a read-only folder";
    }
    IniFile ini(path);
    ini.WriteString("S", "k", "new");
    EXPECT_THROW(ini.Save(), Error);
    EXPECT_EQ(Bytes(path), QByteArray("[S]\r\nk=old\r\n"));
    // The exact list also rules out a temporary file left beside the old one by the failed save.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"state.ini"});
}

TEST_F(IniFileTest, UnusableFilesReadAsEmptyWithAnError) {
    // A settings file that does not exist yet is no fault: it reads as empty and loadError() stays
    // empty.
    const IniFile missing(dir_.filePath("none.ini"));
    EXPECT_TRUE(missing.loadError().isEmpty());

    // The length is given because the text holds NULs: 5 bytes for the header line, 5 for k=1 and
    // 2 NULs make 12. Though k=1 stands before the NULs, the default 5 must come back, so no part
    // of such a file is used.
    const IniFile binary(Write(QByteArray("[S]\r\nk=1\r\n\0\0\0", 12)));
    EXPECT_FALSE(binary.loadError().isEmpty());
    EXPECT_EQ(binary.ReadInteger("S", "k", 5), 5);
}

}  // namespace
}  // namespace zelvora
