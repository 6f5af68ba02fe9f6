// Every reader of outside files says the same thing for the same fault: the readers of CSV files
// with a heading row (books and rows files) share one reader, and every file is read by one rule.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"
#include "registered/book_csv.h"
#include "slip/slip_rows.h"
#include "support/file_kinds.h"
#include "text/text_import.h"

namespace zelvora {
namespace {

// The message of the Error that read throws, empty when it reads.
QString ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const Error& error) {
        return error.message();
    }
    return {};
}

TEST(ReadersAgreeTest, BooksAndRowsFilesNameTheSameFaultAlike) {
    // A heading row and a good row of four columns for each reader.
    struct Reader {
        const char* name;
        QString heading;
        QString row;
        std::function<void(const QString& text)> read;
    };
    const Reader readers[] = {
        {"book", "登録名,郵便番号,名前,住所", "A,1,a,x",
         [](const QString& text) { BookFromCsv(PayersBook(), text, QStringLiteral("in.csv")); }},
        {"rows file", "名前,郵便番号,住所,金額", "a,1,x,100",
         [](const QString& text) {
             // A faulty row stays with the rows; its line reads as the book's error.
             const SlipRows rows = ParseSlipRows(text.toUtf8(), QStringLiteral("in.csv"), false);
             if (!rows.FaultyRows().empty()) {
                 throw Error(rows.FaultLine(rows.FaultyRows().front(), QStringLiteral("in.csv")));
             }
         }},
    };
    const struct {
        const char* name;
        QString (*text)(const QString& heading, const QString& row);
        QString message;
    } faults[] = {
        {"unknown column", [](const QString& h, const QString& r) { return h + ",電話\n" + r; },
         "in.csv の 1 行目: 不明な列です: 電話"},
        {"column twice", [](const QString& h, const QString& r) { return h + ",EZIP\n" + r; },
         "in.csv の 1 行目: 列が重複しています: EZIP"},
        {"no heading row", [](const QString&, const QString&) { return QStringLiteral("\r\n"); },
         "in.csv の 1 行目: 見出しの行がありません"},
        {"too few fields",
         [](const QString& h, const QString& r) {
             return h + "\r\n" + r + "\r\n\r\n" + r.left(r.lastIndexOf(','));
         },
         "in.csv の 4 行目: 欄の数が 3 個です（見出しは 4 個）"},
        {"too many fields", [](const QString& h, const QString& r) { return h + "\n" + r + ",z"; },
         "in.csv の 2 行目: 欄の数が 5 個です（見出しは 4 個）"},
        {"quote left open",
         [](const QString& h, const QString& r) { return h + "\n" + r + "\n\"" + r; },
         "in.csv の 3 行目: 引用符が閉じていません"},
    };
    for (const auto& fault : faults) {
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(fault.name) + " in a " + reader.name);
            EXPECT_EQ(ErrorOf([&] { reader.read(fault.text(reader.heading, reader.row)); }),
                      fault.message);
        }
    }
}

TEST(ReadersAgreeTest, EveryFileIsRefusedAlikeForTheSameFault) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        qint64 maxBytes;
        std::function<QString(const QString& path)> errorOf;
    } readers[] = {
        {"imported text", kMaxTextFileBytes,
         [](const QString& path) { return ErrorOf([&] { ReadImportFile(path); }); }},
        {"payer import", kMaxTextFileBytes,
         [](const QString& path) { return ErrorOf([&] { ImportPayerFile(path); }); }},
        {"subscriber import", kMaxTextFileBytes,
         [](const QString& path) { return ErrorOf([&] { ImportSubscriberFile(path); }); }},
        {"book", kMaxTextFileBytes,
         [](const QString& path) { return ErrorOf([&] { ReadBookCsv(PayersBook(), path, 0); }); }},
        {"rows file", kMaxRowsFileBytes,
         [](const QString& path) { return ErrorOf([&] { ReadSlipRows(path); }); }},
        {"settings", kMaxTextFileBytes,
         [](const QString& path) { return IniFile(path).loadError(); }},
    };
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // A NUL anywhere means the file is no text: nothing before it is taken.
    const QString binary = write("binary.csv", QByteArray("名前,金額\r\na,1\r\n") + '\0' + "\r\n");
    const QString linkToBinary = dir.filePath("link.csv");
    ASSERT_TRUE(QFile::link(binary, linkToBinary));
    const QString fifo = dir.filePath("fifo.csv");
    ASSERT_EQ(MakeFifo(fifo), kSystemHasFifos);
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        const QString large = write(QStringLiteral("large.csv"), {});
        ASSERT_TRUE(QFile::resize(large, reader.maxBytes + 1));
        EXPECT_EQ(reader.errorOf(large),
                  QStringLiteral("%1 は大きすぎるため読み込めません（%2 MiB まで）")
                      .arg(QDir::toNativeSeparators(large))
                      .arg(reader.maxBytes / (1024 * 1024)));
        EXPECT_EQ(reader.errorOf(binary),
                  QDir::toNativeSeparators(binary) + " はテキストファイルではありません");
        // A folder opens on some systems but never reads; a FIFO would wait for a writer for
        // ever. Neither is opened.
        EXPECT_EQ(reader.errorOf(dir.path()),
                  QDir::toNativeSeparators(dir.path()) + " は通常のファイルではありません");
        if (kSystemHasFifos) {
            EXPECT_EQ(reader.errorOf(fifo),
                      QDir::toNativeSeparators(fifo) + " は通常のファイルではありません");
        }
        // A link to a regular file is that file.
        EXPECT_EQ(reader.errorOf(linkToBinary),
                  QDir::toNativeSeparators(linkToBinary) + " はテキストファイルではありません");
    }
    // A missing settings file is an empty one; any other missing file cannot be read.
    const QString missing = dir.filePath("missing.csv");
    for (const auto& reader : readers) {
        if (std::string_view(reader.name) == "settings") {
            EXPECT_EQ(reader.errorOf(missing), QString());
            continue;
        }
        SCOPED_TRACE(reader.name);
        EXPECT_TRUE(reader.errorOf(missing).startsWith(QDir::toNativeSeparators(missing) +
                                                       " を読み込めません: "));
    }
}

}  // namespace
}  // namespace zelvora
