/*
 * Checks the print positions from their defaults through the settings file and back. One table of
 * fields drives most tests: it pairs each member with its standard text and, for the stored ones,
 * the file key and the text used when that key is missing. Two sets of defaults must be kept
 * apart: the standard positions, and those that result from reading a file without the keys.
 */
#include "slip/print_positions.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "settings/settings_document.h"
#include "settings/settings_test_support.h"

namespace zelvora {
namespace {

// The member pointer lets one loop read and write the fields in turn. The key is spelled apart
// from the member because the two can differ in letter case, as in SEkanyuLleft and SEkanyuLLeft.
// Where key is null, absent is null too and must not be read.
struct Field {
    const char* name;
    QString PrintPositions::*member;
    const char* standard;
    const char* key;     // nullptr: not stored
    const char* absent;  // value when the key is missing
};

// Every field of the print position settings, in the order the file stores the twelve keys.
const Field kFields[] = {
    {"SEzipleft", &PrintPositions::SEzipleft, "350", "SEzipleft", "190"},
    {"SEziptop", &PrintPositions::SEziptop, "800", "SEziptop", "700"},
    {"SEharaiLleft", &PrintPositions::SEharaiLleft, "330", "SEharaiLleft", "130"},
    {"SEharaiLright", &PrintPositions::SEharaiLright, "1100", "SEharaiLright", "800"},
    {"SEharaiLtop", &PrintPositions::SEharaiLtop, "870", "SEharaiLtop", "730"},
    {"SEharaiLbottom", &PrintPositions::SEharaiLbottom, "990", "SEharaiLbottom", "860"},
    {"SEkanyuLleft", &PrintPositions::SEkanyuLleft, "878", "SEkanyuLLeft", "110"},
    {"SEkanyuLright", &PrintPositions::SEkanyuLright, "1366", "SEkanyuLRight", "740"},
    {"SEkanyuLtop", &PrintPositions::SEkanyuLtop, "235", "SEkanyuLTop", "240"},
    {"SEkanyuLbottom", &PrintPositions::SEkanyuLbottom, "345", "SEkanyuLBottom", "320"},
    {"SEkouza1", &PrintPositions::SEkouza1, "300", "SEkouza1", "170"},
    {"SEtokushu", &PrintPositions::SEtokushu, "300", "SEtokushu", "300"},
    {"SEharainameLeft", &PrintPositions::SEharainameLeft, "410", nullptr, nullptr},
    {"SEharainameRight", &PrintPositions::SEharainameRight, "1150", nullptr, nullptr},
    {"SEharainameTop", &PrintPositions::SEharainameTop, "1010", nullptr, nullptr},
    {"SEharainameBottom", &PrintPositions::SEharainameBottom, "1110", nullptr, nullptr},
    {"SEkingakLeft", &PrintPositions::SEkingakLeft, "885", nullptr, nullptr},
    {"SEkingakRight", &PrintPositions::SEkingakRight, "1365", nullptr, nullptr},
    {"SEkingakTop", &PrintPositions::SEkingakTop, "415", nullptr, nullptr},
    {"SEkingakBottom", &PrintPositions::SEkingakBottom, "725", nullptr, nullptr},
};

TEST(PrintPositionsTest, FirstStartAndStandardValues) {
    const PrintPositions first = PrintPositions::FirstStart();
    const PrintPositions standard = PrintPositions::Standard();
    // Starts from the other set of defaults, so the reset has something to change: SEzipleft must
    // go from 190 to 350.
    PrintPositions reset = first;
    reset.ResetToStandard();
    for (const Field& field : kFields) {
        SCOPED_TRACE(field.name);
        EXPECT_EQ(standard.*field.member, QLatin1String(field.standard));
        // A field without a key has no absent-key value, so both sets of defaults hold the same
        // text for it.
        EXPECT_EQ(first.*field.member, QLatin1String(field.key ? field.absent : field.standard));
        EXPECT_EQ(reset.*field.member, QLatin1String(field.standard));
    }
}

// The renderer reads every field leniently: a text that is no number prints at the standard
// position, never at 0.
TEST(PrintPositionsTest, NumberFallsBackToTheStandardValue) {
    for (const Field& field : kFields) {
        SCOPED_TRACE(field.name);
        PrintPositions positions;
        // "12x" must fall back as a whole; its leading 12 does not count as a number.
        for (const char* text : {"", "abc", "12x"}) {
            positions.*field.member = QString::fromLatin1(text);
            EXPECT_EQ(positions.Number(field.member), QByteArray(field.standard).toInt()) << text;
        }
        // Blanks around the number and a minus sign are accepted, so this one does not fall back.
        positions.*field.member = QStringLiteral(" -42 ");
        EXPECT_EQ(positions.Number(field.member), -42);
    }
}

class LoadPositionsTest : public SettingsFileTest {};

// The section name is matched in any letter case too: [tabsheet99] stands for the [TabSheet99]
// that WritePositions writes.
TEST_F(LoadPositionsTest, ReadsTheTwelveStoredFieldsAsTheyStand) {
    // Keys in any letter case; texts taken unchecked, even when not numbers; missing keys give
    // their absent-key values; fields without a key keep what the window holds.
    const QString path =
        WriteText(QStringLiteral("[tabsheet99]\n"
                                 "sekanyullEFT=900\n"
                                 "SEKANYULRIGHT=abc\n"
                                 "SEkouza1= 20000 \n"
                                 "SEtokushu=\n"
                                 "SEharainameLeft=1\n"));
    // Begins with the standard values so that a missing key shows as a change: SEzipleft must turn
    // from 350 into 190.
    PrintPositions positions = PrintPositions::Standard();
    // The file also has a line SEharainameLeft=1, but that name is no stored key, so 999 must
    // survive.
    positions.SEharainameLeft = QStringLiteral("999");
    LoadPositions(path, positions);

    PrintPositions expected = PrintPositions::FirstStart();
    expected.SEkanyuLleft = QStringLiteral("900");
    expected.SEkanyuLright = QStringLiteral("abc");
    // The blanks around the value in the file are dropped, and 20000 is taken without a range
    // check.
    expected.SEkouza1 = QStringLiteral("20000");
    // A key that is present but empty gives an empty text, not the absent-key value 300.
    expected.SEtokushu = QString();
    expected.SEharainameLeft = QStringLiteral("999");
    EXPECT_EQ(positions, expected);

    // LoadPositions treats a missing file like one without keys; choosing the standard positions
    // for a new user is left to StartupPositions.
    PrintPositions fromMissing = PrintPositions::Standard();
    LoadPositions(Path(QStringLiteral("missing.ini")), fromMissing);
    EXPECT_EQ(fromMissing, PrintPositions::FirstStart());
}

TEST_F(LoadPositionsTest, ANewUserStartsWithTheStandardPositions) {
    EXPECT_EQ(StartupPositions(Path(QStringLiteral("missing.ini"))), PrintPositions::Standard());
    // An existing file without the keys (older versions) keeps the absent-key values.
    const QString older = WriteText(QStringLiteral("[Form]\nLeft=1\n"));
    EXPECT_EQ(StartupPositions(older), PrintPositions::FirstStart());
}

TEST_F(LoadPositionsTest, WrittenInKeyOrderAndReadBack) {
    PrintPositions written = PrintPositions::Standard();
    int n = 0;
    for (const Field& field : kFields) {
        // Each field gets a number of its own, from 1000 to 1019, so two keys mixed up in writing
        // or reading would show.
        written.*field.member = QString::number(1000 + n++);
    }
    IniFile ini(Path(QStringLiteral("state.ini")));
    WritePositions(ini, written);

    QStringList expectedLines = {QStringLiteral("[TabSheet99]")};
    for (const Field& field : kFields) {
        if (field.key) {
            expectedLines << QLatin1String(field.key) + QLatin1Char('=') + written.*field.member;
        }
    }
    // Compares the whole text, so the order of the keys, their letter case, the CR LF line ends
    // and the absence of unstored fields are all pinned.
    EXPECT_EQ(ini.Text(), expectedLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // LoadPositions reads from the path, so the text held in memory must reach the disk first.
    ini.Save();
    // Fields without a key keep these starting values: SEharainameLeft was written as 1012 but
    // must still read 410.
    PrintPositions read = PrintPositions::Standard();
    LoadPositions(ini.path(), read);
    for (const Field& field : kFields) {
        SCOPED_TRACE(field.name);
        EXPECT_EQ(read.*field.member,
                  field.key ? written.*field.member : QLatin1String(field.standard));
    }
}

TEST_F(LoadPositionsTest, DocumentsCarryPositionsButLoadingOneLeavesThemAlone) {
    PrintPositions inForce = PrintPositions::Standard();
    inForce.SEkanyuLleft = QStringLiteral("555");
    const QString document = Path(QStringLiteral("other.tvd"));
    SaveSettings(document, SettingsState(), inForce);

    // Another machine's document with other positions.
    IniFile other(document);
    // Replaces the 555 just saved, so the document and the positions in force now differ in this
    // field.
    other.WriteString(QStringLiteral("TabSheet99"), QStringLiteral("SEkanyuLLeft"),
                      QStringLiteral("10"));
    other.Save();

    const PrintPositions before = inForce;
    SettingsState state;
    // LoadSettings is given no positions; taking them from a document needs a separate call to
    // LoadPositions.
    EXPECT_EQ(LoadSettings(document, state, QSize(1920, 1080)), QString());
    EXPECT_EQ(inForce, before);

    // Starts at 555, so reading 10 afterwards proves that the value came from the document.
    PrintPositions stored = inForce;
    LoadPositions(document, stored);
    EXPECT_EQ(stored.SEkanyuLleft, QStringLiteral("10"));
}

}  // namespace
}  // namespace zelvora
