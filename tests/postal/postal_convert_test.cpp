// The converter that turns the package's master files into the data file, run on a small copy.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "postal/postal_directory.h"

namespace zelvora {
namespace {

// An exitCode of -1 stands for a run that did not end normally; err holds what the script wrote to
// standard error, read as UTF-8.
struct ConvertResult {
    int exitCode = -1;
    QString err;
};

// Runs the script as a separate process, with the master directory and the output path as its two
// arguments. The script is found through ZELVORA_SOURCE_DIR, which has to be set in the
// environment of the test.
ConvertResult Convert(const QString& masterDir, const QString& output) {
    QProcess process;
    process.start(QStringLiteral("python3"), {qEnvironmentVariable("ZELVORA_SOURCE_DIR") +
                                                  QStringLiteral("/scripts/postal_convert.py"),
                                              masterDir, output});
    EXPECT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
    // An exit code has a meaning only after a normal exit. A crash becomes -1, which matches
    // neither the 0 nor the 1 that the tests expect.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

QString Fixture() {
    return qEnvironmentVariable("ZELVORA_SOURCE_DIR") + QStringLiteral("/tests/postal/fixture");
}

// Flattens each match to "prefecture|city|town" in the order the lookup gives, so order counts in
// the comparison. A match without a town keeps its last bar, as in "東京都|あきる野市|".
QStringList Addresses(const PostalDirectory& directory, const char* code) {
    QStringList addresses;
    for (const PostalAddress& match : directory.Lookup(QString::fromLatin1(code))) {
        EXPECT_EQ(match.code, QString::fromLatin1(code));
        addresses << match.prefecture + QLatin1Char('|') + match.city + QLatin1Char('|') +
                         match.town;
    }
    return addresses;
}

// Reads the script's output back through PostalDirectory, so the writing and the reading side of
// the format are checked against each other.
TEST(PostalConvertTest, MasterFilesBecomeADataFileWithEveryTown) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the conversion is a maintainer's step on Linux (python3)";
#endif
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("postal.dat"));
    const ConvertResult run = Convert(Fixture(), output);
    // Stops here on a failed run, since the lookups below need the output file.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const PostalDirectory directory(output);
    const struct {
        const char* code;
        QStringList addresses;
    } cases[] = {
        {"1000001", {"東京都|千代田区|千代田"}},
        {"1000004", {"東京都|千代田区|大手町", "東京都|千代田区|丸の内"}},
        {"0640941", {"北海道|札幌市中央区|旭ケ丘"}},
        {"1900100", {"東京都|あきる野市|", "東京都|西多摩郡日の出町|"}},
        // A town of the first five digits belongs to every code that starts with them.
        {"1006001", {"東京都|千代田区|霞が関霞が関ビル"}},
        {"1006090", {"東京都|千代田区|霞が関霞が関ビル", "東京都|千代田区|地階"}},
        {"1000002", {}},
        {"0640942", {}},
    };
    // 1006001 and 1006090 share the town of 10060, and 1006090 adds 地階 of its own after it.
    // 1000002 stays empty although 1000001 and 1000004 on either side of it have towns.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Addresses(directory, c.code), c.addresses);
    }
}

// Takes three files from the fixture and replaces zip7.json with one that maps 0640941 to a bare
// town name, without a city.
TEST(PostalConvertTest, TownWithoutACityStopsTheConversion) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the conversion is a maintainer's step on Linux (python3)";
#endif
    QTemporaryDir dir;
    for (const char* name : {"pref.json", "city.json", "zip5.json"}) {
        ASSERT_TRUE(QFile::copy(Fixture() + QLatin1Char('/') + QLatin1String(name),
                                dir.filePath(QLatin1String(name))));
    }
    QFile zip7(dir.filePath(QStringLiteral("zip7.json")));
    ASSERT_TRUE(zip7.open(QIODevice::WriteOnly));
    zip7.write("{\"zip7\":{\"0640941\":\"旭ケ丘\"}}");
    // Closing writes out what is still buffered, so the script's process finds the whole file.
    zip7.close();

    const QString output = dir.filePath(QStringLiteral("postal.dat"));
    const ConvertResult run = Convert(dir.path(), output);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("0640941"))) << run.err.toStdString();
    // A failed run must leave no data file, or a partial one could be taken for a complete one.
    EXPECT_FALSE(QFile::exists(output));
}

}  // namespace
}  // namespace zelvora
