#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>

#include "history/history_location.h"
#include "platform/error.h"

namespace zelvora {
namespace {

HistoryLocation Postgres(const char* user, const char* host, int port, const char* database,
                         const char* sslMode = "") {
    HistoryLocation location;
    location.sslMode = QString::fromUtf8(sslMode);
    location.kind = HistoryLocation::Kind::Postgres;
    location.user = QString::fromUtf8(user);
    location.host = QString::fromUtf8(host);
    location.port = port;
    location.database = QString::fromUtf8(database);
    return location;
}

TEST(HistoryLocationTest, ReadsTheUrlForms) {
    const struct {
        const char* url;
        HistoryLocation expected;
    } cases[] = {
        {"postgresql://office@db.example:5433/zelvora",
         Postgres("office", "db.example", 5433, "zelvora")},
        {"postgresql://office@db.example/zelvora",
         Postgres("office", "db.example", 5432, "zelvora")},
        {"postgres://office@db.example/zelvora", Postgres("office", "db.example", 5432, "zelvora")},
        {"postgresql://office@/zelvora?host=/run/postgresql&port=5499",
         Postgres("office", "/run/postgresql", 5499, "zelvora")},
        {"postgresql://office@/zelvora?host=%2Fvar%2Frun",
         Postgres("office", "/var/run", 5432, "zelvora")},
        {"postgresql:///zelvora", Postgres("", "", 5432, "zelvora")},
        {"  postgresql://%E4%BA%8B%E5%8B%99@[::1]:6000/zel%20vora  ",
         Postgres("事務", "::1", 6000, "zel vora")},
        {"postgresql://office@db.example/zelvora?sslmode=verify-full",
         Postgres("office", "db.example", 5432, "zelvora", "verify-full")},
        {"postgresql://office@/zelvora?host=/run&sslmode=require",
         Postgres("office", "/run", 5432, "zelvora", "require")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ParseHistoryUrl(QString::fromUtf8(c.url)), c.expected);
    }
}

TEST(HistoryLocationTest, RefusesWhatItCannotUseAndNeverRepeatsAPassword) {
    const struct {
        const char* url;
        const char* inMessage;
    } cases[] = {
        {"postgresql://office:s3cret@db.example/zelvora", "パスワード"},
        {"postgresql://office:@db.example/zelvora", "パスワード"},
        {"postgresql://office:s3cret@db.example:port/zelvora", "URL の形"},
        {"mysql://office@db.example/zelvora", "postgresql://"},
        {"/home/user/history.sqlite3", "postgresql://"},
        {"postgresql:zelvora", "postgresql://"},
        {"postgresql:::::::?host=/r", "postgresql://"},
        {"postgresql://office@db.example/", "データベース名"},
        {"postgresql://office@db.example/a/b", "データベース名"},
        {"postgresql://office@db.example:0/zelvora", "ポート番号"},
        {"postgresql://office@/zelvora?host=/run&port=70000", "ポート番号"},
        {"postgresql://office@/zelvora?port=x", "ポート番号"},
        {"postgresql://office@db.example:5433/zelvora?port=5434", "port="},
        {"postgresql://office@db.example/zelvora?host=/run", "host="},
        {"postgresql://office@/zelvora?password=s3cret", "password="},
        {"postgresql://office@/zelvora?sslmode=sometimes", "sslmode="},
        {"postgresql://office@/zelvora?sslmode=require&sslmode=disable", "sslmode="},
        {"postgresql://office@/zelvora?sslrootcert=/tmp/x", "sslrootcert="},
        {"postgresql://office@db.example/zelvora#x", "#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        try {
            ParseHistoryUrl(QString::fromUtf8(c.url));
            ADD_FAILURE() << "accepted";
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.inMessage)))
                << error.message().toStdString();
            EXPECT_FALSE(error.message().contains(QStringLiteral("s3cret")))
                << error.message().toStdString();
        }
    }
}

