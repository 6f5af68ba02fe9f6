#include "registered/book_csv.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "platform/csv.h"
#include "platform/error.h"
#include "platform/safe_write.h"
#include "platform/text_file.h"

namespace zelvora {

namespace {

constexpr qint64 kMaxCsvBytes = 16 * 1024 * 1024;

// Column i of a row: 0 the registration name, 1..fields the plain values, then the lines.
struct Column {
    QString heading;
    QString control;
};

std::vector<Column> Columns(const BookLayout& book) {
    std::vector<Column> columns{{kNameHeading, kNameControl}};
    for (const BookField& field : book.fields) {
        columns.push_back({field.heading, field.control});
    }
    columns.push_back({book.linesHeading, book.linesControl});
    return columns;
}

// The lines of a spreadsheet cell: any line break ends a line; an empty cell has none.
QStringList CellLines(const QString& cell) {
    if (cell.isEmpty()) {
        return {};
    }
    QString text = cell;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

Error RowError(const QString& fileName, int line, const QString& reason) {
    return Error(QStringLiteral("%1 の %2 行目: %3").arg(fileName).arg(line).arg(reason));
}

bool IsBlankRecord(const csv::Record& record) {
    return record.fields.size() == 1 && record.fields.constFirst().trimmed().isEmpty();
}

// Which column of the file holds each of the book's columns, from the heading row.
std::vector<int> SourceColumns(const std::vector<Column>& columns, const csv::Record& heading,
                               const QString& fileName) {
    std::vector<int> source(columns.size(), -1);
    for (int c = 0; c < heading.fields.size(); ++c) {
        const QString name = heading.fields.at(c).trimmed();
        const auto known = std::find_if(columns.begin(), columns.end(), [&](const Column& col) {
            return name == col.heading || name.compare(col.control, Qt::CaseInsensitive) == 0;
        });
        if (known == columns.end()) {
            throw RowError(fileName, heading.line, QStringLiteral("不明な列です: %1").arg(name));
        }
        int& slot = source[static_cast<size_t>(known - columns.begin())];
        if (slot >= 0) {
            throw RowError(fileName, heading.line,
                           QStringLiteral("列が二度あります: %1").arg(name));
        }
        slot = c;
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        if (source[i] < 0) {
            throw RowError(fileName, heading.line,
                           QStringLiteral("列がありません: %1").arg(columns[i].heading));
        }
    }
    return source;
}

}  // namespace

QString BookToCsv(const BookLayout& book, const std::vector<BookEntry>& entries) {
    std::vector<QStringList> rows;
    QStringList heading;
    for (const Column& column : Columns(book)) {
        heading.append(column.heading);
    }
    rows.push_back(heading);
    for (const BookEntry& entry : entries) {
        // A name such as "=HYPERLINK(...)" must reach a spreadsheet as text, not as a formula.
        QStringList row{csv::EscapeFormula(entry.name)};
        for (size_t i = 0; i < book.fields.size(); ++i) {
            row.append(csv::EscapeFormula(entry.values.value(static_cast<qsizetype>(i))));
        }
        row.append(csv::EscapeFormula(entry.lines.join(QStringLiteral("\r\n"))));
        rows.push_back(row);
    }
    return csv::Format(rows);
}

std::vector<BookEntry> BookFromCsv(const BookLayout& book, const QString& text,
                                   const QString& fileName, int held) {
    const std::vector<Column> columns = Columns(book);
    std::vector<int> source;  // which column of the file holds each of the book's columns
    qsizetype width = 0;      // the heading row's, once read
    std::vector<BookEntry> entries;
    // Rows are taken as they are read, and reading stops at the first row the book has no room
    // for: a huge file costs neither the time nor the memory of entries that could not be kept.
    const csv::ParseResult parsed =
        csv::ParseEach(text, QLatin1Char(','), [&](csv::Record&& record) {
            if (IsBlankRecord(record)) {
                return;
            }
            if (width == 0) {
                source = SourceColumns(columns, record, fileName);
                width = record.fields.size();
                return;
            }
            if (record.fields.size() != width) {
                throw RowError(fileName, record.line,
                               QStringLiteral("欄の数が %1 個です（見出しは %2 個）")
                                   .arg(record.fields.size())
                                   .arg(width));
            }
            if (held + static_cast<qint64>(entries.size()) >= kMaxBookCount) {
                throw BookFullError(book, held);
            }
            // What the export marked as text comes back as it was.
            const auto cell = [&](size_t column) {
                return csv::UnescapeFormula(record.fields.at(source[column]));
            };
            BookEntry entry;
            entry.name = cell(0);
            for (size_t i = 1; i + 1 < columns.size(); ++i) {
                entry.values.append(cell(i));
            }
            entry.lines = CellLines(cell(columns.size() - 1));
            entries.push_back(std::move(entry));
        });
    if (!parsed.error.isEmpty()) {
        throw RowError(fileName, parsed.errorLine, parsed.error);
    }
    if (width == 0) {
        throw RowError(fileName, 1, QStringLiteral("見出しの行がありません"));
    }
    return entries;
}

void WriteBookCsv(const BookLayout& book, const std::vector<BookEntry>& entries,
                  const QString& path) {
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + BookToCsv(book, entries).toUtf8();
    WriteFileSafely(path, bytes);
}

std::vector<BookEntry> ReadBookCsv(const BookLayout& book, const QString& path, int held) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("%1 を読み込めません: %2").arg(shown, file.errorString()));
    }
    const QByteArray bytes = file.read(kMaxCsvBytes + 1);
    if (bytes.size() > kMaxCsvBytes) {
        throw Error(QStringLiteral("%1 は大きすぎるため読み込めません").arg(shown));
    }
    if (bytes.contains('\0')) {
        throw Error(QStringLiteral("%1 はテキストファイルではありません").arg(shown));
    }
    return BookFromCsv(book, DecodeUnknownText(bytes), shown, held);
}

}  // namespace zelvora
