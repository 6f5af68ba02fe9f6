#pragma once

#include <QString>
#include <vector>

#include "registered/book.h"

namespace zelvora {

// A book as a spreadsheet sees it: a heading row (登録名, the plain values' headings, the lines'
// heading), then one row per entry; the lines are one field holding its line breaks. A cell a
// spreadsheet would run as a formula gets an apostrophe before it (csv::EscapeFormula), which
// BookFromCsv takes off again.
QString BookToCsv(const BookLayout& book, const std::vector<BookEntry>& entries);

// Rows of CSV text as new entries for a book holding held entries. The heading row names every
// column once, by its Japanese heading or its control name ("Name", "Ezip", ...), in any order.
// Throws Error "<fileName> の N 行目: <reason>" for the first row that cannot be taken, and
// BookFullError as soon as the rows would take the book past kMaxBookCount; nothing is returned
// then. Blank lines are skipped.
std::vector<BookEntry> BookFromCsv(const BookLayout& book, const QString& text,
                                   const QString& fileName, int held = 0);

// The file forms: UTF-8 with a byte-order mark and CR LF, written atomically; read as UTF-8 or
// code page 932, whichever it is. Both throw Error naming the file.
void WriteBookCsv(const BookLayout& book, const std::vector<BookEntry>& entries,
                  const QString& path);
std::vector<BookEntry> ReadBookCsv(const BookLayout& book, const QString& path, int held);

}  // namespace zelvora
