#pragma once

#include <QString>

namespace zelvora {

// The text pane's clean-up operations, on the pane's whole text with its lines separated by
// line feeds.

// Every full-width digit "０" to "９" becomes its half-width digit; nothing else changes.
QString FullWidthDigitsToHalfWidth(const QString& text);

// In every line: TABs removed, then blanks and control characters (codes up to 32) at both ends
// of the line. The full-width blank stays. Lines that become empty stay as empty lines.
QString RemoveTabsAndOuterBlanks(const QString& text);

// Drops the lines of length zero; a line of blanks stays.
QString RemoveEmptyLines(const QString& text);

// Removes every half-width and full-width comma.
QString RemoveCommas(const QString& text);

}  // namespace zelvora
