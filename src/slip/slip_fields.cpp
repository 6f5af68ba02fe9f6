#include "slip/slip_fields.h"

#include <QHash>
#include <array>

namespace zelvora {

namespace {

using R = SlipRecord;

// Fills the parts common to all kinds and leaves the four member pointers null; the builder that
// calls it sets the one that fits the kind. The texts are kept as bare pointers, not copied, so
// they must live as long as the table, as string literals and the constants below do.
SlipField Row(const char* name, SlipFieldKind kind, const char* section, const char* key,
              const char* absent, int limit, const char* label) {
    SlipField field{};
    field.name = name;
    field.kind = kind;
    field.section = section;
    field.key = key;
    field.absent = absent;
    field.typingLimit = limit;
    field.label = label;
    return field;
}

// The key is passed apart from the name because the two can differ: Eseikyu is stored under
// "Esaikyu".
SlipField Line(const char* name, QString R::*member, const char* section, const char* key,
               const char* absent, int limit, const char* label) {
    SlipField field = Row(name, SlipFieldKind::Line, section, key, absent, limit, label);
    field.text = member;
    return field;
}

SlipField Size(const char* name, int R::*member, const char* section, const char* absent,
               int fallback, int limit, const char* label) {
    SlipField field = Row(name, SlipFieldKind::Size, section, name, absent, limit, label);
    field.number = member;
    field.fallback = fallback;
    return field;
}

SlipField Font(const char* name, QString R::*member, const char* section, const char* absent,
               const char* label) {
    SlipField field = Row(name, SlipFieldKind::Font, section, name, absent, 0, label);
    field.text = member;
    return field;
}

// The key given here is that of the line count. It follows no fixed pattern: Ekanyu has
// "Ekanyucount", but Maddres uses its own name.
SlipField Lines(const char* name, QStringList R::*member, const char* section, const char* countKey,
                const char* label) {
    SlipField field = Row(name, SlipFieldKind::Lines, section, countKey, "", 0, label);
    field.lines = member;
    return field;
}

SlipField Flag(const char* name, bool R::*member, const char* section, const char* absent,
               const char* label) {
    SlipField field = Row(name, SlipFieldKind::Flag, section, name, absent, 0, label);
    field.flag = member;
    return field;
}

// Absent keys select index 0, the "（なし）" entry of both lists. Only the address of entries is kept,
// so the list must outlive the table; in return it need not be constructed yet when the table is
// built.
SlipField Choice(const char* name, int R::*member, const char* section, const QStringList& entries,
                 const char* label) {
    SlipField field = Row(name, SlipFieldKind::Choice, section, name, "0", 0, label);
    field.entries = &entries;
    field.choice = member;
    return field;
}

// Takes the entry by value and returns the changed copy, so that it can be wrapped around any
// builder inside the table's initialiser.
SlipField Column(SlipField field, const char* columnLabel) {
    field.columnLabel = columnLabel;
    return field;
}

SlipField CopiedInto(SlipField field, const char* section) {
    field.copySection = section;
    return field;
}

// Font names are kept even when not installed here: a document may come from another machine.
constexpr char kGothic[] = "ＭＳ ゴシック";
constexpr char kMincho[] = "ＭＳ 明朝";
// Limits count characters, not values: three allow sizes up to 999, and five leave room for a
// signed shift such as "-1234".
constexpr int kSizeLimit = 3;
constexpr int kOffsetLimit = 5;

// The order is the files' key order; reading in it lets CheckBox4 be read after CheckBox1.
std::span<const SlipField> Table() {
    static const std::array fields = {
        Flag("CheckBox1", &R::CheckBox1, "TabSheet1", "0", "振替先口座番号・加入者名を印刷する"),
        Column(Line("Ekouza1", &R::Ekouza1, "TabSheet1", "Ekouza1", "", 5, "振替先口座番号１"),
               "口座番号1"),
        Column(Line("Ekouza2", &R::Ekouza2, "TabSheet1", "Ekouza2", "", 1, "振替先口座番号２"),
               "口座番号2"),
        Column(Line("Ekouza3", &R::Ekouza3, "TabSheet1", "Ekouza3", "", 8, "振替先口座番号３"),
               "口座番号3"),
        Font("CBfont1", &R::CBfont1, "TabSheet1", kGothic, "口座番号のフォント名"),
        Column(Lines("Ekanyu", &R::Ekanyu, "TabSheet1", "Ekanyucount", "振替先加入者名"),
               "加入者名"),
        Font("CBfont5", &R::CBfont5, "TabSheet1", kGothic, "加入者名のフォント名"),
        Size("SEfont5", &R::SEfont5, "TabSheet1", "10", 12, kSizeLimit, "加入者名のサイズ"),
        Flag("CheckBoxfont5", &R::CheckBoxfont5, "TabSheet1", "0", "加入者名のサイズを自動設定"),
        Size("SpinEditFont1", &R::SpinEditFont1, "TabSheet1", "12", 12, kSizeLimit,
             "口座番号のサイズ"),
        Column(Choice("ComboBox11", &R::ComboBox11, "TabSheet1", kCategoryEntries, "区分"), "区分"),
        Column(Choice("ComboBox12", &R::ComboBox12, "TabSheet1", kSpecialHandlingEntries,
                      "特殊取扱指定"),
               "特殊取扱"),
        Column(Line("Eseikyu", &R::Eseikyu, "TabSheet1", "Esaikyu", "", 40, "請求日付"),
               "請求日付"),
        // An absent payout number keeps the one held; the recipient's page stores a copy.
        Column(CopiedInto(Line("Eharaikouza2", &R::Eharaikouza2, "TabSheet1", "Eharaikouza2",
                               nullptr, 5, "払出書番号"),
                          "TabSheet4"),
               "払出書番号"),

        Flag("SBhikae", &R::SBhikae, "ToolBar", "1", "控えを印刷する"),

        Flag("CheckBox2", &R::CheckBox2, "TabSheet2", "0", "金額を印刷する"),
        Column(Line("SEkingaku", &R::SEkingaku, "TabSheet2", "SEkingaku", "1000", 10, "金額"),
               "金額"),
        Font("CBfont2", &R::CBfont2, "TabSheet2", kGothic, "金額のフォント名"),
        Size("SpinEditFont2", &R::SpinEditFont2, "TabSheet2", "12", 12, kSizeLimit, "金額のサイズ"),
        Size("SEtsushin", &R::SEtsushin, "TabSheet2", "10", 10, kSizeLimit, "通信文のサイズ"),
        Flag("CheckBox5", &R::CheckBox5, "TabSheet2", "0", "摘要を印刷する"),

        Flag("CheckBox3", &R::CheckBox3, "TabSheet3", "0", "通信欄を印刷する"),
        Column(Lines("MemoTsuushin", &R::MemoTsuushin, "TabSheet3", "MemoTsuushincount", "通信文"),
               "通信欄"),
        Font("CBfont3", &R::CBfont3, "TabSheet3", kMincho, "通信文のフォント名"),

        Flag("CheckBox4", &R::CheckBox4, "TabSheet4", "0", "受取人を印刷する"),
        Column(Line("Ezip", &R::Ezip, "TabSheet4", "Ezip", "", 8, "郵便番号"), "郵便番号"),
        Font("CBfont4", &R::CBfont4, "TabSheet4", kGothic, "受取人のフォント名"),
        Column(Lines("Maddres", &R::Maddres, "TabSheet4", "Maddres", "住所"), "住所"),
        Size("SEfont4", &R::SEfont4, "TabSheet4", "11", 9, kSizeLimit, "住所のサイズ"),
        Size("SEfont441", &R::SEfont441, "TabSheet4", "12", 12, kSizeLimit, "名前のサイズ"),
        Column(Line("Ename", &R::Ename, "TabSheet4", "Ename", "", 0, "名前"), "名前"),

        Size("SEleftright", &R::SEleftright, "TabSheet99", "0", 0, kOffsetLimit,
             "全体印刷位置　右へ"),
        Size("SEtopbottom", &R::SEtopbottom, "TabSheet99", "0", 0, kOffsetLimit,
             "全体印刷位置　下へ"),
    };
    return fields;
}

}  // namespace

QString SlipField::Text(const SlipRecord& slip) const {
    switch (kind) {
        case SlipFieldKind::Lines:
            return TextOf(slip.*lines);
        case SlipFieldKind::Flag:
            return slip.*flag ? QStringLiteral("1") : QStringLiteral("0");
        case SlipFieldKind::Choice:
            return QString::number(slip.*choice);
        case SlipFieldKind::Size:
            return QString::number(slip.*number);
        case SlipFieldKind::Line:
        case SlipFieldKind::Font:
            break;
    }
    return slip.*text;
}

void SlipField::SetText(SlipRecord& slip, const QString& value) const {
    switch (kind) {
        case SlipFieldKind::Lines:
            slip.*lines = LinesOf(value);
            return;
        case SlipFieldKind::Flag:
            slip.*flag = IntegerOr(value, 0) != 0;
            return;
        case SlipFieldKind::Choice:
            slip.*choice = IntegerOr(value, -1);
            return;
        case SlipFieldKind::Size:
            slip.*number = IntegerOr(value, fallback);
            return;
        case SlipFieldKind::Line:
        case SlipFieldKind::Font:
            break;
    }
    slip.*text = value;
}

QStringList SlipField::Lines(const SlipRecord& slip) const {
    // A field of another kind gives exactly one line, even when its text is empty.
    return kind == SlipFieldKind::Lines ? slip.*lines : QStringList{Text(slip)};
}

void SlipField::SetLines(SlipRecord& slip, const QStringList& value) const {
    if (kind == SlipFieldKind::Lines) {
        slip.*lines = value;
    } else {
        // Lines after the first are dropped. An empty list yields an empty text, which clears a
        // text field, turns a flag off and sets a choice to -1.
        SetText(slip, value.value(0));
    }
}

std::span<const SlipField> SlipFields() {
    return Table();
}

const SlipField* FindSlipField(const QString& name) {
    // Asked for every control of a window as it is named, and for every problem of every slip
    // checked: a walk through the table making each name a string would add up.
    static const QHash<QString, const SlipField*> byName = [] {
        // The map holds pointers into the static table, so callers get a shared entry that they
        // must not delete.
        QHash<QString, const SlipField*> fields;
        for (const SlipField& field : Table()) {
            if (!fields.contains(field.Name())) {  // the first of a name, as a walk finds
                fields.insert(field.Name(), &field);
            }
        }
        return fields;
    }();
    return byName.value(name, nullptr);
}

}  // namespace zelvora
