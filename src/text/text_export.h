#pragma once

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

#include "slip/slip_record.h"

namespace zelvora {

// The date of saving as exports write it: "2026年12月16日(水)" with the locale's short weekday
// name.
QString SavedDateText(QDate date, const QLocale& locale = QLocale());

// The 13 exported values in their order: the account number's three parts, the subscriber name,
// the amount, the recipient's postal code and address, the request date, the payout-slip number,
// the category and special-handling texts, the message, and the date of saving. Multi-line
// values have their lines joined by CR LF. The recipient's name, print switches and fonts are
// not exported.
QStringList ExportValues(const SlipRecord& slip, const QString& savedDate);

// One value per line, each line ended by CR LF.
QString ExportText(const SlipRecord& slip, const QString& savedDate);

// One line of 11 quoted fields (the account number's parts joined by "-" in the first), ended by
// CR LF. Line breaks inside values become blanks; a double quote inside a value is doubled; a
// value a spreadsheet would run as a formula gets an apostrophe before it (csv::EscapeFormula).
QString ExportCsv(const SlipRecord& slip, const QString& savedDate);

// A value between double quotes, its own double quotes doubled.
QString QuotedCsvField(const QString& value);

// The bytes of an export: code page 932 as other programs expect, or UTF-8 with a byte-order
// mark when a character has no code page 932 form, so that nothing typed is lost.
QByteArray EncodeExport(const QString& text);

enum class ExportFormat { Text, Csv };

// The format an output file's extension asks for (".txt" or ".csv", letter case aside).
std::optional<ExportFormat> ExportFormatOf(const QString& path);

// The file's bytes for the slip in the given format.
QByteArray ExportBytes(const SlipRecord& slip, ExportFormat format, const QString& savedDate);

// Replaces path's content with bytes in one piece; throws Error naming the file and the reason.
void WriteExportFile(const QString& path, const QByteArray& bytes);

}  // namespace zelvora
