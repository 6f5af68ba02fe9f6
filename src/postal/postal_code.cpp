#include "postal/postal_code.h"

namespace zelvora {

namespace {

constexpr char16_t kPostalMark = u'〒';

// The hyphen-like characters people and input methods put between the two groups.
bool IsHyphen(QChar c) {
    switch (c.unicode()) {
        case u'-':
        case u'ー':
        case u'ｰ':
        case u'－':
        case u'‐':
        case u'‑':
        case u'‒':
        case u'–':
        case u'—':
        case u'−':
            return true;
        default:
            return false;
    }
}

// The ASCII digit for a half-width or full-width digit; nothing for anything else.
std::optional<QChar> AsciiDigit(QChar c) {
    if (c >= u'0' && c <= u'9') {
        return c;
    }
    if (c >= u'０' && c <= u'９') {
        return QChar(u'0' + (c.unicode() - u'０'));
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> NormalizePostalCode(const QString& text) {
    QString rest = text.trimmed();
    if (rest.startsWith(kPostalMark)) {
        rest = rest.mid(1).trimmed();
    }
    QString digits;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (i == 3 && IsHyphen(rest.at(i))) {  // only between the two groups
            continue;
        }
        const std::optional<QChar> digit = AsciiDigit(rest.at(i));
        if (!digit || digits.size() == 7) {
            return std::nullopt;
        }
        digits += *digit;
    }
    if (digits.size() != 7) {
        return std::nullopt;
    }
    return digits;
}

QString DisplayPostalCode(const QString& digits) {
    return digits.left(3) + QLatin1Char('-') + digits.mid(3);
}

}  // namespace zelvora
