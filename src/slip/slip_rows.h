#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "slip/slip_fields.h"
#include "slip/slip_record.h"

namespace zelvora {

// The rows of a rows file (CSV or TSV), one slip each, checked: the slip fields its columns set
// and each row's values. A row's values replace those fields of the document's slip; the other
// fields keep the document's values. A faulty row (a value its field cannot take, another number
// of fields) is kept with its fault and its values as the file has them: it is shown, never
// printed.
class SlipRows {
  public:
    const std::vector<const SlipField*>& columns() const { return columns_; }
    qsizetype size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // The row's values in column order, as the fields' texts (choices as their index).
    QStringList Values(qsizetype row) const;
    // The line of the file on which the row starts (from 1).
    int LineOf(qsizetype row) const;
    // Why the row cannot print ("金額 は数字だけにしてください: 12,3O0"); empty for a clean row.
    const QString& FaultOf(qsizetype row) const;
    // The faulty rows and the clean ones, in file order.
    std::vector<qsizetype> FaultyRows() const;
    std::vector<qsizetype> CleanRows() const;
    // "<file> の N 行目: <fault>", as a line's error reads.
    QString FaultLine(qsizetype row, const QString& fileName) const;

    // Puts the row's values into slip, leaving the fields without a column as they are. Every
    // row sets the same fields, so one slip can take each row in turn.
    void Apply(qsizetype row, SlipRecord& slip) const;
    // The document's slip with the row's values.
    SlipRecord SlipAt(const SlipRecord& document, qsizetype row) const;

  private:
    friend SlipRows SlipRowsFromPieces(const std::function<bool(QString&)>&, const QString&, bool,
                                       qsizetype);
    // Rows are packed one after another into one UTF-8 buffer: each row is the count of lines
    // since the previous row's start, then its values, every part ended by a NUL (which no
    // decoded rows file holds). Only every kRowsPerMark-th row's place is kept, so a million
    // rows cost their bytes and little more, rather than an allocation and a string each.
    static constexpr qsizetype kRowsPerMark = 16;
    struct Mark {
        qsizetype offset = 0;  // where the row starts in packed_
        int line = 0;          // the line of the row before it (0 for the first)
    };
    struct Place {
        qsizetype offset = 0;  // where the row's first value starts
        int line = 0;
    };
    void Append(int line, const QStringList& values, const QString& fault);
    Place Find(qsizetype row) const;

    std::vector<const SlipField*> columns_;
    QByteArray packed_;
    std::vector<Mark> marks_;
    // The faulty rows alone, in row order, with their faults: most files have none.
    std::vector<std::pair<qsizetype, QString>> faults_;
    qsizetype size_ = 0;
    int lastLine_ = 0;
};

// Whether a rows file is tab-separated, by its extension (.tsv or .txt).
bool IsTabSeparated(const QString& path);

// Reads and checks every row of the rows file at path before anything is drawn; a row's fault
// stays with the row. Throws Error "<file> の N 行目: <reason>" for a fault of the file (its
// heading, a quote left open; N counting the file's lines from 1; blank lines are skipped,
// before the header as well), or naming the file when it cannot be read or holds no row.
SlipRows ReadSlipRows(const QString& path);

// The same for a file's bytes (UTF-8 with or without byte-order mark, or Shift-JIS), read as
// every file is (TextOfFileBytes); fileName names the file in messages. The text is decoded and
// read pieceBytes at a time (and up to the end of a record past that), never whole.
inline constexpr qsizetype kRowsPieceBytes = 1024 * 1024;
SlipRows ParseSlipRows(QByteArray bytes, const QString& fileName, bool tabSeparated,
                       qsizetype pieceBytes = kRowsPieceBytes);

// The same for a file's decoded text.
SlipRows SlipRowsFromText(QString text, const QString& fileName, bool tabSeparated);

// The same for a text handed over in pieces that each end where a record does (see
// csv::ReadHeadedPieces), of about fileBytes bytes in all.
SlipRows SlipRowsFromPieces(const std::function<bool(QString& piece)>& next,
                            const QString& fileName, bool tabSeparated, qsizetype fileBytes = 0);

}  // namespace zelvora
