/*
 * Turns separated text into records and back, and marks cells that a spreadsheet would read as
 * formulas. ParseEach holds the only reader, a single pass that hands over each record as it is
 * finished, and Parse collects those records. FormatRecord quotes fields that the reader would
 * otherwise split or refuse, and Format joins such records into a text. Neither reading nor
 * writing applies the formula marks, so they take effect only where a caller asks for them.
 */
#include "platform/csv.h"

namespace zelvora::csv {

namespace {

bool IsLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Whether cell starts with at least leastApostrophes apostrophes and then a character that makes a
// spreadsheet read the cell as a formula.
bool StartsFormula(const QString& cell, qsizetype leastApostrophes) {
    qsizetype i = 0;
    while (i < cell.size() && cell.at(i) == QLatin1Char('\'')) {
        ++i;
    }
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    // With leastApostrophes 0 both "=1" and "'=1" pass; with 1 only the second does. A cell that
    // is empty or all apostrophes leaves i at its size and does not count.
    return i >= leastApostrophes && i < cell.size() && kFormulaStarts.contains(cell.at(i));
}

}  // namespace

ParseResult Parse(const QString& text, QChar separator) {
    std::vector<Record> records;
    // The records gather outside the result, so after a fault the ones already handed over are
    // dropped and the caller gets none.
    ParseResult result =
        ParseEach(text, separator, [&](Record&& record) { records.push_back(std::move(record)); });
    if (result.error.isEmpty()) {
        result.records = std::move(records);
    }
    return result;
}

ParseResult ParseEach(const QString& text, QChar separator,
                      const std::function<void(Record&&)>& take) {
    ParseResult result;
    const qsizetype size = text.size();
    qsizetype i = 0;
    int line = 1;
    // Steps over one line break at i (CR LF counts once).
    auto skipBreak = [&] {
        if (text.at(i) == QLatin1Char('\r') && i + 1 < size &&
            text.at(i + 1) == QLatin1Char('\n')) {
            ++i;
        }
        ++i;
        ++line;
    };
    auto fail = [&](const QString& message, int at) {
        result.error = message;
        result.errorLine = at;
        return result;
    };

    // A break that ends the text leaves i at size, so no empty record follows it. An empty line
    // elsewhere still gives a record with one empty field.
    while (i < size) {
        Record record;
        record.line = line;
        // One turn per field. A separator forces another turn even at the end of the text, so "a,"
        // gives two fields, the second empty; this is why the reads below check i first.
        while (true) {
            QString field;
            if (i < size && text.at(i) == QLatin1Char('"')) {
                // line moves on with breaks inside the field, so the opening line is kept for the
                // error about a quote left open.
                const int opened = line;
                ++i;
                while (true) {
                    if (i >= size) {
                        return fail(QStringLiteral("引用符が閉じていません"), opened);
                    }
                    const QChar c = text.at(i);
                    if (c == QLatin1Char('"')) {
                        if (i + 1 < size && text.at(i + 1) == QLatin1Char('"')) {
                            field += QLatin1Char('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (IsLineBreak(c)) {
                        // Line breaks inside a field keep their own form.
                        field += c;
                        if (c == QLatin1Char('\r') && i + 1 < size &&
                            text.at(i + 1) == QLatin1Char('\n')) {
                            field += QLatin1Char('\n');
                            ++i;
                        }
                        ++i;
                        ++line;
                        continue;
                    }
                    field += c;
                    ++i;
                }
                // Only a separator, a line break or the end of the text may follow the closing
                // quote, so "a"b is refused.
                if (i < size && text.at(i) != separator && !IsLineBreak(text.at(i))) {
                    return fail(QStringLiteral("閉じた引用符の後に文字があります"), line);
                }
            } else {
                const qsizetype start = i;
                while (i < size && text.at(i) != separator && !IsLineBreak(text.at(i))) {
                    if (text.at(i) == QLatin1Char('"')) {
                        return fail(QStringLiteral("引用符で囲まれていない欄に引用符があります"),
                                    line);
                    }
                    ++i;
                }
                field = text.mid(start, i - start);
            }
            record.fields.append(field);
            if (i < size && text.at(i) == separator) {
                ++i;
                continue;
            }
            break;
        }
        if (i < size) {
            skipBreak();
        }
        take(std::move(record));
    }
    return result;
}

QString FormatRecord(const QStringList& fields) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields) {
        // CR and LF are tested separately because the reader ends a record at either one. A tab
        // alone does not call for quotes, as the join below uses commas.
        const bool needsQuotes =
            field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
            field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n')) ||
            field.startsWith(QLatin1Char(' ')) || field.endsWith(QLatin1Char(' '));
        if (needsQuotes) {
            QString escaped = field;
            escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            quoted.append(QLatin1Char('"') + escaped + QLatin1Char('"'));
        } else {
            quoted.append(field);
        }
    }
    return quoted.join(QLatin1Char(','));
}

QString Format(const std::vector<QStringList>& records) {
    QString text;
    for (const QStringList& record : records) {
        text += FormatRecord(record);
        text += QLatin1String("\r\n");
    }
    return text;
}

QString EscapeFormula(const QString& cell) {
    // Cells that already carry apostrophes get one more, so that UnescapeFormula restores them
    // exactly: "'=1" becomes "''=1" and then "'=1" again.
    return StartsFormula(cell, 0) ? QLatin1Char('\'') + cell : cell;
}

QString UnescapeFormula(const QString& cell) {
    return StartsFormula(cell, 1) ? cell.mid(1) : cell;
}

}  // namespace zelvora::csv
