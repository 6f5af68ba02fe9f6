// The print history's keys in the start-up state file: a typo never switches the guard off, and
// what the user never set stays unset.
#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "settings/history_settings.h"

namespace zelvora {
namespace {

TEST(HistorySettingsTest, ReadsTheKeysAndLeavesAValueItCannotUseUnset) {
    const struct {
        const char* text;
        HistorySettings expected;
    } cases[] = {
        {"", {true, std::nullopt, QString()}},
        {"[History]\nRecord=0\nGuardDays=30\nLocation= /srv/h.sqlite3 \n",
         {false, 30, QStringLiteral("/srv/h.sqlite3")}},
        {"[History]\nGuardDays=0\n", {true, 0, QString()}},  // the guard turned off on purpose
        {"[History]\nGuardDays=90日\n", {true, std::nullopt, QString()}},
        {"[History]\nGuardDays=-5\n", {true, std::nullopt, QString()}},
        {"[History]\nGuardDays=99999999\n", {true, 36500, QString()}},
        {"[History]\nBooksWithHistory=1\n", {true, std::nullopt, QString(), true}},
        {"[History]\nBooksWithHistory=はい\n", {true, std::nullopt, QString(), false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            ReadHistorySettings(IniFile(QStringLiteral("zelvora.ini"), QString::fromUtf8(c.text))),
            c.expected);
    }
}

TEST(HistorySettingsTest, WritesWhatIsSetAndReadsItBack) {
    IniFile ini(QStringLiteral("zelvora.ini"), QString());
    WriteHistorySettings(ini, {true, std::nullopt, QString()});
    EXPECT_FALSE(ini.HasKey(QStringLiteral("History"), QStringLiteral("GuardDays")));
    EXPECT_FALSE(ini.HasKey(QStringLiteral("History"), QStringLiteral("Location")));
    EXPECT_FALSE(ini.HasKey(QStringLiteral("History"), QStringLiteral("BooksWithHistory")));
    const HistorySettings set{false, 7, QStringLiteral("postgresql://z@server/history"), true};
    WriteHistorySettings(ini, set);
    EXPECT_EQ(ReadHistorySettings(ini), set);
    // Turned off again, the books go back to the state file.
    WriteHistorySettings(ini, {false, 7, set.location, false});
    EXPECT_FALSE(ReadHistorySettings(ini).booksWithHistory);
}

}  // namespace
}  // namespace zelvora
