/*
 * Runs the book command in two stages: the arguments are checked first, then at most one action is
 * carried out on the chosen book. The actions are tried in the order --to-office, --delete,
 * --export, --import, and with none of them the entries are listed as JSON. The copy to the office
 * branches off before OpenBook, because it needs the state file's book and the office's book at
 * the same time, while the other actions work on whichever one OpenBook picks.
 */
#include "cli/book_command.h"

#include <QCommandLineParser>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/command_io.h"
#include "cli/usage_error.h"
#include "history/history_location.h"
#include "platform/error.h"
#include "registered/book.h"
#include "registered/book_csv.h"
#include "registered/book_store.h"
#include "registered/office_book.h"
#include "settings/settings_document.h"

namespace zelvora::cli {

namespace {

// The members are keyed by control name, so the layout decides the keys and the entry only
// supplies texts by position. An entry with fewer values than the layout has fields gives an empty
// string for the rest, as QList::value returns a default beyond the end.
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

// Copies the state file's book into the office's database, skipping what is there already, so
// that a second run adds nothing. The state file keeps its book.
int CopyToOffice(const BookLayout& layout, const QString& statePath) {
    // The target comes from the history settings in the same state file as the book, and its kind
    // is checked before either book is opened.
    const HistoryLocation location =
        ResolveHistoryLocation(ReadStateHistorySettings(statePath).location);
    if (location.kind != HistoryLocation::Kind::Postgres) {
        throw Error(QStringLiteral("印刷履歴の保存先 %1 は PostgreSQL のデータベースではないため、"
                                   "%2を移せません（%3 または「印刷履歴の保存先」で "
                                   "postgresql:// の URL を指定してください）")
                        .arg(location.Describe(), layout.caption,
                             QString::fromLatin1(kHistoryUrlVariable)));
    }
    const zelvora::Book here(layout, statePath);
    OfficeBook office(layout, location);
    // AppendMissing reports how many entries it added, and the rest count as skipped: 10 entries
    // with 7 added print added 7 and skipped 3.
    const int added = office.AppendMissing(here.Entries());
    QJsonObject result;
    result.insert(QStringLiteral("book"), layout.storeKey);
    result.insert(QStringLiteral("from"), here.Where());
    result.insert(QStringLiteral("to"), office.Where());
    result.insert(QStringLiteral("added"), added);
    result.insert(QStringLiteral("skipped"), here.Count() - added);
    return PrintJson(QJsonDocument(result));
}

}  // namespace

int RunBook(const QCommandLineParser& parser, const QStringList& positional) {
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
    // -1 stands for no --delete. Position 0 is a real entry, so it cannot be the marker, and
    // negative input is refused below.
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
    if (parser.isSet(QStringLiteral("to-office"))) {
        return CopyToOffice(layout, statePath);
    }
    // The state file's book, or the office's when its settings keep the books there.
    const std::unique_ptr<BookStore> book = OpenBook(layout, statePath);

    if (deleted >= 0) {
        // Positions count from 0: with 3 entries, 0 to 2 can be deleted and 3 is an error.
        if (deleted >= book->Count()) {
            throw Error(QStringLiteral("%1: %2 番目の登録はありません（登録は %3 件）")
                            .arg(book->Where())
                            .arg(deleted)
                            .arg(book->Count()));
        }
        book->Delete(deleted);
        return kExitOk;
    }
    if (parser.isSet(QStringLiteral("export"))) {
        WriteBookCsv(layout, book->Entries(), parser.value(QStringLiteral("export")));
        return kExitOk;
    }
    if (parser.isSet(QStringLiteral("import"))) {
        // The CSV is read to its end before the book is changed, so a file that makes ReadBookCsv
        // throw adds nothing.
        const std::vector<BookEntry> entries =
            ReadBookCsv(layout, parser.value(QStringLiteral("import")), book->Count());
        // A CSV that yields no entries leaves the book alone and still counts as success.
        if (!entries.empty()) {
            book->Append(entries);
        }
        return kExitOk;
    }
    return PrintJson(QJsonDocument(BookJson(layout, book->Entries())));
}

}  // namespace zelvora::cli
