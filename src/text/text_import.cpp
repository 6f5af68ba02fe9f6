/*
 * Turns a text file into the account number and name, or the postal code and address, of a slip.
 * Raw text is first cut into lines, the parsers then pick fields by line position, and the two
 * file importers at the end wrap reading and parsing. The parsers throw no Error themselves: a
 * short subscriber layout comes back as a line number, which the importer turns into an Error
 * naming the file. Nothing here touches a slip; callers get plain field structs.
 */
#include "text/text_import.h"

#include <QDir>
#include <utility>

#include "platform/error.h"
#include "platform/text_file.h"
#include "text/text_cleanup.h"

namespace zelvora {

namespace {

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Removes the first count characters and the one after them, keeping surrogate pairs whole.
void DropPrefixAndSeparator(QString& text, int count) {
    qsizetype end = std::min<qsizetype>(count + 1, text.size());
    if (end < text.size() && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate()) {
        ++end;
    }
    text.remove(0, end);
}

}  // namespace

QString NormalizeImportText(const QString& text) {
    QString result = FullWidthDigitsToHalfWidth(text);
    result.replace(u'－', u'-');
    result.replace(u'ー', u'-');
    result.replace(u'（', u'(');
    result.replace(u'）', u')');
    return result;
}

int LeadingDigitCount(const QString& text) {
    // The loop stops before the last character, so "123-4" gives 3 while "123" and "123-" give 0.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (!IsDigit(text.at(i))) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

QString TextWithLineFeeds(const QString& text) {
    QString result = text;
    const qsizetype nul = result.indexOf(QChar(u'\0'));
    if (nul >= 0) {
        result.truncate(nul);
    }
    return LineBreaksAsNewlines(result);
}

QStringList ImportLines(const QString& text) {
    const QString whole = TextWithLineFeeds(text);
    if (whole.isEmpty()) {
        return {};
    }
    QStringList lines = whole.split(QLatin1Char('\n'));
    if (whole.endsWith(QLatin1Char('\n'))) {
        lines.removeLast();
    }
    return lines;
}

SubscriberImport ParseSubscriberText(const QString& text) {
    QStringList lines = ImportLines(text);
    if (lines.size() < 3) {
        for (int i = 0; i < 6; ++i) {
            lines.append(QStringLiteral(" "));
        }
    }
    lines.removeAll(QString());

    SubscriberImport result;
    if (lines.isEmpty()) {
        result.missingLine = 1;
        return result;
    }
    QString account = NormalizeImportText(lines.at(0));
    SubscriberFields& fields = result.fields;
    if (account.contains(QLatin1Char('-'))) {
        if (lines.size() < 2) {
            result.missingLine = 2;
            return result;
        }
        const int first = LeadingDigitCount(account);
        fields.Ekouza1 = account.left(first);
        DropPrefixAndSeparator(account, first);
        const int second = LeadingDigitCount(account);
        fields.Ekouza2 = account.left(second);
        DropPrefixAndSeparator(account, second);
        fields.Ekouza3 = account;
        fields.Ekanyu = {lines.at(1)};
    } else {
        if (lines.size() < 3) {
            result.missingLine = static_cast<int>(lines.size()) + 1;
            return result;
        }
        // Taken from the lines, not from account, so full-width digits stay as written here.
        fields.Ekouza1 = lines.at(0);
        fields.Ekouza2 = lines.at(1);
        fields.Ekouza3 = lines.at(2);
        // With exactly three lines the third is both the last group and the name.
        fields.Ekanyu = {lines.constLast()};
    }
    return result;
}

PayerFields ParsePayerText(const QString& text) {
    QStringList lines = ImportLines(text);
    // Padding also makes the first line exist for an empty text. Two lines become five, so the
    // address is the second line and two empty ones.
    if (lines.size() < 3) {
        for (int i = 0; i < 3; ++i) {
            lines.append(QString());
        }
    }
    PayerFields fields;
    // The postal mark is no part of the code: the postal lookup takes it off too.
    QString zip = NormalizeImportText(lines.at(0)).trimmed();
    if (zip.startsWith(QChar(u'〒'))) {
        zip = zip.mid(1).trimmed();
    }
    fields.Ezip = zip;
    fields.Maddres = lines.mid(1, lines.size() - 2);
    return fields;
}

QString ReadImportFile(const QString& path) {
    // Larger files are no customer list, and reading them whole would freeze the window.
    TextFileResult read = ReadTextFile(path, kMaxTextFileBytes);
    if (!read.error.isEmpty()) {
        throw Error(read.error);
    }
    return std::move(read.text);
}

namespace {

// An import file read no further than its fields take (kMaxImportLines).
QString ReadBoundedImportFile(const QString& path) {
    TextFileResult read = ReadTextFile(path, kMaxTextFileBytes, kMaxImportLines);
    if (!read.error.isEmpty()) {
        throw Error(read.error);
    }
    return std::move(read.text);
}

}  // namespace

SubscriberFields ImportSubscriberFile(const QString& path) {
    const SubscriberImport parsed = ParseSubscriberText(ReadBoundedImportFile(path));
    // Checked before the fields are handed out, as they are left empty when a line is missing.
    if (parsed.missingLine > 0) {
        throw Error(QStringLiteral("%1 の %2 行目がありません。")
                        .arg(ShownPath(path))
                        .arg(parsed.missingLine));
    }
    return parsed.fields;
}

PayerFields ImportPayerFile(const QString& path) {
    return ParsePayerText(ReadBoundedImportFile(path));
}

}  // namespace zelvora
