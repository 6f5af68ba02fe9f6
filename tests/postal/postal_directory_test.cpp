// Postal codes as people write them, and the towns the data that comes with the program gives.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/error.h"
#include "postal/postal_code.h"
#include "postal/postal_directory.h"

namespace zelvora {
namespace {

// Seven digits, ASCII or full-width, may have one hyphen-like character after the third digit, a 〒
// in front and spaces around the whole. A space between the digits, a second hyphen, a hyphen
// elsewhere or a 〒 at the end makes the text no postal code.
TEST(PostalCodeTest, WrittenFormsGiveTheSevenDigits) {
    const struct {
        const char* written;
        const char* digits;  // nullptr: not a postal code
    } cases[] = {
        {"1000001", "1000001"},
        {"100-0001", "1000001"},
        {"〒100-0001", "1000001"},
        {"〒 １００－０００１ ", "1000001"},
        {"１０００００１", "1000001"},
        {"100ー0001", "1000001"},
        {"100ｰ0001", "1000001"},
        {"100−0001", "1000001"},
        {"　1000001　", "1000001"},
        {"", nullptr},
        {"〒", nullptr},
        {"100001", nullptr},
        {"10000011", nullptr},
        {"100-00011", nullptr},
        {"10-00001", nullptr},
        {"100--0001", nullptr},
        {"1000-001", nullptr},
        {"-1000001", nullptr},
        {"100 0001", nullptr},
        {"100000a", nullptr},
        {"1000001〒", nullptr},
        {"٣٠٠٠٠٠١", nullptr},  // digits of another script
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const std::optional<QString> digits = NormalizePostalCode(QString::fromUtf8(c.written));
        if (c.digits == nullptr) {
            // The message is built only when the check fails, which is when digits holds a value,
            // so an empty optional is not dereferenced.
            EXPECT_FALSE(digits.has_value()) << digits->toStdString();
        } else {
            // An empty optional is unequal to every string, so a refused code fails here without a
            // check of its own.
            EXPECT_EQ(digits, QString::fromLatin1(c.digits));
        }
    }
    EXPECT_EQ(DisplayPostalCode(QStringLiteral("1000001")), QStringLiteral("100-0001"));
}

// These expectations rest on the installed data, so an update of that data can change them. Both
// an unknown and a malformed code give an empty list rather than an error.
TEST(PostalDirectoryTest, InstalledDataGivesEveryTownOfACode) {
    const struct {
        const char* name;
        const char* written;
        std::vector<const char*> addresses;  // prefecture | city | town
    } cases[] = {
        {"one town", "1000001", {"東京都|千代田区|千代田"}},
        {"written with a hyphen and full-width digits",
         "〒１００－０００１",
         {"東京都|千代田区|千代田"}},
        {"the rest of a city", "0600000", {"北海道|札幌市中央区|"}},
        {"two towns", "2600822", {"千葉県|千葉市中央区|蘇我", "千葉県|千葉市中央区|蘇我町"}},
        {"two cities", "1900100", {"東京都|あきる野市|", "東京都|西多摩郡日の出町|"}},
        {"a floor of a high-rise building", "1006001", {"東京都|千代田区|霞が関霞が関ビル"}},
        {"a town of the first five digits and one of its own",
         "0741271",
         {"北海道|深川市|音江町", "北海道|深川市|広里町"}},
        {"unknown", "9999999", {}},
        {"malformed", "100-001", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PostalAddress> expected;
        for (const char* address : c.addresses) {
            // split() keeps empty parts, so "北海道|札幌市中央区|" still gives three and parts[2] is the
            // empty town.
            const QStringList parts = QString::fromUtf8(address).split(QLatin1Char('|'));
            // Matches carry the seven digits, not the form that was asked for: "〒１００－０００１" is
            // expected back as 1000001. This stays inside the loop because the malformed case has
            // no addresses, and there the optional would be empty.
            const QString code = *NormalizePostalCode(QString::fromUtf8(c.written));
            expected.push_back({code, parts[0], parts[1], parts[2]});
        }
        EXPECT_EQ(PostalDirectory::Installed().Lookup(QString::fromUtf8(c.written)), expected);
    }
    // at(0) throws when there is no match, so the test fails cleanly instead of reading past the
    // end.
    const PostalAddress one = PostalDirectory::Installed().Lookup(QStringLiteral("1000001")).at(0);
    EXPECT_EQ(one.Address(), QStringLiteral("東京都千代田区千代田"));
}

// Constructing a directory on a missing file raises nothing, and neither does looking up "abc",
// which is no postal code. The first well-formed code needs the file and throws an Error with its
// path.
TEST(PostalDirectoryTest, FileIsReadOnTheFirstLookupOfACodeAndItsProblemNamed) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("postal.dat"));
    const PostalDirectory directory(missing);
    EXPECT_TRUE(directory.Lookup(QStringLiteral("abc")).empty());
    // The second attempt must throw as well: a failed read must not be remembered as a directory
    // without towns.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            directory.Lookup(QStringLiteral("1000001"));
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(missing)))
                << error.message().toStdString();
        }
    }
}

