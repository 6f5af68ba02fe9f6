#include "slip/slip_record.h"

#include "platform/text_file.h"

namespace zelvora {

// A slip stores the index, so the order of the entries is part of the saved data.
const QStringList kCategoryEntries = {QStringLiteral("（なし）"), QStringLiteral("１．払出"),
                                      QStringLiteral("２．振替")};

const QStringList kSpecialHandlingEntries = {
    QStringLiteral("（なし）"),       QStringLiteral("１．証書速達"),
    QStringLiteral("２．本人払出"),   QStringLiteral("３．寄附金"),
    QStringLiteral("４．加入者交付"), QStringLiteral("５．払渡未済通知"),
    QStringLiteral("６．払渡済通知")};

SlipRecord NewSlipFrom(const SlipRecord& slip) {
    // Copying first means that a member added later is carried over unless it is cleared below.
    SlipRecord fresh = slip;
    fresh.CheckBox1 = fresh.CheckBox2 = fresh.CheckBox3 = fresh.CheckBox4 = fresh.CheckBox5 = false;
    fresh.Ekouza1.clear();
    fresh.Ekouza2.clear();
    fresh.Ekouza3.clear();
    fresh.Ekanyu.clear();
    fresh.SEkingaku = QStringLiteral("0");
    fresh.MemoTsuushin.clear();
    fresh.Ezip.clear();
    fresh.Maddres.clear();
    fresh.ComboBox11 = 0;
    fresh.ComboBox12 = 0;
    fresh.Eharaikouza2.clear();
    fresh.Eseikyu.clear();
    fresh.Ename.clear();
    return fresh;
}

QString ChoiceText(const QStringList& entries, int index) {
    return index >= 0 && index < entries.size() ? entries.at(index) : QString();
}

std::optional<int> IntegerOf(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int IntegerOr(const QString& text, int def) {
    return IntegerOf(text).value_or(def);
}

QStringList LinesOf(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    QStringList lines = LineBreaksAsNewlines(text).split(QLatin1Char('\n'));
    if (lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QString TextOf(const QStringList& lines) {
    return lines.join(QLatin1Char('\n'));
}

QStringList DigitFieldCharacters(const QString& field) {
    qsizetype begin = 0;
    qsizetype end = field.size();
    // Blanks between characters stay and take a box of their own.
    while (begin < end && field.at(begin).unicode() <= 0x20) {
        ++begin;
    }
    while (end > begin && field.at(end - 1).unicode() <= 0x20) {
        --end;
    }
    QStringList characters;
    for (qsizetype i = begin; i < end; ++i) {
        const qsizetype length =
            field.at(i).isHighSurrogate() && i + 1 < end && field.at(i + 1).isLowSurrogate() ? 2
                                                                                             : 1;
        characters.append(field.mid(i, length));
        // The loop's own step adds the other 1, so a pair is passed over whole.
        i += length - 1;
    }
    return characters;
}

// The first `count` characters of field, right-aligned so that the last lands in cell lastCell.
static void FillRightAligned(DigitCells& cells, const QString& field, int count, int lastCell) {
    const QStringList characters = DigitFieldCharacters(field);
    const int n = static_cast<int>(std::min<qsizetype>(characters.size(), count));
    for (int k = 1; k <= n; ++k) {
        // Counts k from the right: "123" with count 5 and lastCell 5 puts "3" in cell 5, "2" in 4
        // and "1" in 3. A longer "1234567" keeps "12345".
        cells[static_cast<size_t>(lastCell + 1 - k)] = characters.at(n - k);
    }
}

DigitCells BuildDigitGrid(const SlipRecord& slip) {
    DigitCells cells;
    // The fields fill cells 1..5, 6, 8..14, 16..25 and 26..30 at most, so none overlaps another.
    FillRightAligned(cells, slip.Ekouza1, 5, 5);
    FillRightAligned(cells, slip.Ekouza2, 1, 6);
    FillRightAligned(cells, slip.Ekouza3, 7, 14);
    FillRightAligned(cells, slip.SEkingaku, 10, 25);
    FillRightAligned(cells, slip.Eharaikouza2, 5, 30);
    return cells;
}

}  // namespace zelvora
