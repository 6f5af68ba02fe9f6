#pragma once

#include <QString>
#include <QStringList>

#include "slip/slip_fields.h"

namespace zelvora {

// Half-width digits, "-" and round brackets for their full-width forms and for the prolonged
// sound mark "ー", which lists often use as a dash. Nothing else changes.
QString NormalizeImportText(const QString& text);

// How many half-width digits stand before the first other character, provided that character is
// not the last one of the text; otherwise 0 (also for an empty text).
int LeadingDigitCount(const QString& text);

// An imported text with its line breaks as line feeds (CR LF and a lone CR each become one), cut
// at its first NUL character.
QString TextWithLineFeeds(const QString& text);

// The lines of an imported text: a line ends at CR LF, LF or a lone CR, a final line break adds
// no empty line, and a NUL character ends the text.
QStringList ImportLines(const QString& text);

// What the subscriber import sets.
struct SubscriberFields {
    QString Ekouza1;
    QString Ekouza2;
    QString Ekouza3;
    QStringList Ekanyu;
    bool operator==(const SubscriberFields&) const = default;
};

// What the payer import sets; the recipient's name is left alone.
struct PayerFields {
    QString Ezip;
    QStringList Maddres;
    bool operator==(const PayerFields&) const = default;
};

struct SubscriberImport {
    SubscriberFields fields;  // only when nothing is missing
    int missingLine = 0;      // the first line (from 1) the layout needs but the file lacks
};

// A subscriber file: empty lines do not count. When the first line (after normalising) holds a
// "-", it is the account number in three dash-separated groups and the second line the name;
// otherwise lines 1 to 3 are the three groups as written and the last line is the name. A file
// of fewer than three lines is padded with one-blank lines first.
SubscriberImport ParseSubscriberText(const QString& text);

// A payer file: the postal code (normalised), then one address line per line; the last line is
// not used. A file of fewer than three lines is padded with empty lines first.
PayerFields ParsePayerText(const QString& text);

// The whole text of a file to import or to load into the text pane, read as every file is
// (ReadTextFile); throws Error naming the file when it cannot be read, is too large or is no
// text.
QString ReadImportFile(const QString& path);

// The most lines an import file may have: a multi-line field's lines (kMaxFieldLines), with the
// line before them (the postal code, the account number) and the last line (unused, or the
// subscriber's name). A longer file is refused, read no further than a little past the bound.
inline constexpr int kMaxImportLines = kMaxFieldLines + 2;

// Reads and parses one import file; throws Error naming the file (for a missing line as well, for
// a file of more than kMaxImportLines lines, before anything is set).
SubscriberFields ImportSubscriberFile(const QString& path);
PayerFields ImportPayerFile(const QString& path);

}  // namespace zelvora
