#include "render/digit_fields.h"

namespace zelvora {

bool IsHalfWidthDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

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

std::vector<DigitFieldProblem> DigitFieldProblems(const SlipRecord& slip, bool printedOnly) {
    const struct {
        const char* field;
        const char16_t* label;
        const QString& text;
        bool printed;
    } fields[] = {
        {"Ekouza1", u"口座番号（左）", slip.Ekouza1, slip.CheckBox1},
        {"Ekouza2", u"口座番号（中）", slip.Ekouza2, slip.CheckBox1},
        {"Ekouza3", u"口座番号（右）", slip.Ekouza3, slip.CheckBox1},
        {"SEkingaku", u"金額", slip.SEkingaku, slip.CheckBox2},
    };
    std::vector<DigitFieldProblem> problems;
    for (const auto& f : fields) {
        if (IsHalfWidthDigits(f.text) || (printedOnly && !f.printed)) {
            continue;
        }
        problems.push_back({QString::fromLatin1(f.field), QString::fromUtf16(f.label), f.text,
                            DigitsMeant(f.text)});
    }
    return problems;
}

QString DigitFieldQuestion(const DigitFieldProblem& problem) {
    QString text =
        QStringLiteral("%1「%2」に半角数字以外の文字があります。").arg(problem.label, problem.text);
    if (problem.digits) {
        text += QStringLiteral("\n「%1」に直して印刷しますか？").arg(*problem.digits);
    } else {
        text += QStringLiteral("\nこのまま印刷すると、正しい欄に印字されないことがあります。");
    }
    return text;
}

}  // namespace zelvora
