#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/error.h"

namespace zelvora::csv {

// A column that a CSV file with a heading row may have. The heading row names it by one of its
// Japanese headings (full-width and half-width forms alike, "口座番号２" for "口座番号2") or by
// its control name, letter case aside; blanks around a name do not count.
struct KnownColumn {
    QStringList headings;
    QString control;
};

// One record after the heading row, its fields put in the known columns' order.
struct HeadedRecord {
    QStringList cells;  // cells[i] is known column i's field; empty for a column the file lacks
    int line = 0;       // the line of the file on which the record starts (from 1)
};

// The error for a fault in one line of a file: "<fileName> の <line> 行目: <reason>". Callers
// throw it for the faults they find in a record, so that every such message reads alike.
Error LineError(const QString& fileName, int line, const QString& reason);

// Reads CSV text (separator as for csv::Parse) whose first record that is not blank names its
// columns, each a known column, once; with allRequired, every known column must be named. Blank
// records (one field holding nothing but blanks) are skipped wherever they stand. Each later
// record must have as many fields as the heading row, and is handed to take as soon as it is
// read, so that a caller keeping less than the whole record never holds every record at once.
// heading, when given, gets the known columns the heading row names, in the file's order, before
// any record. Throws LineError for the first fault, after the records before it; take and heading
// may throw as well. When misfit is given, a record with another number of fields goes to it with
// the reason instead, and reading goes on.
void ReadHeaded(const QString& text, QChar separator, const std::vector<KnownColumn>& columns,
                bool allRequired, const QString& fileName,
                const std::function<void(const std::vector<qsizetype>& order)>& heading,
                const std::function<void(HeadedRecord&&)>& take,
                const std::function<void(int line, const QString& reason)>& misfit = {});

// The same for a text handed over in pieces: next(piece) puts the next piece in piece, false at
// the end. Each piece ends where a record does (after a line break outside quotes), so that no
// more than a piece of a large text is held at once; lines count on across the pieces.
void ReadHeadedPieces(const std::function<bool(QString& piece)>& next, QChar separator,
                      const std::vector<KnownColumn>& columns, bool allRequired,
                      const QString& fileName,
                      const std::function<void(const std::vector<qsizetype>& order)>& heading,
                      const std::function<void(HeadedRecord&&)>& take,
                      const std::function<void(int line, const QString& reason)>& misfit = {});

}  // namespace zelvora::csv
