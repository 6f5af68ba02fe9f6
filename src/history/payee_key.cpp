/*
 * Reduces a slip's typed fields to plain strings, so that simple equality or a substring test can
 * stand for "same payee", "same amount" or "found". The payee and amount keys are stored with each
 * print and computed again for every lookup, so a change to their form stops new slips from
 * matching rows already recorded.
 */
#include "history/payee_key.h"

#include <QStringList>

namespace zelvora {

namespace {

// The decimal digits of text as ASCII digits; anything else dropped.
QString DigitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        const int value = c.digitValue();
        if (value >= 0 && value <= 9) {
            digits += QChar(u'0' + value);
        }
    }
    return digits;
}

QString WithoutBlanks(const QString& text) {
    QString kept;
    for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
        if (!c.isSpace()) {
            kept += c;
        }
    }
    return kept;
}

}  // namespace

QString PayeeKey(const SlipRecord& slip) {
    if (slip.CheckBox1) {
        const QString account = DigitsOf(slip.Ekouza1) + QLatin1Char('-') + DigitsOf(slip.Ekouza2) +
                                QLatin1Char('-') + DigitsOf(slip.Ekouza3);
        // Three parts without a digit leave just "--": the slip then names nobody, and the
        // recipient is not tried instead.
        return account == QLatin1String("--") ? QString() : QStringLiteral("account:") + account;
    }
    const QString name = WithoutBlanks(slip.Ename);
    const QString zip = DigitsOf(slip.Ezip);
    if (name.isEmpty() && zip.isEmpty()) {
        return {};
    }
    // The "|" keeps name "A1" with code "23" apart from name "A" with code "123".
    return QStringLiteral("recipient:") + name + QLatin1Char('|') + zip;
}

QString AmountKey(const SlipRecord& slip) {
    QString digits = DigitsOf(slip.SEkingaku);
    // The last digit always stays: "012,000" becomes "12000", "000" becomes "0".
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) {
        digits.remove(0, 1);
    }
    return digits;
}

QString SearchKey(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC).toLower();
}

QString SearchText(const SlipRecord& slip) {
    QStringList parts;
    // The line breaks between fields keep a one-line search from matching across two of them.
    parts << slip.Ekanyu << slip.Ename << slip.Maddres << slip.Ekouza1 << slip.Ekouza2
          << slip.Ekouza3
          << slip.Ekouza1 + QLatin1Char('-') + slip.Ekouza2 + QLatin1Char('-') + slip.Ekouza3
          << slip.SEkingaku;
    return SearchKey(parts.join(QLatin1Char('\n')));
}

}  // namespace zelvora
