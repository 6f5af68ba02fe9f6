/*
 * Checks the print positions against one hand-written table, kFields, which the loops walk through
 * member pointers. The first test compares the two sets of defaults and the descriptors from
 * PositionFields with that table. The others go from file text through IniFile into
 * PrintPositions, and some of them back again. LoadPositions reads the twelve keyed positions,
 * while ReadStatePositions handles all twenty and returns a message for each value it can't use.
 * Writing a state file takes WritePositions and then WriteExtraPositions, and the file on disk
 * changes only with Save.
 */
#include "slip/print_positions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>

#include "platform/ini_file.h"
#include "settings/settings_document.h"
#include "settings/settings_test_support.h"

namespace zelvora {
namespace {

using P = PrintPositions;

// One row of the expected values. The name and the key can differ in letter case, as SEkanyuLleft
// and SEkanyuLLeft do, so both are spelt out.
struct Field {
    const char* name;
    int PrintPositions::*member;
    int standard;
    const char* key;  // nullptr: not stored
    // Compared only where key is set. The 0 in rows with nullptr is never used, because FirstStart
    // gives those positions their standard value.
    int absent;       // value when the key is missing
};

// Every position, in the order the file stores the twelve keys.
const Field kFields[] = {
    {"SEzipleft", &P::postalCodeLeft, 350, "SEzipleft", 190},
    {"SEziptop", &P::postalCodeTop, 800, "SEziptop", 700},
    {"SEharaiLleft", &P::addressLeft, 330, "SEharaiLleft", 130},
    {"SEharaiLright", &P::addressRight, 1100, "SEharaiLright", 800},
    {"SEharaiLtop", &P::addressTop, 870, "SEharaiLtop", 730},
    {"SEharaiLbottom", &P::addressBottom, 990, "SEharaiLbottom", 860},
    {"SEkanyuLleft", &P::subscriberLeft, 878, "SEkanyuLLeft", 110},
    {"SEkanyuLright", &P::subscriberRight, 1366, "SEkanyuLRight", 740},
    {"SEkanyuLtop", &P::subscriberTop, 235, "SEkanyuLTop", 240},
    {"SEkanyuLbottom", &P::subscriberBottom, 345, "SEkanyuLBottom", 320},
    {"SEkouza1", &P::accountRow, 300, "SEkouza1", 170},
    {"SEtokushu", &P::specialHandlingRow, 300, "SEtokushu", 300},
    {"SEharainameLeft", &P::recipientLeft, 410, nullptr, 0},
    {"SEharainameRight", &P::recipientRight, 1150, nullptr, 0},
    {"SEharainameTop", &P::recipientTop, 1010, nullptr, 0},
    {"SEharainameBottom", &P::recipientBottom, 1110, nullptr, 0},
    {"SEkingakLeft", &P::messageLeft, 885, nullptr, 0},
    {"SEkingakRight", &P::messageRight, 1365, nullptr, 0},
    {"SEkingakTop", &P::messageTop, 415, nullptr, 0},
    {"SEkingakBottom", &P::messageBottom, 725, nullptr, 0},
};

TEST(PrintPositionsTest, FirstStartAndStandardValues) {
    const PrintPositions first = PrintPositions::FirstStart();
    const PrintPositions standard = PrintPositions::Standard();
    PrintPositions reset = first;
    // Resetting starts from the first-start values because eleven of the keyed positions differ
    // there from the standard ones, so a reset that did nothing would be noticed.
    reset.ResetToStandard();
    for (const Field& field : kFields) {
        SCOPED_TRACE(field.name);
        EXPECT_EQ(standard.*field.member, field.standard);
        // For example, accountRow starts at 170 against a standard 300, while recipientLeft has no
        // key and is 410 in both sets.
        EXPECT_EQ(first.*field.member, field.key ? field.absent : field.standard);
        EXPECT_EQ(reset.*field.member, field.standard);
    }
    // The window, the JSON and the file name each position alike.
    ASSERT_EQ(PositionFields().size(), std::size(kFields));
    for (const PositionField& position : PositionFields()) {
        // Looked up by member pointer, not by name, so a descriptor that pairs a name with the
        // wrong position fails below.
        const auto same = std::find_if(std::begin(kFields), std::end(kFields),
                                       [&](const Field& f) { return f.member == position.member; });
        // Must stop the test here, since the next lines dereference the iterator.
        ASSERT_NE(same, std::end(kFields)) << position.name;
        EXPECT_STREQ(position.name, same->name);
        // A position outside the twelve has its name as its key, which is also what
        // WriteExtraPositions stores it under.
        EXPECT_STREQ(position.key, same->key ? same->key : same->name);
    }
}

class LoadPositionsTest : public SettingsFileTest {};

TEST_F(LoadPositionsTest, ReadsTheTwelveStoredPositions) {
    // Keys in any letter case; blanks around a number allowed; missing keys give their absent-key
    // values; positions without a key keep what they hold.
    const QString path =
        WriteText(QStringLiteral("[tabsheet99]\n"
                                 "sekanyullEFT=900\n"
                                 "SEkouza1= 20000 \n"
                                 "SEziptop=-5\n"
                                 "SEharainameLeft=1\n"));
    // Starting from the standard values shows that a missing key overwrites what was there:
    // addressLeft goes from 330 to 130.
    PrintPositions positions = PrintPositions::Standard();
    // 999 is neither the standard 410 nor the 1 in the file, so it shows that SEharainameLeft was
    // not read at all.
    positions.recipientLeft = 999;
    EXPECT_EQ(LoadPositions(IniFile(path), positions), QStringList());

    PrintPositions expected = PrintPositions::FirstStart();
    expected.subscriberLeft = 900;
    expected.accountRow = 20000;
    // Negative and large numbers are taken as they stand, without clamping or a message.
    expected.postalCodeTop = -5;
    expected.recipientLeft = 999;
    EXPECT_EQ(positions, expected);

    PrintPositions fromMissing = PrintPositions::Standard();
    EXPECT_EQ(LoadPositions(IniFile(Path(QStringLiteral("missing.ini"))), fromMissing),
              QStringList());
    // For LoadPositions a missing file counts as one without keys. ReadStatePositions treats it
    // differently and gives the standard values.
    EXPECT_EQ(fromMissing, PrintPositions::FirstStart());
}

// A position that is no number prints at the standard place, never at 0, and the user is told
// which file and line hold it.
TEST_F(LoadPositionsTest, AValueThatIsNoNumberIsToldWithItsFileAndLine) {
    const QString path = WriteText(QStringLiteral("[Form]\n"
                                                  "Left=1\n"
                                                  "[TabSheet99]\n"
                                                  "SEkouza1=３００ｍｍ\n"
                                                  "SEkanyuLLeft=\n"
                                                  "SEtokushu=12x\n"
                                                  "SEharainameTop=abc\n"
                                                  "SEkingakLeft=900\n"),
                                   QStringLiteral("zelvora.ini"));
    // The messages show the path with the separators of the platform, so the expected text needs
    // the same conversion.
    const QString shown = QDir::toNativeSeparators(path);
    PrintPositions positions;
    const QStringList told = ReadStatePositions(IniFile(path), positions);
    EXPECT_EQ(told, QStringList(
                        {shown + QStringLiteral(" の 5 行目: 印刷位置 SEkanyuLLeft「」が数値では"
                                                "ありません（標準の位置で印刷します）"),
                         shown + QStringLiteral(" の 4 行目: 印刷位置 SEkouza1「３００ｍｍ」が数値"
                                                "ではありません（標準の位置で印刷します）"),
                         shown + QStringLiteral(" の 6 行目: 印刷位置 SEtokushu「12x」が数値では"
                                                "ありません（標準の位置で印刷します）"),
                         shown + QStringLiteral(" の 7 行目: 印刷位置 SEharainameTop「abc」が数値"
                                                "ではありません（標準の位置で印刷します）")}));
    // Missing keys still give the first-start values. Only the unusable ones fall back to the
    // standard place, so accountRow is 300 and not 170.
    PrintPositions expected = PrintPositions::FirstStart();
    expected.accountRow = 300;
    expected.subscriberLeft = 878;
    expected.specialHandlingRow = 300;
    expected.recipientTop = 1010;
    expected.messageLeft = 900;
    EXPECT_EQ(positions, expected);
}

TEST_F(LoadPositionsTest, ANewUserStartsWithTheStandardPositions) {
    PrintPositions positions;
    EXPECT_TRUE(
        ReadStatePositions(IniFile(Path(QStringLiteral("missing.ini"))), positions).isEmpty());
    EXPECT_EQ(positions, PrintPositions::Standard());
    // An existing file without the keys (older versions) keeps the absent-key values.
    const QString older = WriteText(QStringLiteral("[Form]\nLeft=1\n"));
    // positions still holds the standard values from the call above, so this also shows that they
    // are replaced.
    EXPECT_TRUE(ReadStatePositions(IniFile(older), positions).isEmpty());
    EXPECT_EQ(positions, PrintPositions::FirstStart());
}

TEST_F(LoadPositionsTest, WrittenInKeyOrderAndReadBack) {
    PrintPositions written = PrintPositions::Standard();
    int n = 0;
    for (const Field& field : kFields) {
        // Gives each position its own number, 1000 to 1019, so two swapped positions can't go
        // unnoticed.
        written.*field.member = 1000 + n++;
    }
    IniFile ini(Path(QStringLiteral("state.ini")));
    // Called in this order because the expected text lists the twelve keyed positions before the
    // other eight.
    WritePositions(ini, written);
    WriteExtraPositions(ini, written);

    QStringList expectedLines = {QStringLiteral("[TabSheet99]")};
    for (const Field& field : kFields) {
        expectedLines << QLatin1String(field.key ? field.key : field.name) + QLatin1Char('=') +
                             QString::number(written.*field.member);
    }
    EXPECT_EQ(ini.Text(), expectedLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    ini.Save();
    PrintPositions read;
    // LoadPositions would not do here, as it leaves the eight extra positions alone.
    EXPECT_TRUE(ReadStatePositions(IniFile(ini.path()), read).isEmpty());
    EXPECT_EQ(read, written);
}

// What was read and is written back unchanged leaves the file as it was, byte for byte, however
// its numbers are spelt; a changed or unusable one is written as a plain number.
TEST_F(LoadPositionsTest, WritingBackWhatWasReadChangesNoByte) {
    // Never saved. It only supplies a complete text in which some numbers are then respelt.
    IniFile written(Path(QStringLiteral("zelvora.ini")));
    WritePositions(written, PrintPositions::Standard());
    WriteExtraPositions(written, PrintPositions::Standard());
    QString text = written.Text();
    // The leading zero doesn't make it octal: 0310 is read as 310.
    text.replace(QStringLiteral("SEkouza1=300"), QStringLiteral("sekouza1=0310"));
    text.replace(QStringLiteral("SEzipleft=350"), QStringLiteral("SEzipleft= +360 "));
    text.replace(QStringLiteral("SEtokushu=300"), QStringLiteral("SEtokushu=\"290\""));
    text.replace(QStringLiteral("SEkingakTop=415"), QStringLiteral("SEkingakTop=500"));
    // The text already has CR LF line ends, which WriteText would turn into CR CR LF.
    const QString path = WriteBytes(*shift_jis::Encode(text), QStringLiteral("zelvora.ini"));

    PrintPositions positions;
    EXPECT_TRUE(ReadStatePositions(IniFile(path), positions).isEmpty());
    EXPECT_EQ(positions.accountRow, 310);
    EXPECT_EQ(positions.postalCodeLeft, 360);
    EXPECT_EQ(positions.specialHandlingRow, 290);
    EXPECT_EQ(positions.messageTop, 500);
    IniFile same(path);
    WritePositions(same, positions);
    WriteExtraPositions(same, positions);
    same.Save();
    EXPECT_EQ(shift_jis::Decode(Bytes(path)), text);

    // A changed number replaces the whole line, so sekouza1=0310 becomes SEkouza1=320 with the key
    // in its usual spelling.
    positions.accountRow = 320;
    IniFile changed(path);
    WritePositions(changed, positions);
    EXPECT_TRUE(changed.Text().contains(QStringLiteral("\r\nSEkouza1=320\r\n")));

    // Goes to doc.tvd, apart from the zelvora.ini used above.
    const QString unusable = WriteText(QStringLiteral("[TabSheet99]\nSEharaiLleft=abc\n"));
    EXPECT_EQ(ReadStatePositions(IniFile(unusable), positions).size(), 1);
    IniFile fixed(unusable);
    WritePositions(fixed, positions);
    EXPECT_EQ(fixed.ReadString(QStringLiteral("TabSheet99"), QStringLiteral("SEharaiLleft"), {}),
              QStringLiteral("330"));  // the standard place it printed at
}

TEST_F(LoadPositionsTest, DocumentsCarryPositionsButLoadingOneLeavesThemAlone) {
    PrintPositions inForce = PrintPositions::Standard();
    // 555 is neither the standard 878 nor the absent-key 110, so falling back to either would
    // show.
    inForce.subscriberLeft = 555;
    const QString document = Path(QStringLiteral("other.tvd"));
    SaveSettings(document, SettingsState(), inForce);

    // Another machine's document with other positions.
    IniFile other(document);
    other.WriteString(QStringLiteral("TabSheet99"), QStringLiteral("SEkanyuLLeft"),
                      QStringLiteral("10"));
    other.Save();

    const PrintPositions before = inForce;
    SettingsState state;
    EXPECT_EQ(LoadSettings(document, state, QSize(1920, 1080)), QString());
    EXPECT_EQ(inForce, before);

    // The document's positions are reached only by asking for them with LoadPositions, which turns
    // 555 into 10.
    PrintPositions stored = inForce;
    LoadPositions(IniFile(document), stored);
    EXPECT_EQ(stored.subscriberLeft, 10);
}

}  // namespace
}  // namespace zelvora
