#include "platform/text_layout.h"

#include <QRegularExpression>

#include "platform/shift_jis.h"

namespace zelvora {

namespace {

constexpr int kTabStopChars = 8;

bool IsWide(QChar c) {
    return shift_jis::ByteLength(QString(c)) == 2;
}

// A line may be broken after a blank, and on either side of a full-width character.
bool CanBreakBefore(const QString& text, qsizetype i) {
    if (i <= 0 || i >= text.size()) {
        return false;
    }
    const QChar before = text.at(i - 1);
    const QChar here = text.at(i);
    if (here.isLowSurrogate()) {
        return false;
    }
    // Closing punctuation stays at the end of the line it closes.
    static const QString kNoLineStart = QStringLiteral("、。，．・：；？！ー）」』】〕｝〉》’”");
    if (kNoLineStart.contains(here)) {
        return false;
    }
    return before == QLatin1Char(' ') || IsWide(before) || IsWide(here);
}

QString ExpandTabs(const QString& paragraph, const LayoutFont& font) {
    if (!paragraph.contains(QLatin1Char('\t'))) {
        return paragraph;
    }
    const int tabWidth = std::max(1, font.averageCharWidth * kTabStopChars);
    const int spaceWidth = std::max(1, font.width(QStringLiteral(" ")));
    QString expanded;
    for (const QChar c : paragraph) {
        if (c != QLatin1Char('\t')) {
            expanded.append(c);
            continue;
        }
        const int x = font.width(expanded);
        const int stop = (x / tabWidth + 1) * tabWidth;
        const int spaces = std::max(1, (stop - x + spaceWidth - 1) / spaceWidth);
        expanded.append(QString(spaces, QLatin1Char(' ')));
    }
    return expanded;
}

QString WithoutTrailingBlanks(QString text) {
    while (text.endsWith(QLatin1Char(' '))) {
        text.chop(1);
    }
    return text;
}

// Greedy wrapping at maxWidth; a piece too wide on its own is broken between characters.
QStringList Wrap(const QString& paragraph, int maxWidth, const LayoutFont& font) {
    QStringList lines;
    QString rest = paragraph;
    while (!rest.isEmpty()) {
        if (font.width(rest) <= maxWidth) {
            lines.append(rest);
            break;
        }
        qsizetype fits = 0;       // characters of rest that fit
        qsizetype lastBreak = 0;  // best break position within them
        for (qsizetype i = 1; i <= rest.size(); ++i) {
            if (i < rest.size() && rest.at(i).isLowSurrogate()) {
                continue;
            }
            if (font.width(rest.left(i)) > maxWidth) {
                break;
            }
            fits = i;
            if (CanBreakBefore(rest, i)) {
                lastBreak = i;
            }
        }
        qsizetype cut = lastBreak > 0 ? lastBreak : fits;
        if (cut == 0) {
            cut = rest.at(0).isHighSurrogate() && rest.size() > 1 ? 2 : 1;  // always progress
        }
        lines.append(WithoutTrailingBlanks(rest.left(cut)));
        rest = rest.mid(cut);
        while (rest.startsWith(QLatin1Char(' '))) {
            rest.remove(0, 1);
        }
    }
    if (lines.isEmpty()) {
        lines.append(QString());
    }
    return lines;
}

}  // namespace

QVector<PlacedLine> LayoutText(const QRect& rect, const QString& text, TextLayout layout,
                               const LayoutFont& font) {
    QVector<PlacedLine> placed;
    const int bottom = rect.top() + rect.height();
    if (layout == TextLayout::CentredLine) {
        QString line = text;
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char('\n'));
        const int y = rect.top() + (rect.height() - font.cellHeight) / 2;
        if (!line.isEmpty() && font.cellHeight <= rect.height()) {
            const int x = rect.left() + (rect.width() - font.width(line)) / 2;
            placed.append({QPoint(x, y), line});
        }
        return placed;
    }

    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    const int lineHeight =
        font.cellHeight + (layout == TextLayout::Flowing ? font.externalLeading : 0);
    int y = rect.top();
    for (QString paragraph : text.split(kLineBreak)) {
        if (layout == TextLayout::Flowing) {
            paragraph = ExpandTabs(paragraph, font);
        }
        for (const QString& line : Wrap(paragraph, rect.width(), font)) {
            if (y + font.cellHeight > bottom) {
                return placed;  // partly visible: neither this line nor any after it
            }
            if (!line.isEmpty()) {
                int x = rect.left();
                if (layout == TextLayout::CentredBlock) {
                    x += (rect.width() - font.width(line)) / 2;
                }
                placed.append({QPoint(x, y), line});
            }
            y += lineHeight;
        }
    }
    return placed;
}

}  // namespace zelvora
