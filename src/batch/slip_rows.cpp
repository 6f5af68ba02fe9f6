/*
 * Turns a CSV or tab-separated file into slips, one per data row. Bytes are decoded to text, and
 * the CSV parser hands over one record at a time: the first fixes the columns, and each later one
 * is checked cell by cell and packed into a single string. That string holds the values in column
 * order, each ended by QChar(0), and the row accessors rely on exactly this layout. A fault in a
 * line travels as a RowFault and leaves as an Error naming the file and line, so one bad line
 * refuses the whole file.
 */
#include "batch/slip_rows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <utility>

#include "platform/csv.h"
#include "platform/error.h"
#include "platform/text_file.h"

namespace zelvora {

namespace {

// Far beyond any office's month of slips, and still small enough to hold in memory.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

// A fault in one line of the file.
struct RowFault {
    int line;
    // Shown to the user after the file name and line number, so it carries neither.
    QString reason;
};

QString Shown(const QString& fileName) {
    return QDir::toNativeSeparators(fileName);
}

// The field a header cell names: a field that may be a column, by its control name (letter
// case aside) or by its Japanese label, short or long (full-width and half-width digits alike).
const SlipField* ColumnField(const QString& heading) {
    const QString name = heading.trimmed();
    // Compatibility folding makes full-width and half-width forms equal, so a heading typed as １
    // matches a label written with 1. The control name is compared without it.
    const QString folded = name.normalized(QString::NormalizationForm_KC);
    for (const SlipField& field : SlipFields()) {
        // A field without a column label can't be a column, even when the heading is its exact
        // control name.
        if (field.columnLabel == nullptr) {
            continue;
        }
        if (name.compare(field.Name(), Qt::CaseInsensitive) == 0 ||
            folded == field.ColumnLabel().normalized(QString::NormalizationForm_KC) ||
            folded == field.Label().normalized(QString::NormalizationForm_KC)) {
            return &field;
        }
    }
    return nullptr;
}

// True for empty text as well, so an empty amount passes the digits check.
bool AllDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

// The cell as the field's text; a choice as its index, from the index or the entry's text.
QString CheckedValue(const SlipField& field, QString cell, int line) {
    // Pairs go first: were the lone \r replaced before them, each \r\n would become two line
    // breaks.
    cell.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cell.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString heading = field.ColumnLabel();
    switch (field.kind) {
        case SlipFieldKind::Choice: {
            const QString text = cell.trimmed();
            // An empty or blank choice cell means the first entry, not an error.
            if (text.isEmpty()) {
                return QStringLiteral("0");
            }
            const QStringList& entries = *field.entries;
            bool isNumber = false;  // full-width digits too, as spreadsheets often hold them
            const int index = text.normalized(QString::NormalizationForm_KC).toInt(&isNumber);
            // With three entries, 0 to 2 are taken as indexes; 3 is not refused yet but goes on to
            // be compared with the entries' texts. The number is rewritten, so "０２" is stored as
            // "2".
            if (isNumber && index >= 0 && index < entries.size()) {
                return QString::number(index);
            }
            // The text has to match an entry exactly, apart from blanks round it: here full-width
            // and half-width forms differ.
            const qsizetype entry = entries.indexOf(text);
            if (entry >= 0) {
                return QString::number(entry);
            }
            throw RowFault{line,
                           QStringLiteral("%1 は 0 から %2 までの番号か項目名にしてください: %3")
                               .arg(heading)
                               .arg(entries.size() - 1)
                               .arg(text)};
        }
        case SlipFieldKind::Line:
            // Only plain half-width digits pass, so "1,000" and "１０００" are both refused. The cell
            // is not trimmed, so a blank beside the digits is refused too.
            if (field.text == &SlipRecord::SEkingaku && !AllDigits(cell)) {
                throw RowFault{
                    line, QStringLiteral("%1 は半角数字だけにしてください: %2").arg(heading, cell)};
            }
            // Counted in code points, not UTF-16 units, so a kanji outside the basic plane counts
            // as one character although QString holds it as two. A limit of zero means no limit.
            if (field.typingLimit > 0 && cell.toUcs4().size() > field.typingLimit) {
                throw RowFault{line, QStringLiteral("%1 は %2 文字までです: %3")
                                         .arg(heading)
                                         .arg(field.typingLimit)
                                         .arg(cell)};
            }
            if (cell.contains(QLatin1Char('\n'))) {
                throw RowFault{line, QStringLiteral("%1 に改行は入れられません").arg(heading)};
            }
            return cell;
        // These kinds are passed on with only their line breaks unified; a Lines field may
        // therefore hold several lines.
        case SlipFieldKind::Lines:
        case SlipFieldKind::Flag:
        case SlipFieldKind::Font:
        case SlipFieldKind::Size:
            break;
    }
    return cell;
}

// An empty line arrives as one empty field. In a file with a single column, a row whose only cell
// is empty looks the same and is skipped too.
bool IsBlankLine(const csv::Record& record) {
    return record.fields.size() == 1 && record.fields.first().isEmpty();
}

}  // namespace

// Gives one value per column, in the order of the columns. The row must be in range, as nothing
// checks it here.
QStringList SlipRows::Values(qsizetype row) const {
    // Each value is ended, not separated, by QChar(0): "12␀abc␀" splits into "12", "abc" and an
    // empty string, which the next line drops. Empty values in between are kept.
    QStringList values = rows_[static_cast<size_t>(row)].values.split(QChar(0));
    values.removeLast();  // after the last value's end
    return values;
}

// Walks the packed string without building a list. For "12␀abc␀" the first value runs from 0 to 2,
// the next starts at 3 and ends at 6. columns_ must keep the order in which the values were
// packed, or values land in the wrong fields.
void SlipRows::Apply(qsizetype row, SlipRecord& slip) const {
    const QString& values = rows_[static_cast<size_t>(row)].values;
    qsizetype start = 0;
    for (const SlipField* field : columns_) {
        const qsizetype end = values.indexOf(QChar(0), start);
        field->SetText(slip, values.mid(start, end - start));
        start = end + 1;
    }
}

// Starts from a copy of the document, so fields the file has no column for keep the document's
// values and the document itself is unchanged.
SlipRecord SlipRows::SlipAt(const SlipRecord& document, qsizetype row) const {
    SlipRecord slip = document;
    Apply(row, slip);
    return slip;
}

// Decided by the last suffix alone, letter case aside; the content is not looked at. "a.csv.txt"
// is therefore read as tab-separated.
bool IsTabSeparated(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("tsv") || suffix == QLatin1String("txt");
}

SlipRows ReadSlipRows(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("%1 を読み込めません: %2").arg(Shown(path), file.errorString()));
    }
    // Asks for one byte more than allowed: getting it proves the file too large without reading
    // the rest, while a file of exactly the limit still passes.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        throw Error(QStringLiteral("%1 は大きすぎるため読み込めません").arg(Shown(path)));
    }
    return ParseSlipRows(std::move(bytes), QFileInfo(path).fileName(), IsTabSeparated(path));
}

