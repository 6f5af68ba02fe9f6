/*
 * Turns a slip into the bytes of an export file and writes them. The values are first gathered in
 * one fixed order, then laid out as lines of text or as a single CSV record, and the finished text
 * is encoded as a whole. Both layouts draw on the same list, so moving a value there moves it in
 * both kinds of file.
 */
#include "text/text_export.h"

#include <QFileInfo>

#include "platform/csv.h"
#include "platform/error.h"
#include "platform/safe_write.h"
#include "platform/shift_jis.h"

namespace zelvora {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

QString SavedDateText(QDate date, const QLocale& locale) {
    return locale.toString(date, QStringLiteral("yyyy年M月d日(ddd)"));
}

QStringList ExportValues(const SlipRecord& slip, const QString& savedDate) {
    // The account parts must stay the first three entries, because ExportCsv picks them by
    // position.
    return {
        slip.Ekouza1,
        slip.Ekouza2,
        slip.Ekouza3,
        slip.Ekanyu.join(kCrLf),
        slip.SEkingaku,
        slip.Ezip,
        slip.Maddres.join(kCrLf),
        slip.Eseikyu,
        slip.Eharaikouza2,
        ChoiceText(kCategoryEntries, slip.ComboBox11),
        ChoiceText(kSpecialHandlingEntries, slip.ComboBox12),
        slip.MemoTsuushin.join(kCrLf),
        savedDate,
    };
}

QString ExportText(const SlipRecord& slip, const QString& savedDate) {
    QString text;
    for (const QString& value : ExportValues(slip, savedDate)) {
        text += value + kCrLf;
    }
    return text;
}

QString QuotedCsvField(const QString& value) {
    QString quoted = value;
    // Doubling comes before the outer quotes are added, or those would be doubled too: a"b becomes
    // "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString ExportCsv(const SlipRecord& slip, const QString& savedDate) {
    const QStringList values = ExportValues(slip, savedDate);
    QStringList fields;
    // A value such as "=HYPERLINK(...)" must reach a spreadsheet as text, not as a formula. An
    // account with no part entered stays "--" as ever: nothing in it can run.
    const QString account = values.mid(0, 3).join(QLatin1Char('-'));
    fields.append(
        QuotedCsvField(account == QLatin1String("--") ? account : csv::EscapeFormula(account)));
    // Starts at 3 because the account field has used up values 0 to 2.
    for (qsizetype i = 3; i < values.size(); ++i) {
        // Escaping comes before quoting, so that the apostrophe lands inside the quotes.
        fields.append(QuotedCsvField(csv::EscapeFormula(values.at(i))));
    }
    QString line = fields.join(QLatin1Char(','));
    // One record per line: a line break (CR LF) inside a value becomes two blanks.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // The record's own CR LF is added last, since the replacements above would turn it into
    // blanks.
    return line + kCrLf;
}

QByteArray EncodeExport(const QString& text) {
    if (const std::optional<QByteArray> encoded = shift_jis::Encode(text)) {
        return *encoded;
    }
    // toUtf8 writes no byte-order mark, so its three bytes are put in front by hand.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

std::optional<ExportFormat> ExportFormatOf(const QString& path) {
    // suffix() is the part after the last dot, so "a.txt.CSV" counts as CSV.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("txt")) {
        return ExportFormat::Text;
    }
    if (suffix == QLatin1String("csv")) {
        return ExportFormat::Csv;
    }
    return std::nullopt;
}

QByteArray ExportBytes(const SlipRecord& slip, ExportFormat format, const QString& savedDate) {
    return EncodeExport(format == ExportFormat::Csv ? ExportCsv(slip, savedDate)
                                                    : ExportText(slip, savedDate));
}

void WriteExportFile(const QString& path, const QByteArray& bytes) {
    WriteFileSafely(path, bytes);
}

}  // namespace zelvora
