/*
 * Flattens a settings record and the item positions into a single JSON object without nesting. The
 * function keeps no state and changes neither argument: the slip's fields are copied under their
 * own names, the two shifts are added as numbers, and the positions follow. Text made of several
 * lines becomes an array.
 */
#include "cli/slip_json.h"

#include <QJsonArray>

namespace zelvora::cli {

// The keys are what readers of the JSON look up, so changing one changes the output format even if
// the member behind it stays the same. Each key must be given once, since QJsonObject keeps a
// single value per key and a repeated one would silently replace the other. A field added to the
// record does not appear until it is listed here.
QJsonObject SlipJson(const SlipRecord& slip, const PrintPositions& positions) {
    // Gives one array element per line, so line breaks need no escaping inside a string; an empty
    // list becomes [] and not null.
    const auto lines = [](const QStringList& list) { return QJsonArray::fromStringList(list); };
    // The order of entries is for the reader of the code alone, because QJsonObject sorts its
    // keys. The shift appears in two forms: SEleftright and SEtopbottom as the record holds them,
    // and LeftRightOffset and TopBottomOffset as the integers from IntegerOr, with 0 as the
    // fallback.
    return QJsonObject{
        {QStringLiteral("CheckBox1"), slip.CheckBox1},
        {QStringLiteral("Ekouza1"), slip.Ekouza1},
        {QStringLiteral("Ekouza2"), slip.Ekouza2},
        {QStringLiteral("Ekouza3"), slip.Ekouza3},
        {QStringLiteral("CBfont1"), slip.CBfont1},
        {QStringLiteral("SpinEditFont1"), slip.SpinEditFont1},
        {QStringLiteral("Ekanyu"), lines(slip.Ekanyu)},
        {QStringLiteral("CBfont5"), slip.CBfont5},
        {QStringLiteral("SEfont5"), slip.SEfont5},
        {QStringLiteral("CheckBoxfont5"), slip.CheckBoxfont5},
        {QStringLiteral("CheckBox4"), slip.CheckBox4},
        {QStringLiteral("Ezip"), slip.Ezip},
        {QStringLiteral("Maddres"), lines(slip.Maddres)},
        {QStringLiteral("Ename"), slip.Ename},
        {QStringLiteral("CBfont4"), slip.CBfont4},
        {QStringLiteral("SEfont4"), slip.SEfont4},
        {QStringLiteral("SEfont441"), slip.SEfont441},
        {QStringLiteral("CheckBox2"), slip.CheckBox2},
        {QStringLiteral("SEkingaku"), slip.SEkingaku},
        {QStringLiteral("CBfont2"), slip.CBfont2},
        {QStringLiteral("SpinEditFont2"), slip.SpinEditFont2},
        {QStringLiteral("CheckBox3"), slip.CheckBox3},
        {QStringLiteral("MemoTsuushin"), lines(slip.MemoTsuushin)},
        {QStringLiteral("CBfont3"), slip.CBfont3},
        {QStringLiteral("SEtsushin"), slip.SEtsushin},
        {QStringLiteral("ComboBox11"), slip.ComboBox11},
        {QStringLiteral("Eharaikouza2"), slip.Eharaikouza2},
        {QStringLiteral("ComboBox12"), slip.ComboBox12},
        {QStringLiteral("Eseikyu"), slip.Eseikyu},
        {QStringLiteral("CheckBox5"), slip.CheckBox5},
        {QStringLiteral("SEleftright"), slip.SEleftright},
        {QStringLiteral("SEtopbottom"), slip.SEtopbottom},
        {QStringLiteral("SBhikae"), slip.SBhikae},
        {QStringLiteral("LeftRightOffset"), IntegerOr(slip.SEleftright, 0)},
        {QStringLiteral("TopBottomOffset"), IntegerOr(slip.SEtopbottom, 0)},
        {QStringLiteral("SEkanyuLleft"), positions.SEkanyuLleft},
        {QStringLiteral("SEkanyuLright"), positions.SEkanyuLright},
        {QStringLiteral("SEkanyuLtop"), positions.SEkanyuLtop},
        {QStringLiteral("SEkanyuLbottom"), positions.SEkanyuLbottom},
        {QStringLiteral("SEkouza1"), positions.SEkouza1},
        {QStringLiteral("SEharaiLleft"), positions.SEharaiLleft},
        {QStringLiteral("SEharaiLright"), positions.SEharaiLright},
        {QStringLiteral("SEharaiLtop"), positions.SEharaiLtop},
        {QStringLiteral("SEharaiLbottom"), positions.SEharaiLbottom},
        {QStringLiteral("SEzipleft"), positions.SEzipleft},
        {QStringLiteral("SEziptop"), positions.SEziptop},
        {QStringLiteral("SEharainameLeft"), positions.SEharainameLeft},
        {QStringLiteral("SEharainameRight"), positions.SEharainameRight},
        {QStringLiteral("SEharainameTop"), positions.SEharainameTop},
        {QStringLiteral("SEharainameBottom"), positions.SEharainameBottom},
        {QStringLiteral("SEkingakLeft"), positions.SEkingakLeft},
        {QStringLiteral("SEkingakRight"), positions.SEkingakRight},
        {QStringLiteral("SEkingakTop"), positions.SEkingakTop},
        {QStringLiteral("SEkingakBottom"), positions.SEkingakBottom},
        {QStringLiteral("SEtokushu"), positions.SEtokushu},
    };
}

}  // namespace zelvora::cli
