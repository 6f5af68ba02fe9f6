// What zelvora-cli's messages make of characters that would steer a terminal.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>

#include "cli/command_io.h"
#include "platform/shift_jis.h"
#include "support/run_cli.h"

namespace zelvora::cli {
namespace {

// Tests message and JSON output at two levels. EscapedForTerminal is compared in memory, while
// PrintPrefixed and JsonArrayStream write to a temporary stream that is rewound and read back. The
// remaining tests start the whole program through RunCli and judge its exit status and standard
// error. Each test builds its own data, so none depends on another having run.
TEST(CliMessages, ControlsAreWrittenOutAndEverythingElseKept) {
    const struct {
        const char* name;
        QString text;
        QString shown;
    } cases[] = {
        {"plain text and tabs", "山田\t太郎 00120-3", "山田\t太郎 00120-3"},
        {"line feeds, alone and after a carriage return", "a\nzelvora-cli: b\r\nc",
         "a\\x0azelvora-cli: b\\x0d\\x0ac"},
        {"backslashes of a path", "C:\\帳簿\\x1b.csv", "C:\\帳簿\\x1b.csv"},
        {"escape sequence and bell", "\x1b]0;t\x07", "\\x1b]0;t\\x07"},
        {"carriage return and NUL", QString("a\rb") + QChar(0) + "c", "a\\x0db\\x00c"},
        {"unit separator and DEL", "\x1f\x7f", "\\x1f\\x7f"},
        {"C1 controls", QString(QChar(0x80)) + QChar(0x9B) + QChar(0x9F), "\\x80\\x9b\\x9f"},
        {"Latin-1 after the C1 controls", QString(QChar(0xA0)) + QChar(0xE9),
         QString(QChar(0xA0)) + QChar(0xE9)},
        {"bidirectional overrides and isolates",
         QString(QChar(0x202A)) + QChar(0x202E) + QChar(0x2066) + QChar(0x2069),
         "\\u202a\\u202e\\u2066\\u2069"},
        {"neighbours of the bidirectional controls",
         QString(QChar(0x2029)) + QChar(0x202F) + QChar(0x206A),
         QString(QChar(0x2029)) + QChar(0x202F) + QChar(0x206A)},
        {"characters beyond the first plane", QString::fromUcs4(U"\U00020BB7"),
         QString::fromUcs4(U"\U00020BB7")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EscapedForTerminal(c.text), c.shown);
    }
}

// The file is closed, and so flushed, when this returns, before the program is started to read it.
// A failed ASSERT leaves only this helper, not the calling test.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(CliMessages, WarningsAndErrorsShowControlsFromFilesEscaped) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows file names cannot hold control characters";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Retitles the terminal, then rings its bell: in the name of a settings document whose
    // amount is warned about, and in a rows file's amount, which is an error.
    const QString steering = QStringLiteral("\x1b]0;pwned\x07");
    const QString doc = dir.filePath(QStringLiteral("doc") + steering + QStringLiteral(".tvd"));
    // The amount is no number, which a document only gets a warning for: the render below still
    // exits 0.
    WriteFile(doc, *shift_jis::Encode(QStringLiteral("[TabSheet2]\r\nCheckBox2=1\r\nSEkingaku=") +
                                      steering + QStringLiteral("\r\n")));
    const QString rows = dir.filePath(QStringLiteral("rows.csv"));
    WriteFile(rows,
              (QStringLiteral("金額,名前\r\n") + steering + QStringLiteral(",a\r\n")).toUtf8());

    const CliResult warned =
        RunCli({QStringLiteral("render"), doc, QStringLiteral("-o"), dir.filePath("warned.pdf")});
    EXPECT_EQ(warned.exitCode, 0) << warned.err.toStdString();
    // The same characters as an amount in a rows file stop the command with 1, the status for
    // failed work, not the 2 of a wrong command line.
    const CliResult failed = RunCli({QStringLiteral("render"), doc, QStringLiteral("--rows"), rows,
                                     QStringLiteral("-o"), dir.filePath("failed.pdf")});
    EXPECT_EQ(failed.exitCode, 1);
    for (const CliResult& result : {warned, failed}) {
        EXPECT_TRUE(result.err.contains(QStringLiteral("\\x1b]0;pwned\\x07")))
            << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(QChar(0x1B)));
        EXPECT_FALSE(result.err.contains(QChar(0x07)));
    }
}

