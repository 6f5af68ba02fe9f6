#include "platform/text_layout.h"

#include <QStringView>
#include <algorithm>
#include <limits>

#include "platform/shift_jis.h"

namespace zelvora {

namespace {

constexpr int kTabStopChars = 8;

bool IsWide(QChar c) {
    return shift_jis::ByteLength(QString(c)) == 2;
}

// A line may be broken after a blank, and on either side of a full-width character.
bool CanBreakBefore(QStringView text, qsizetype i) {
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

// Tabs become blanks up to the next stop. Only the first reach pixels of the paragraph can be
// shown, so tabs beyond them become single blanks unmeasured: each stop measures the text before
// it, which over a whole long line of tabs would cost the square of its length.
QString ExpandTabs(const QString& paragraph, const LayoutFont& font, qint64 reach) {
    if (!paragraph.contains(QLatin1Char('\t'))) {
        return paragraph;
    }
    const int tabWidth = std::max(1, font.averageCharWidth * kTabStopChars);
    const int spaceWidth = std::max(1, font.width(QStringLiteral(" ")));
    QString expanded;
    int x = 0;
    for (const QChar c : paragraph) {
        if (c != QLatin1Char('\t')) {
            expanded.append(c);
            continue;
        }
        if (x > reach) {
            expanded.append(QLatin1Char(' '));
            continue;
        }
        x = font.width(expanded);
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

// A line may end before text[i] unless that splits a surrogate pair.
bool CanEndBefore(QStringView text, qsizetype i) {
    return i >= text.size() || !text.at(i).isLowSurrogate();
}

// The first place at or after i where a line may end.
qsizetype LineEndFrom(QStringView text, qsizetype i) {
    while (!CanEndBefore(text, i)) {
        ++i;
    }
    return i;
}

// The length of the longest start of text, ending where a line may end, at most maxWidth wide
// (0 when not even one character fits). A start of a text is never wider than a longer start
// (advances are not negative), so a window that doubles until too wide and is then halved finds
// it by measuring a few starts no longer than twice the line: the time stays linear in the text
// that fits, however long the text.
qsizetype FittingLength(QStringView text, int maxWidth, const LayoutFont& font) {
    constexpr qsizetype kFirstWindow = 32;
    const auto fits = [&](qsizetype length) {
        return font.width(text.left(length).toString()) <= maxWidth;
    };
    qsizetype fitting = 0;  // a length known to fit
    qsizetype tooWide = LineEndFrom(text, std::min(kFirstWindow, text.size()));
    while (fits(tooWide)) {
        fitting = tooWide;
        if (fitting == text.size()) {
            return fitting;
        }
        tooWide = LineEndFrom(text, std::min(2 * fitting, text.size()));
    }
    while (true) {
        qsizetype middle = LineEndFrom(text, fitting + (tooWide - fitting) / 2);
        if (middle >= tooWide) {
            middle = fitting + (tooWide - fitting) / 2;
            while (middle > fitting && !CanEndBefore(text, middle)) {
                --middle;
            }
        }
        if (middle <= fitting) {
            return fitting;
        }
        (fits(middle) ? fitting : tooWide) = middle;
    }
}

// Greedy wrapping at maxWidth into at most maxLines lines (those below the box are never
// drawn); a piece too wide on its own is broken between characters.
QStringList Wrap(QStringView paragraph, int maxWidth, qsizetype maxLines, const LayoutFont& font) {
    QStringList lines;
    QStringView rest = paragraph;
    while (!rest.isEmpty() && lines.size() < maxLines) {
        const qsizetype fits = FittingLength(rest, maxWidth, font);
        if (fits == rest.size()) {
            lines.append(rest.toString());
            break;
        }
        qsizetype cut = fits;  // the last break within what fits, else all that fits
        for (qsizetype i = fits; i > 0; --i) {
            if (CanBreakBefore(rest, i)) {
                cut = i;
                break;
            }
        }
        if (cut == 0) {
            cut = rest.at(0).isHighSurrogate() && rest.size() > 1 ? 2 : 1;  // always progress
        }
        lines.append(WithoutTrailingBlanks(rest.left(cut).toString()));
        rest = rest.mid(cut);
        while (rest.startsWith(QLatin1Char(' '))) {
            rest = rest.mid(1);
        }
    }
    if (lines.isEmpty()) {
        lines.append(QString());
    }
    return lines;
}

// The text's lines, broken at CR LF, CR and LF alike; empty ones kept.
QStringList Paragraphs(const QString& text) {
    QStringList paragraphs;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            paragraphs.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n')) {
                ++i;
            }
            start = i + 1;
        }
    }
    paragraphs.append(text.mid(start));
    return paragraphs;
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

    const int lineHeight =
        font.cellHeight + (layout == TextLayout::Flowing ? font.externalLeading : 0);
    int y = rect.top();
    for (QString paragraph : Paragraphs(text)) {
        // Only the lines that still fit are wrapped, so a long text costs what its shown part does.
        if (y + font.cellHeight > bottom) {
            return placed;
        }
        const qsizetype roomFor = lineHeight > 0 ? (bottom - font.cellHeight - y) / lineHeight + 1
                                                 : std::numeric_limits<qsizetype>::max();
        if (layout == TextLayout::Flowing) {
            // Each shown line takes at most the box's width, and the blanks of a tab at its end
            // and the start of the next; twice that leaves room for how widths add up.
            const qint64 tabWidth = std::max(1, font.averageCharWidth * kTabStopChars);
            const qint64 reach = 2 * std::min<qint64>(roomFor, 1 << 20) *
                                 (static_cast<qint64>(rect.width()) + 2 * tabWidth);
            paragraph = ExpandTabs(paragraph, font, reach);
        }
        for (const QString& line : Wrap(paragraph, rect.width(), roomFor, font)) {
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
