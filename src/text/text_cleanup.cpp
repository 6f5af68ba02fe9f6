/*
 * Text functions without shared state: each takes the whole text and returns a changed copy. The
 * ones that work line by line split at line feeds only, so other line breaks have to be converted
 * before the call.
 */
#include "text/text_cleanup.h"

#include <QStringList>

namespace zelvora {

namespace {

bool IsBlankOrControl(QChar c) {
    return c.unicode() <= 0x20;
}

}  // namespace

QString FullWidthDigitsToHalfWidth(const QString& text) {
    QString result = text;
    for (char16_t digit = 0; digit < 10; ++digit) {
        // Both digit rows run in the same order, so one offset serves both: for 3, "３" becomes
        // "3".
        result.replace(QChar(u'０' + digit), QChar(u'0' + digit));
    }
    return result;
}

QString RemoveTabsAndOuterBlanks(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // Tabs inside the line go as well, so "\t a\tb " ends up as "ab".
        line.remove(QLatin1Char('\t'));
        qsizetype begin = 0;
        qsizetype end = line.size();
        // The test against end comes first: in a line of blanks begin meets end, and mid below
        // returns an empty string.
        while (begin < end && IsBlankOrControl(line.at(begin))) {
            ++begin;
        }
        while (end > begin && IsBlankOrControl(line.at(end - 1))) {
            --end;
        }
        line = line.mid(begin, end - begin);
    }
    return lines.join(QLatin1Char('\n'));
}

QString RemoveEmptyLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

QString RemoveCommas(const QString& text) {
    QString result = text;
    result.remove(QLatin1Char(','));
    result.remove(u'，');
    return result;
}

}  // namespace zelvora
