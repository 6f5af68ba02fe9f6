#include "slip/slip_rows.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/csv.h"
#include "platform/error.h"
#include "platform/headed_csv.h"
#include "platform/text_file.h"
#include "slip/digits_meant.h"

namespace zelvora {

namespace {

// The fields a column may set, each named by its control name or by its Japanese label, short
// or long.
struct ColumnFields {
    std::vector<const SlipField*> fields;
    std::vector<csv::KnownColumn> columns;
};

const ColumnFields& Columns() {
    static const ColumnFields columns = [] {
        ColumnFields made;
        for (const SlipField& field : SlipFields()) {
            if (field.columnLabel != nullptr) {
                made.fields.push_back(&field);
                made.columns.push_back({{field.ColumnLabel(), field.Label()}, field.Name()});
            }
        }
        return made;
    }();
    return columns;
}

bool AllDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

// A row's cell that cannot be the field's text: the reason, in the words of a line's error.
struct CellFault {
    QString reason;
};

// The cell as the field's text; a choice as its index, from the index or the entry's text; an
// amount as a spreadsheet writes it ("5,500", "￥5,500", full-width digits) as its digits. Throws
// CellFault.
QString CheckedValue(const SlipField& field, QString cell) {
    cell = LineBreaksAsNewlines(cell);
    const QString heading = field.ColumnLabel();
    switch (field.kind) {
        case SlipFieldKind::Choice: {
            const QString text = cell.trimmed();
            if (text.isEmpty()) {
                return QStringLiteral("0");
            }
            const QStringList& entries = *field.entries;
            bool isNumber = false;  // full-width digits too, as spreadsheets often hold them
            const int index = text.normalized(QString::NormalizationForm_KC).toInt(&isNumber);
            if (isNumber && index >= 0 && index < entries.size()) {
                return QString::number(index);
            }
            const qsizetype entry = entries.indexOf(text);
            if (entry >= 0) {
                return QString::number(entry);
            }
            throw CellFault{QStringLiteral("%1 は 0 から %2 までの番号か項目名にしてください: %3")
                                .arg(heading)
                                .arg(entries.size() - 1)
                                .arg(text)};
        }
        case SlipFieldKind::Line:
            if (field.text == &SlipRecord::SEkingaku && !AllDigits(cell)) {
                // As the single slip's correction reads it: what the user meant, or a fault.
                const std::optional<QString> digits = DigitsMeant(cell);
                if (!digits) {
                    throw CellFault{
                        QStringLiteral("%1 は数字だけにしてください: %2").arg(heading, cell)};
                }
                cell = *digits;
            }
            if (field.typingLimit > 0 && cell.toUcs4().size() > field.typingLimit) {
                throw CellFault{QStringLiteral("%1 は %2 文字までです: %3")
                                    .arg(heading)
                                    .arg(field.typingLimit)
                                    .arg(cell)};
            }
            if (cell.contains(QLatin1Char('\n'))) {
                throw CellFault{QStringLiteral("%1 に改行は入れられません").arg(heading)};
            }
            return cell;
        case SlipFieldKind::Lines:
        case SlipFieldKind::Flag:
        case SlipFieldKind::Font:
        case SlipFieldKind::Size:
            break;
    }
    return cell;
}

}  // namespace

void SlipRows::Append(int line, const QStringList& values, const QString& fault) {
    if (size_ % kRowsPerMark == 0) {
        marks_.push_back({packed_.size(), lastLine_});
    }
    packed_ += QByteArray::number(line - lastLine_);
    packed_ += '\0';
    for (const QString& value : values) {
        packed_ += value.toUtf8();
        packed_ += '\0';
    }
    if (!fault.isEmpty()) {
        faults_.push_back({size_, fault});
    }
    lastLine_ = line;
    ++size_;
}

SlipRows::Place SlipRows::Find(qsizetype row) const {
    const Mark& mark = marks_[static_cast<size_t>(row / kRowsPerMark)];
    const char* const data = packed_.constData();
    const char* const end = data + packed_.size();
    const char* at = data + mark.offset;
    int line = mark.line;
    const auto pastNul = [&](const char* from) {
        return static_cast<const char*>(std::memchr(from, 0, static_cast<size_t>(end - from))) + 1;
    };
    for (qsizetype skipped = 0;; ++skipped) {
        const char* const valuesStart = pastNul(at);
        line += std::atoi(at);  // the delta's digits, ended by their NUL
        if (skipped == row % kRowsPerMark) {
            return {valuesStart - data, line};
        }
        at = valuesStart;
        for (size_t i = 0; i < columns_.size(); ++i) {
            at = pastNul(at);
        }
    }
}

int SlipRows::LineOf(qsizetype row) const {
    return Find(row).line;
}

QStringList SlipRows::Values(qsizetype row) const {
    const char* at = packed_.constData() + Find(row).offset;
    QStringList values;
    values.reserve(static_cast<qsizetype>(columns_.size()));
    for (size_t i = 0; i < columns_.size(); ++i) {
        const qsizetype length = static_cast<qsizetype>(std::strlen(at));
        values.append(QString::fromUtf8(at, length));
        at += length + 1;
    }
    return values;
}

void SlipRows::Apply(qsizetype row, SlipRecord& slip) const {
    const char* at = packed_.constData() + Find(row).offset;
    for (const SlipField* field : columns_) {
        const qsizetype length = static_cast<qsizetype>(std::strlen(at));
        field->SetText(slip, QString::fromUtf8(at, length));
        at += length + 1;
    }
}

SlipRecord SlipRows::SlipAt(const SlipRecord& document, qsizetype row) const {
    SlipRecord slip = document;
    Apply(row, slip);
    return slip;
}

const QString& SlipRows::FaultOf(qsizetype row) const {
    static const QString kClean;
    const auto found = std::lower_bound(
        faults_.begin(), faults_.end(), row,
        [](const std::pair<qsizetype, QString>& f, qsizetype r) { return f.first < r; });
    return found != faults_.end() && found->first == row ? found->second : kClean;
}

std::vector<qsizetype> SlipRows::FaultyRows() const {
    std::vector<qsizetype> faulty;
    faulty.reserve(faults_.size());
    for (const auto& fault : faults_) {
        faulty.push_back(fault.first);
    }
    return faulty;
}

std::vector<qsizetype> SlipRows::CleanRows() const {
    std::vector<qsizetype> clean;
    auto fault = faults_.begin();
    for (qsizetype row = 0; row < size_; ++row) {
        if (fault != faults_.end() && fault->first == row) {
            ++fault;
        } else {
            clean.push_back(row);
        }
    }
    return clean;
}

QString SlipRows::FaultLine(qsizetype row, const QString& fileName) const {
    return csv::LineError(ShownPath(fileName), LineOf(row), FaultOf(row)).message();
}

bool IsTabSeparated(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("tsv") || suffix == QLatin1String("txt");
}

namespace {

// Where the piece of bytes that starts at from ends: past the first line feed outside quotes
// once it holds pieceBytes, or at the end. A quote or a line feed is never part of another
// character in UTF-8 or code page 932, and a record starts with no quote open.
qsizetype PieceEnd(const QByteArray& bytes, qsizetype from, qsizetype pieceBytes) {
    const char* const data = bytes.constData();
    bool quoted = false;
    for (qsizetype i = from; i < bytes.size(); ++i) {
        if (data[i] == '"') {
            quoted = !quoted;
        } else if (data[i] == '\n' && !quoted && i + 1 - from >= pieceBytes) {
            return i + 1;
        }
    }
    return bytes.size();
}

// The rows of a text file's bytes, decoded and read pieceBytes at a time.
SlipRows RowsOfText(const TextPieces& text, const QString& fileName, bool tabSeparated,
                    qsizetype pieceBytes) {
    // Decoded a piece at a time: a large file's peak memory is its bytes, the packed rows and
    // one piece's text, never its whole text.
    if (!text.Error().isEmpty()) {
        throw Error(text.Error());
    }
    qsizetype from = text.Start();
    return SlipRowsFromPieces(
        [&](QString& piece) {
            if (from >= text.Bytes().size()) {
                return false;
            }
            const qsizetype to = PieceEnd(text.Bytes(), from, pieceBytes);
            piece = text.Decode(from, to);
            from = to;
            return true;
        },
        fileName, tabSeparated, text.Bytes().size() - text.Start());
}

}  // namespace

SlipRows ReadSlipRows(const QString& path) {
    FileBytesResult read = ReadFileBytes(path, kMaxRowsFileBytes);
    if (!read.error.isEmpty()) {
        throw Error(read.error);
    }
    // A fault of the bytes names the file by its path, as every reader names it.
    return RowsOfText(TextPieces(std::move(read.bytes), ShownPath(path)),
                      QFileInfo(path).fileName(), IsTabSeparated(path), kRowsPieceBytes);
}

SlipRows ParseSlipRows(QByteArray bytes, const QString& fileName, bool tabSeparated,
                       qsizetype pieceBytes) {
    return RowsOfText(TextPieces(std::move(bytes), ShownPath(fileName)), fileName, tabSeparated,
                      pieceBytes);
}

SlipRows SlipRowsFromText(QString text, const QString& fileName, bool tabSeparated) {
    bool given = false;
    return SlipRowsFromPieces(
        [&](QString& piece) {
            piece = std::move(text);
            return !std::exchange(given, true);
        },
        fileName, tabSeparated);
}

SlipRows SlipRowsFromPieces(const std::function<bool(QString& piece)>& next,
                            const QString& fileName, bool tabSeparated, qsizetype fileBytes) {
    // Each record is checked and packed as soon as it is read: a large file's peak memory is its
    // text and the packed rows, never every parsed record at once.
    const ColumnFields& known = Columns();
    const QString shown = ShownPath(fileName);
    SlipRows rows;
    // Rows packed take about their file's bytes: room for a little more at once, rather than
    // doubling it and copying it over meanwhile (shrunk in place at the end).
    rows.packed_.reserve(fileBytes + fileBytes / 4);
    std::vector<qsizetype> order;  // the known column of each of the file's columns
    const auto heading = [&](const std::vector<qsizetype>& named) {
        order = named;
        for (const qsizetype column : order) {
            rows.columns_.push_back(known.fields[static_cast<size_t>(column)]);
        }
    };
    const auto take = [&](csv::HeadedRecord&& record) {
        QStringList values;
        values.reserve(static_cast<qsizetype>(order.size()));
        QStringList faults;
        for (size_t i = 0; i < order.size(); ++i) {
            const QString& cell = record.cells[order[i]];
            try {
                values.append(CheckedValue(*rows.columns_[i], cell));
            } catch (const CellFault& fault) {
                faults << fault.reason;
                values.append(LineBreaksAsNewlines(cell));  // shown as the file has it
            }
        }
        rows.Append(record.line, values, faults.join(QStringLiteral("、")));
    };
    // A row of another number of fields is a faulty row, shown with its reason.
    const auto misfit = [&](int line, const QString& reason) {
        rows.Append(line, QStringList(static_cast<qsizetype>(rows.columns_.size())), reason);
    };
    csv::ReadHeadedPieces(next, tabSeparated ? QLatin1Char('\t') : QLatin1Char(','), known.columns,
                          false, shown, heading, take, misfit);
    if (rows.empty()) {
        throw Error(QStringLiteral("%1 に印刷する行がありません").arg(shown));
    }
    rows.packed_.squeeze();
    rows.marks_.shrink_to_fit();
    return rows;
}

}  // namespace zelvora
