/*
 * Lists, exports, extends or trims one of two registration books, each described by a layout and
 * read from a state file. The positional words and the --delete number are checked before the book
 * is opened, so a wrong command line throws UsageError first. One action then runs and returns:
 * delete, export or import, or the JSON listing when none is asked for. The command table allows
 * at most one of the three options, so the order of their tests decides nothing on a checked
 * command line.
 */
#include "cli/book_command.h"

#include <QCommandLineParser>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/command_io.h"
#include "cli/usage_error.h"
#include "platform/error.h"
#include "registered/book.h"
#include "registered/book_csv.h"
#include "settings/settings_document.h"

namespace zelvora::cli {

namespace {

// The layout's order ties the two sides together: field i names the key and values item i fills
// it. An entry with fewer values than fields still gets every key, because value() gives a default
// for an index past the end.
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
    // -1 means that --delete was not given; it cannot clash with a number from the user, since
    // negatives are refused below.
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
        // Numbers count from 0: with 3 entries, 0 to 2 pass and 3 throws. This is Error rather
        // than UsageError because it depends on what the file holds.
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
        // The CSV is read to its end before the book is touched, so a throw while reading adds no
        // entries.
        const std::vector<BookEntry> entries =
            ReadBookCsv(layout, parser.value(QStringLiteral("import")), book.Count());
        if (!entries.empty()) {
            book.Append(entries);
        }
        return kExitOk;
    }
    return PrintJson(QJsonDocument(BookJson(layout, book.Entries())));
}

}  // namespace zelvora::cli