SlipRows ParseSlipRows(QByteArray bytes, const QString& fileName, bool tabSeparated) {
    // Zero bytes mean the file is not text in an encoding accepted here. They are also refused
    // because QChar(0) ends each packed value and must not occur inside one.
    if (bytes.contains('\0')) {
        throw Error(QStringLiteral("%1 はテキストファイルではありません").arg(Shown(fileName)));
    }
    // The bytes go as soon as they are decoded, and each record is checked and packed as soon as
    // it is read: a large file's peak memory is its text and the packed rows, never every parsed
    // record at once.
    QString text = DecodeUnknownText(bytes);
    bytes = QByteArray();
    // Only builds the Error; the places that call it throw the result.
    const auto fail = [&](const RowFault& fault) {
        return Error(QStringLiteral("%1 の %2 行目: %3")
                         .arg(Shown(fileName))
                         .arg(fault.line)
                         .arg(fault.reason));
    };

    SlipRows rows;
    std::optional<csv::Record> header;
    // Called for each record in file order. A RowFault thrown here ends the parsing and is caught
    // below, outside the parser.
    const auto take = [&](csv::Record&& record) {
        if (!header) {
            if (IsBlankLine(record)) {
                throw RowFault{1, QStringLiteral("1 行目に列の見出しがありません")};
            }
            for (const QString& heading : record.fields) {
                const SlipField* field = ColumnField(heading);
                if (field == nullptr) {
                    throw RowFault{record.line, QStringLiteral("不明な列です: %1").arg(heading)};
                }
                // The same field can be named in two ways, by control name and by label, so the
                // fields are compared and not the headings.
                for (const SlipField* seen : rows.columns_) {
                    if (seen == field) {
                        throw RowFault{record.line,
                                       QStringLiteral("列が重複しています: %1").arg(heading)};
                    }
                }
                rows.columns_.push_back(field);
            }
            // From here on the header being set tells data rows from headings, and its field count
            // is what each row must match.
            header = std::move(record);
            return;
        }
        if (IsBlankLine(record)) {
            return;  // an empty line is no slip, wherever a spreadsheet left it
        }
        if (record.fields.size() != header->fields.size()) {
            throw RowFault{record.line, QStringLiteral("列の数が %1 ではなく %2 です")
                                            .arg(header->fields.size())
                                            .arg(record.fields.size())};
        }
        QString values;
        for (qsizetype column = 0; column < record.fields.size(); ++column) {
            values += CheckedValue(*rows.columns_[static_cast<size_t>(column)],
                                   record.fields[column], record.line);
            values += QChar(0);
        }
        // Appending leaves spare capacity, which would add up over many rows.
        values.squeeze();
        rows.rows_.push_back({std::move(values), record.line});
    };
    try {
        const csv::ParseResult parsed =
            csv::ParseEach(std::exchange(text, QString()),
                           tabSeparated ? QLatin1Char('\t') : QLatin1Char(','), take);
        // A syntax error refuses the file even when earlier records were taken: the rows gathered
        // so far are dropped by the throw.
        if (!parsed.error.isEmpty()) {
            throw RowFault{parsed.errorLine, parsed.error};
        }
    } catch (const RowFault& fault) {
        throw fail(fault);
    }
    // Reached when the parser delivered no record at all, so the check for a blank first line
    // never ran.
    if (!header) {
        throw fail({1, QStringLiteral("1 行目に列の見出しがありません")});
    }
    // The file had headings but nothing below them except blank lines.
    if (rows.rows_.empty()) {
        throw Error(QStringLiteral("%1 に印刷する行がありません").arg(Shown(fileName)));
    }
    return rows;
}

}  // namespace zelvora
