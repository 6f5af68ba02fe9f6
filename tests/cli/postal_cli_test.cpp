// zelvora-cli postal run as a separate program, as scripts run it.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/run_cli.h"

namespace zelvora {
namespace {

using Result = CliResult;

Result Postal(const QStringList& arguments) {
    return RunCli(QStringList{QStringLiteral("postal")} + arguments);
}

TEST(PostalCliTest, PrintsEveryTownOfACodeAsJson) {
    const Result result = Postal({QStringLiteral("〒２６０－０８２２")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QJsonParseError error;
    const QJsonArray towns = QJsonDocument::fromJson(result.outBytes, &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << result.out.toStdString();
    ASSERT_EQ(towns.size(), 2);
    const QJsonObject first = towns.at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("code")).toString(), QStringLiteral("2600822"));
    EXPECT_EQ(first.value(QStringLiteral("prefecture")).toString(), QStringLiteral("千葉県"));
    EXPECT_EQ(first.value(QStringLiteral("city")).toString(), QStringLiteral("千葉市中央区"));
    EXPECT_EQ(first.value(QStringLiteral("town")).toString(), QStringLiteral("蘇我"));
    EXPECT_EQ(first.value(QStringLiteral("address")).toString(),
              QStringLiteral("千葉県千葉市中央区蘇我"));
    EXPECT_EQ(towns.at(1).toObject().value(QStringLiteral("town")).toString(),
              QStringLiteral("蘇我町"));

    const Result unknown = Postal({QStringLiteral("999-9999")});
    EXPECT_EQ(unknown.exitCode, 0);
    EXPECT_EQ(QJsonDocument::fromJson(unknown.outBytes).array(), QJsonArray());
    EXPECT_TRUE(QJsonDocument::fromJson(unknown.outBytes).isArray());
}

TEST(PostalCliTest, MalformedCallsExitTwoWithTheUsage) {
    const struct {
        const char* name;
        QStringList arguments;
        const char* message;
    } cases[] = {
        {"no code", {}, "郵便番号を指定してください"},
        {"six digits", {"100001"}, "100001"},
        {"letters", {"abcdefg"}, "abcdefg"},
        {"two codes", {"1000001", "1000002"}, "1000002"},
        {"render option", {"1000001", "--dpi", "300"}, "dpi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = Postal(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("使い方")));
    }
}

}  // namespace
}  // namespace zelvora
