/*
 * Turns CSV text with a heading row into records whose cells stand in the caller's column order.
 * The parser hands over one record at a time; the first that is not blank becomes a list of column
 * indexes, and that list places the fields of each later record. A whole text is passed on as a
 * single piece, so both entry points run the same loop. The heading list and the count of lines
 * already read outlive a piece, which is why errors can name a line of the whole file.
 */
#include "platform/headed_csv.h"

#include <algorithm>
#include <utility>

#include "platform/csv.h"

namespace zelvora::csv {

namespace {

// A row of bare separators is not blank: ",," has three empty fields and goes through the width
// check like other records.
bool IsBlank(const Record& record) {
    return record.fields.size() == 1 && record.fields.constFirst().trimmed().isEmpty();
}

// Compatibility composition makes full-width and half-width forms equal but leaves letter case
// alone, so headings stay case-sensitive.
QString Folded(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC);
}

// The control name is compared as written apart from case; only the headings are folded for width.
bool Names(const KnownColumn& column, const QString& name) {
    if (name.compare(column.control, Qt::CaseInsensitive) == 0) {
        return true;
    }
    const QString folded = Folded(name);
    return std::any_of(column.headings.begin(), column.headings.end(),
                       [&](const QString& heading) { return folded == Folded(heading); });
}

// The known column of each of the heading row's fields.
std::vector<qsizetype> HeadingOrder(const std::vector<KnownColumn>& columns, const Record& heading,
                                    bool allRequired, const QString& fileName) {
    // order[c] is the known column at file position c: with known columns A, B, C, a heading row
    // "C,A" gives {2, 0}.
    std::vector<qsizetype> order;
    std::vector<bool> named(columns.size(), false);
    for (const QString& field : heading.fields) {
        const QString name = field.trimmed();
        const auto known =
            std::find_if(columns.begin(), columns.end(),
                         [&](const KnownColumn& column) { return Names(column, name); });
        if (known == columns.end()) {
            throw LineError(fileName, heading.line, QStringLiteral("不明な列です: %1").arg(name));
        }
        const auto index = static_cast<size_t>(known - columns.begin());
        // Repeats are found by known column, not by spelling, so a heading and the control name of
        // the same column clash too.
        if (named[index]) {
            throw LineError(fileName, heading.line,
                            QStringLiteral("列が重複しています: %1").arg(name));
        }
        named[index] = true;
        order.push_back(static_cast<qsizetype>(index));
    }
    // The first missing column in the caller's order is reported; value(0) yields an empty text if
    // that column has no heading.
    for (size_t i = 0; allRequired && i < columns.size(); ++i) {
        if (!named[i]) {
            throw LineError(fileName, heading.line,
                            QStringLiteral("列がありません: %1").arg(columns[i].headings.value(0)));
        }
    }
    return order;
}

}  // namespace

Error LineError(const QString& fileName, int line, const QString& reason) {
    return Error(QStringLiteral("%1 の %2 行目: %3").arg(fileName).arg(line).arg(reason));
}

// The lines a piece of text spans: its line breaks, a CR LF counting once.
int LinesIn(const QString& piece) {
    // "a\r\nb\r" counts 2: the first CR leaves the count to its LF, the last CR stands alone.
    // Breaks inside quotes count as well. A CR LF split between two pieces would count twice.
    int lines = 0;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        if (piece.at(i) == QLatin1Char('\n') ||
            (piece.at(i) == QLatin1Char('\r') &&
             (i + 1 == piece.size() || piece.at(i + 1) != QLatin1Char('\n')))) {
            ++lines;
        }
    }
    return lines;
}

void ReadHeaded(const QString& text, QChar separator, const std::vector<KnownColumn>& columns,
                bool allRequired, const QString& fileName,
                const std::function<void(const std::vector<qsizetype>& order)>& heading,
                const std::function<void(HeadedRecord&&)>& take,
                const std::function<void(int line, const QString& reason)>& misfit) {
    // The exchange returns the old flag, so the first call delivers the text and the second ends
    // the reading.
    bool given = false;
    ReadHeadedPieces(
        [&](QString& piece) {
            piece = text;
            return !std::exchange(given, true);
        },
        separator, columns, allRequired, fileName, heading, take, misfit);
}

void ReadHeadedPieces(const std::function<bool(QString& piece)>& next, QChar separator,
                      const std::vector<KnownColumn>& columns, bool allRequired,
                      const QString& fileName,
                      const std::function<void(const std::vector<qsizetype>& order)>& heading,
                      const std::function<void(HeadedRecord&&)>& take,
                      const std::function<void(int line, const QString& reason)>& misfit) {
    bool headed = false;
    std::vector<qsizetype> order;  // the known column of each of the file's columns
    int before = 0;                // the lines of the pieces before this one
    QString piece;
    while (next(piece)) {
        const ParseResult parsed = ParseEach(piece, separator, [&](Record&& record) {
            record.line += before;
            // Tested before the heading and the width, so blank lines above the heading are passed
            // over, and in a one-column file an empty value is skipped too.
            if (IsBlank(record)) {
                return;  // wherever a spreadsheet or an editor left it
            }
            if (!headed) {
                order = HeadingOrder(columns, record, allRequired, fileName);
                headed = true;
                if (heading) {
                    heading(order);
                }
                return;
            }
            const auto width = static_cast<qsizetype>(order.size());
            // Equal widths keep both order[c] and fields[c] in range in the copy below.
            if (record.fields.size() != width) {
                const QString reason = QStringLiteral("欄の数が %1 個です（見出しは %2 個）")
                                           .arg(record.fields.size())
                                           .arg(width);
                if (!misfit) {
                    throw LineError(fileName, record.line, reason);
                }
                misfit(record.line, reason);
                return;
            }
            // Starts with one empty cell per known column, so those the file lacks stay empty.
            HeadedRecord mapped{QStringList(static_cast<qsizetype>(columns.size())), record.line};
            for (qsizetype c = 0; c < width; ++c) {
                mapped.cells[order[static_cast<size_t>(c)]] = std::move(record.fields[c]);
            }
            take(std::move(mapped));
        });
        // Looked at only after the callback has run, so earlier records have already reached take.
        // before must still exclude this piece here, since errorLine counts from its start.
        if (!parsed.error.isEmpty()) {
            throw LineError(fileName, before + parsed.errorLine, parsed.error);
        }
        before += LinesIn(piece);
    }
    if (!headed) {
        throw LineError(fileName, 1, QStringLiteral("見出しの行がありません"));
    }
}

}  // namespace zelvora::csv
