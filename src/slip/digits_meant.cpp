#include "slip/digits_meant.h"

namespace zelvora {

std::optional<QString> DigitsMeant(const QString& text) {
    QString digits;
    for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        } else if (c == QLatin1Char(',') || c.isSpace() || c == QChar(0x00A5) ||
                   c == QLatin1Char('\\') || c == QChar(0x5186)) {
            continue;  // grouping, spacing, "¥" and "円" carry no digit
        } else {
            return std::nullopt;
        }
    }
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    return digits;
}

}  // namespace zelvora
