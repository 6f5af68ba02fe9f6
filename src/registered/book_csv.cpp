#include "registered/book_csv.h"

#include <QDir>

#include "platform/csv.h"
#include "platform/error.h"
#include "platform/headed_csv.h"
#include "platform/safe_write.h"
#include "platform/text_file.h"

namespace zelvora {

namespace {

// Column i of a row: 0 the registration name, 1..fields the plain values, then the lines.
std::vector<csv::KnownColumn> Columns(const BookLayout& book) {
    std::vector<csv::KnownColumn> columns{{{kNameHeading}, kNameControl}};
    for (const BookField& field : book.fields) {
        columns.push_back({{field.heading}, field.control});
    }
    columns.push_back({{book.linesHeading}, book.linesControl});
    return columns;
}

// The lines of a spreadsheet cell: any line break ends a line; an empty cell has none. An entry
// of more lines than a book keeps is refused before they are split apart: a file of one address
// of millions of short lines would take many times its size in memory first.
QStringList CellLines(const BookLayout& book, const QString& name, const QString& cell) {
    if (cell.isEmpty()) {
        return {};
    }
    const QString text = LineBreaksAsNewlines(cell);
    CheckLineCount(book, name, text.count(QLatin1Char('\n')) + 1);
    return text.split(QLatin1Char('\n'));
}

}  // namespace

QString BookToCsv(const BookLayout& book, const std::vector<BookEntry>& entries) {
    std::vector<QStringList> rows;
    QStringList heading;
    for (const csv::KnownColumn& column : Columns(book)) {
        heading.append(column.headings.constFirst());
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
    const std::vector<csv::KnownColumn> columns = Columns(book);
    std::vector<BookEntry> entries;
    // Rows are taken as they are read, and reading stops at the first row the book has no room
    // for: a huge file costs neither the time nor the memory of entries that could not be kept.
    csv::ReadHeaded(
        text, QLatin1Char(','), columns, true, fileName, nullptr, [&](csv::HeadedRecord&& record) {
            if (held + static_cast<qint64>(entries.size()) >= kMaxBookCount) {
                throw BookFullError(book, held);
            }
            // What the export marked as text comes back as it was.
            const auto cell = [&](size_t column) {
                return csv::UnescapeFormula(record.cells.at(static_cast<qsizetype>(column)));
            };
            BookEntry entry;
            entry.name = cell(0);
            for (size_t i = 1; i + 1 < columns.size(); ++i) {
                entry.values.append(cell(i));
            }
            try {
                entry.lines = CellLines(book, entry.name, cell(columns.size() - 1));
            } catch (const Error& error) {
                throw csv::LineError(fileName, record.line, error.message());
            }
            entries.push_back(std::move(entry));
        });
    return entries;
}

void WriteBookCsv(const BookLayout& book, const std::vector<BookEntry>& entries,
                  const QString& path) {
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + BookToCsv(book, entries).toUtf8();
    WriteFileSafely(path, bytes);
}

std::vector<BookEntry> ReadBookCsv(const BookLayout& book, const QString& path, int held) {
    const TextFileResult read = ReadTextFile(path, kMaxTextFileBytes);
    if (!read.error.isEmpty()) {
        throw Error(read.error);
    }
    return BookFromCsv(book, read.text, ShownPath(path), held);
}

}  // namespace zelvora
