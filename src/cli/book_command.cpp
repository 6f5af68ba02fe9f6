#include "cli/book_command.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "cli/command_io.h"
#include "cli/usage_error.h"
#include "platform/error.h"
#include "registered/book.h"
#include "registered/book_csv.h"
#include "settings/settings_document.h"

namespace zelvora::cli {

const char kBookUsage[] =
    "  zelvora-cli book payers|subscribers [--state ファイル]\n"
    "                 [--delete N | --export 出力.csv | --import 入力.csv]\n"
    "\n"
    "  payers         登録払込人、subscribers: 登録加入者。操作の指定がなければ一覧を JSON "
    "で表示する\n"
    "  --state ファイル  登録を収める起動時状態ファイル（既定は利用者の zelvora.ini）\n"
    "  --delete N     N 番目（0 から数える）の登録を削除する\n"
    "  --export 出力   CSV（UTF-8、BOM 付き、見出し行あり）に書き出す\n"
    "  --import 入力   CSV（UTF-8 または Shift-JIS）の各行を新しい登録として追加する\n";

namespace {

QJsonArray BookJson(const BookLayout& layout, const std::vector<BookEntry>& entries) {
    QJsonArray array;
    for (const BookEntry& entry : entries) {
        QJsonObject object;
        object.insert(kNameControl, entry.name);
        for (size_t i = 0; i < layout.fields.size(); ++i) {
            object.insert(layout.fields.at(i).control,
                          entry.values.value(static_cast<qsizetype>(i)));
        }
        object.insert(layout.linesControl, QJsonArray::fromStringList(entry.lines));
        array.append(object);
    }
    return array;
}

int Book(const QCommandLineParser& parser) {
    const QStringList positional = parser.positionalArguments();
    if (positional.size() < 2) {
        throw UsageError{QStringLiteral("payers または subscribers を指定してください")};
    }
    const QString which = positional.at(1);
    if (which != QLatin1String("payers") && which != QLatin1String("subscribers")) {
        throw UsageError{QStringLiteral("不明な登録の種類です: %1").arg(which)};
    }
    if (positional.size() > 2) {
        throw UsageError{QStringLiteral("余分な引数があります: %1").arg(positional.at(2))};
    }
    int actions = 0;
    for (const char* action : {"delete", "export", "import"}) {
        actions += parser.isSet(QString::fromLatin1(action)) ? 1 : 0;
    }
    if (actions > 1) {
        throw UsageError{
            QStringLiteral("--delete、--export、--import はどれか一つだけ指定できます")};
    }
    int deleted = -1;
    if (parser.isSet(QStringLiteral("delete"))) {
        bool ok = false;
        deleted = parser.value(QStringLiteral("delete")).toInt(&ok);
        if (!ok || deleted < 0) {
            throw UsageError{QStringLiteral("--delete には 0 以上の整数を指定してください: %1")
                                 .arg(parser.value(QStringLiteral("delete")))};
        }
    }

    const BookLayout& layout = which == QLatin1String("payers") ? PayersBook() : SubscribersBook();
    const QString statePath = parser.isSet(QStringLiteral("state"))
                                  ? parser.value(QStringLiteral("state"))
                                  : StartupStateFilePath();
    zelvora::Book book(layout, statePath);

    if (deleted >= 0) {
        if (deleted >= book.Count()) {
            throw Error(QStringLiteral("%1: %2 番目の登録はありません（登録は %3 件）")
                            .arg(QDir::toNativeSeparators(statePath))
                            .arg(deleted)
                            .arg(book.Count()));
        }
        book.Delete(deleted);
        return kExitOk;
    }
    if (parser.isSet(QStringLiteral("export"))) {
        WriteBookCsv(layout, book.Entries(), parser.value(QStringLiteral("export")));
        return kExitOk;
    }
    if (parser.isSet(QStringLiteral("import"))) {
        const std::vector<BookEntry> entries =
            ReadBookCsv(layout, parser.value(QStringLiteral("import")), book.Count());
        if (!entries.empty()) {
            book.Append(entries);
        }
        return kExitOk;
    }
    return PrintJson(QJsonDocument(BookJson(layout, book.Entries())));
}

}  // namespace

int RunBook(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("この説明を表示する"));
    parser.addOption(help);
    parser.addOption({QStringLiteral("state"), QStringLiteral("起動時状態ファイル"),
                      QStringLiteral("ファイル")});
    parser.addOption(
        {QStringLiteral("delete"), QStringLiteral("削除する登録"), QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("export"), QStringLiteral("書き出す CSV"), QStringLiteral("出力")});
    parser.addOption(
        {QStringLiteral("import"), QStringLiteral("読み込む CSV"), QStringLiteral("入力")});
    try {
        ParseOrThrow(parser, arguments);
        if (parser.isSet(help)) {
            std::fputs("使い方:\n", stdout);
            std::fputs(kBookUsage, stdout);
            return kExitOk;
        }
        return Book(parser);
    } catch (const UsageError& error) {
        PrintLine(stderr, QStringLiteral("zelvora-cli: ") + error.message);
        std::fputs("使い方:\n", stderr);
        std::fputs(kBookUsage, stderr);
        return kExitUsage;
    } catch (const Error& error) {
        PrintLine(stderr, QStringLiteral("zelvora-cli: ") + error.message());
        return kExitFileError;
    }
}

}  // namespace zelvora::cli