TEST(HistoryLocationTest, DescribesItselfWithoutAPassword) {
    EXPECT_EQ(Postgres("office", "db.example", 5433, "zelvora").Describe(),
              QStringLiteral("postgresql://office@db.example:5433/zelvora"));
    EXPECT_EQ(Postgres("office", "/run/pg", 5499, "zelvora").Describe(),
              QStringLiteral("postgresql://office@/zelvora?host=/run/pg&port=5499"));
    // Without a user the socket form keeps its "//", and reads back as itself.
    const QString noUser = Postgres("", "/run/pg", 5499, "zelvora").Describe();
    EXPECT_EQ(noUser, QStringLiteral("postgresql:///zelvora?host=/run/pg&port=5499"));
    EXPECT_EQ(ParseHistoryUrl(noUser).host, QStringLiteral("/run/pg"));
    // An encrypted connection is part of where the history is.
    const QString encrypted =
        Postgres("office", "db.example", 5432, "zelvora", "verify-full").Describe();
    EXPECT_EQ(encrypted,
              QStringLiteral("postgresql://office@db.example:5432/zelvora?sslmode=verify-full"));
    EXPECT_EQ(ParseHistoryUrl(encrypted).sslMode, QStringLiteral("verify-full"));
}

// The setting "印刷履歴の保存先" names a file by its absolute path, or a database by its URL.
TEST(HistoryLocationTest, TheSettingNamesAFileOrADatabase) {
    const struct {
        const char* setting;
        const char* file;      // the SQLite file, or
        const char* database;  // the PostgreSQL database, or neither: refused
    } cases[] = {
        {"/srv/zelvora/office.sqlite3", "/srv/zelvora/office.sqlite3", nullptr},
        {"  /srv//zelvora/./office.sqlite3 ", "/srv/zelvora/office.sqlite3", nullptr},
        {"postgresql://office@db.example/zelvora", nullptr, "zelvora"},
        {"POSTGRESQL://office@db.example/zelvora", nullptr, "zelvora"},
        {"office.sqlite3", nullptr, nullptr},
        {"zelvora/office.sqlite3", nullptr, nullptr},
        {"postgresql://office:pw@db.example/zelvora", nullptr, nullptr},
        {"file:///srv/zelvora/office.sqlite3", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        if (c.file == nullptr && c.database == nullptr) {
            try {
                SettingLocation(QString::fromUtf8(c.setting));
                ADD_FAILURE() << "not refused";
            } catch (const Error& error) {
                EXPECT_TRUE(error.message().startsWith(QStringLiteral("印刷履歴の保存先 ")))
                    << error.message().toStdString();
                EXPECT_FALSE(error.message().contains(QStringLiteral("pw")));
            }
            continue;
        }
        const HistoryLocation location = SettingLocation(QString::fromUtf8(c.setting));
        if (c.file != nullptr) {
            EXPECT_EQ(location.kind, HistoryLocation::Kind::Sqlite);
            EXPECT_EQ(location.file, QString::fromUtf8(c.file));
        } else {
            EXPECT_EQ(location.kind, HistoryLocation::Kind::Postgres);
            EXPECT_EQ(location.database, QString::fromUtf8(c.database));
        }
    }
    EXPECT_EQ(SettingLocation(QString()).file, DefaultHistoryFile());
}

TEST(HistoryLocationTest, TheVariableWinsOverTheSettingAndTheFileIsTheDefault) {
    qunsetenv(kHistoryUrlVariable);
    const HistoryLocation byDefault = ResolveHistoryLocation();
    EXPECT_EQ(byDefault.kind, HistoryLocation::Kind::Sqlite);
#ifdef Q_OS_WIN
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
#endif
    EXPECT_EQ(byDefault.file, data + QStringLiteral("/zelvora/history.sqlite3"));
    EXPECT_EQ(ResolveHistoryLocation(QStringLiteral("postgresql://a@h/setting")).database,
              QStringLiteral("setting"));

    EXPECT_EQ(ResolveHistoryLocation(QStringLiteral("/srv/setting.sqlite3")).file,
              QStringLiteral("/srv/setting.sqlite3"));

    qputenv(kHistoryUrlVariable, "postgresql://a@h/variable");
    EXPECT_EQ(ResolveHistoryLocation(QStringLiteral("postgresql://a@h/setting")).database,
              QStringLiteral("variable"));
    EXPECT_EQ(ResolveHistoryLocation(QStringLiteral("/srv/setting.sqlite3")).database,
              QStringLiteral("variable"));
    qputenv(kHistoryUrlVariable, "postgresql://a:pw@h/variable");
    EXPECT_THROW(ResolveHistoryLocation(), Error);
    qunsetenv(kHistoryUrlVariable);
}

}  // namespace
}  // namespace zelvora
