/*
 * Finds the slip's digit fields that hold other characters and words the question about them. One
 * table ties each field to its text, box count and print switch through member pointers.
 * DigitFieldProblems() walks it, tests the texts and asks DigitsMeant() for a replacement, and
 * DigitFieldQuestion() turns one result into text.
 */
#include "render/digit_fields.h"

namespace zelvora {

// Compares character codes, so full-width digits fail: they lie above '9'.
bool IsHalfWidthDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

std::span<const DigitField> DigitFields() {
    // The boxes are those the digit grid fills (BuildDigitGrid).
    static const DigitField fields[] = {
        {"Ekouza1", u"口座番号（左）", &SlipRecord::Ekouza1, 5, &SlipRecord::CheckBox1},
        {"Ekouza2", u"口座番号（中）", &SlipRecord::Ekouza2, 1, &SlipRecord::CheckBox1},
        {"Ekouza3", u"口座番号（右）", &SlipRecord::Ekouza3, 7, &SlipRecord::CheckBox1},
        {"Eharaikouza2", u"払出書番号", &SlipRecord::Eharaikouza2, 5, nullptr},
        {"SEkingaku", u"金額", &SlipRecord::SEkingaku, 10, &SlipRecord::CheckBox2},
    };
    return fields;
}

std::vector<DigitFieldProblem> DigitFieldProblems(const SlipRecord& slip, bool printedOnly) {
    std::vector<DigitFieldProblem> problems;
    for (const DigitField& field : DigitFields()) {
        // The payout number has no question of its own: the slip check reports it.
        if (field.printSwitch == nullptr) {
            continue;
        }
        const QString& text = slip.*field.text;
        // An amount of 25,800 fails at the comma and is reported, unless printedOnly is set and
        // CheckBox2 is off.
        if (IsHalfWidthDigits(text) || (printedOnly && !(slip.*field.printSwitch))) {
            continue;
        }
        problems.push_back({QString::fromLatin1(field.name), QString::fromUtf16(field.label), text,
                            DigitsMeant(text)});
    }
    return problems;
}

QString DigitFieldQuestion(const DigitFieldProblem& problem) {
    // Passing both texts to one arg() call keeps a %2 typed by the user from being replaced.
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