// A data file as the converter writes it: lines joined with line breaks, compressed.
QByteArray DataFile(const QByteArray& lines) {
    // qCompress puts the unpacked length in four bytes, highest first, ahead of the zlib data. The
    // oversized case below changes the first of those bytes.
    return qCompress(lines, 9);
}

TEST(PostalDataTest, DamagedFilesAreRefusedNamingFileAndLine) {
    const QByteArray head = "zelvora-postal\t1\nC\t13101\t東京都\t千代田区\n";
    QByteArray huge = DataFile(head);
    huge[0] = '\x7f';  // claims two gigabytes unpacked
    const struct {
        const char* name;
        QByteArray bytes;
        // A piece of the expected message: "形式" when the file as a whole is refused, "3 行目" when a
        // single line is.
        const char* problem;
    } cases[] = {
        {"empty", QByteArray(), "形式"},
        {"not compressed", head, "形式"},
        {"too large unpacked", huge, "形式"},
        {"another format", DataFile("zelvora-postal\t2\n"), "形式"},
        {"three fields", DataFile(head + "Z\t1000001\t13101\n"), "3 行目"},
        {"unknown kind", DataFile(head + "X\t1000001\t13101\t千代田\n"), "3 行目"},
        {"unknown city", DataFile(head + "Z\t1000001\t13102\t千代田\n"), "3 行目"},
        {"six digits", DataFile(head + "Z\t100001\t13101\t千代田\n"), "3 行目"},
        {"letters in the code", DataFile(head + "Z\t100000a\t13101\t千代田\n"), "3 行目"},
        {"city twice", DataFile(head + "C\t13101\t東京都\t千代田区\n"), "3 行目"},
        {"city without a name", DataFile(head + "C\t13102\t東京都\t\n"), "3 行目"},
        {"cut off", DataFile(head + "Z\t1000001\t13101\t千"), "3 行目"},
    };
    // In the cut-off case the last line has four fields and a known city; what gives it away is
    // the missing line break at its end. A data file therefore has to end with one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            PostalData::Parse(c.bytes, QStringLiteral("/data/postal.dat"));
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(
                QDir::toNativeSeparators(QStringLiteral("/data/postal.dat"))));
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.problem)))
                << error.message().toStdString();
        }
    }
}

// The two lines of 1000004 stand on either side of the line of 1000001. Find must bring them
// together and keep 大手町 before 丸の内, as in the file, even if the codes are sorted for searching.
TEST(PostalDataTest, CodesNeedNotBeSortedAndKeepTheirTownsInOrder) {
    const PostalData data =
        PostalData::Parse(DataFile("zelvora-postal\t1\nC\t13101\t東京都\t千代田区\n"
                                   "Z\t1000004\t13101\t大手町\nZ\t1000001\t13101\t千代田\n"
                                   "Z\t1000004\t13101\t丸の内\n"),
                          QStringLiteral("data"));
    // Only the towns are compared here, so this test says nothing about the prefecture and city of
    // a match.
    std::vector<QString> towns;
    for (const PostalAddress& address : data.Find(QStringLiteral("1000004"))) {
        towns.push_back(address.town);
    }
    EXPECT_EQ(towns, (std::vector<QString>{QStringLiteral("大手町"), QStringLiteral("丸の内")}));
    EXPECT_EQ(data.Find(QStringLiteral("1000001")).size(), 1u);
    EXPECT_TRUE(data.Find(QStringLiteral("1000002")).empty());
}

}  // namespace
}  // namespace zelvora
