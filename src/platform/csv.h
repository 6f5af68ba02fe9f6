#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zelvora::csv {

// One record of a CSV text and the line of the text on which it starts (from 1).
struct Record {
    QStringList fields;
    int line = 0;
    bool operator==(const Record&) const = default;
};

struct ParseResult {
    std::vector<Record> records;
    QString error;  // empty on success; Japanese, without the file's name
    int errorLine = 0;
};

// Comma-separated values as RFC 4180 defines them, read leniently where that loses nothing:
// records end with CR LF, LF or CR; a field in double quotes may hold commas, line breaks and
// doubled quotes; a final line break adds no record. A quote inside an unquoted field, text after
// a closing quote, or a quote left open is an error naming the line. separator is the comma, or
// a TAB for tab-separated text.
ParseResult Parse(const QString& text, QChar separator = QLatin1Char(','));

// The same reading, handing each record to take as soon as it is read, so that a caller that
// keeps less than the whole record never holds every record at once. take may throw; records
// before a fault have been handed over already. Returns the error (empty on success) with
// errorLine set, and no records.
ParseResult ParseEach(const QString& text, QChar separator,
                      const std::function<void(Record&&)>& take);

// One record, fields quoted when they hold a comma, a quote, a line break or surrounding blanks;
// no line end.
QString FormatRecord(const QStringList& fields);

// Records each ended by CR LF.
QString Format(const std::vector<QStringList>& records);

// A cell that a spreadsheet would run as a formula (one that starts with "=", "+", "-", "@", a
// tab or a carriage return, after any apostrophes) with one apostrophe put before it, the usual
// mark of text; any other cell as it is. For every cell exported by the program.
QString EscapeFormula(const QString& cell);

// The cell EscapeFormula was given: one apostrophe taken off a cell that starts with apostrophes
// and then one of those characters. For every cell imported by the program.
QString UnescapeFormula(const QString& cell);

}  // namespace zelvora::csv