// Qt's notes about the machine stay off standard error: a script sees only the command's own.
// A script reading standard error line by line sees the prefix on every line of a message.
TEST(CliMessages, EveryLineOfAMessageCarriesItsPrefix) {
    // A line feed, with or without a carriage return before it, starts a new prefixed line, so a
    // final one leaves a line holding the prefix alone. A carriage return on its own ends no line
    // and is escaped: "a\rb" stays one line.
    const struct {
        QString text;
        QString written;
    } cases[] = {
        {"one line", "P: one line\n"},
        {"first\nsecond", "P: first\nP: second\n"},
        {"first\r\nsecond\n", "P: first\nP: second\nP: \n"},
        {"a\rb", "P: a\\x0db\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        PrintPrefixed(stream, QStringLiteral("P: "), c.text);
        // One stream is both written and read; C requires a reposition between the two, and
        // reading has to start at the first byte.
        std::rewind(stream);
        QByteArray written(256, '\0');
        // Cut to the count fread returns, or the unused NULs of the buffer would be compared as
        // well. The longest expected text here is 23 bytes, well within 256.
        written.resize(static_cast<qsizetype>(
            std::fread(written.data(), 1, static_cast<size_t>(written.size()), stream)));
        std::fclose(stream);
        EXPECT_EQ(QString::fromUtf8(written), c.written);
    }
}

TEST(CliMessages, QtStartUpNotesAreNotShown) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt notes on standard error that this variable is not set, so removing it provokes the note
    // even on a machine that has it. The rest of the environment is passed on unchanged.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const CliResult result =
        RunCli({QStringLiteral("postal"), QStringLiteral("1000001")}, environment);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, QString());
}

// The stream's text is QJsonDocument's for the whole array, each object's first member put first.
TEST(JsonArrayStream, WritesTheWholeArraysTextValueByValue) {
    // QJsonObject keeps its keys sorted, so b, a, c is written as a, b, c. The key "a" also sorts
    // before "id", which shows that Append puts the id first whatever the order of the keys.
    const QJsonObject nested{{QStringLiteral("b"), QJsonArray{}},
                             {QStringLiteral("a"), QJsonObject{}},
                             {QStringLiteral("c"), QStringLiteral("東京\n\"x\"")}};
    const struct {
        const char* name;
        std::vector<QJsonObject> objects;
        QByteArray text;
    } cases[] = {
        {"none", {}, "[\n]\n"},
        {"an object with no other member",
         {QJsonObject{}},
         "[\n    {\n        \"id\": 1\n    }\n]\n"},
        {"nested and empty values, two objects",
         {nested, QJsonObject{{QStringLiteral("n"), nested}}},
         "[\n    {\n        \"id\": 1,\n        \"a\": {\n        },\n        \"b\": [\n        "
         "],\n"
         "        \"c\": \"東京\\n\\\"x\\\"\"\n    },\n    {\n        \"id\": 2,\n"
         "        \"n\": {\n            \"a\": {\n            },\n            \"b\": [\n"
         "            ],\n            \"c\": \"東京\\n\\\"x\\\"\"\n        }\n    }\n]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        JsonArrayStream json(stream);
        qint64 id = 0;
        // Ids count from 1 in each case, since id starts again at 0 and is raised before the call.
        for (const QJsonObject& object : c.objects) {
            json.Append(QStringLiteral("id"), ++id, object);
        }
        // Finish has to come before the rewind, as the text is complete only then. In the case
        // without objects no Append runs, and the text must still be a whole empty array.
        json.Finish();
        std::rewind(stream);
        QByteArray written(4096, '\0');
        written.resize(static_cast<qsizetype>(std::fread(written.data(), 1, 4096, stream)));
        std::fclose(stream);
        EXPECT_EQ(written.toStdString(), c.text.toStdString());
    }
}

}  // namespace
}  // namespace zelvora::cli
