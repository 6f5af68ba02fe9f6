#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zelvora {

// The data of one payout slip. Members are named as the main window's controls that edit them
// (and as the settings file's keys). Sizes (points) and the whole-print shift (0.1 mm) are
// numbers, read once where files, JSON, rows and the form's fields are read.
struct SlipRecord {
    // "振替先指定"
    bool CheckBox1 = false;
    QString Ekouza1;
    QString Ekouza2;
    QString Ekouza3;
    QString CBfont1;  // font face name; empty when none is selected
    int SpinEditFont1 = 12;
    QStringList Ekanyu;
    QString CBfont5;
    int SEfont5 = 20;
    bool CheckBoxfont5 = false;

    // "受取人指定"
    bool CheckBox4 = false;
    QString Ezip;
    QStringList Maddres;
    QString Ename;
    QString CBfont4;
    int SEfont4 = 9;
    int SEfont441 = 14;

    // "　金　額　"
    bool CheckBox2 = false;
    QString SEkingaku = QStringLiteral("1000");
    QString CBfont2;
    int SpinEditFont2 = 12;

    // "通信欄・他"
    bool CheckBox3 = false;
    QStringList MemoTsuushin;
    QString CBfont3;
    int SEtsushin = 10;
    int ComboBox11 = 0;  // category index, -1 for none
    QString Eharaikouza2;
    int ComboBox12 = 0;  // special-handling index, -1 for none
    QString Eseikyu;
    bool CheckBox5 = false;

    // "印刷設定"
    int SEleftright = 0;
    int SEtopbottom = 0;

    // tool bar
    bool SBhikae = false;

    bool operator==(const SlipRecord&) const = default;
};

// A new slip ("新規作成"): what is written on the slip and its print switches cleared, the
// amount 0; the fonts, sizes, shift and stub switch kept from slip.
SlipRecord NewSlipFrom(const SlipRecord& slip);

extern const QStringList kCategoryEntries;  // ComboBox11: "（なし）", "１．払出", "２．振替"
extern const QStringList kSpecialHandlingEntries;  // ComboBox12: "（なし）" … "６．払渡済通知"

// Text of the selected entry of a choice list, empty for no selection.
QString ChoiceText(const QStringList& entries, int index);

// A spin box text read as an integer (decimal, optional sign, surrounding blanks allowed);
// nothing, or def, when it is not one.
std::optional<int> IntegerOf(const QString& text);
int IntegerOr(const QString& text, int def);

// The lines of a multi-line field's text: a last empty line is not counted, so "" has none and
// "a\n" has one. And back (lines joined with line feeds).
QStringList LinesOf(const QString& text);
QString TextOf(const QStringList& lines);

// Digit cells 1..31 (index 0 unused); each holds at most one character.
using DigitCells = std::array<QString, 32>;

// Spreads the digit fields right-aligned over the digit cells. Cells 7, 15 and 31 stay empty.
DigitCells BuildDigitGrid(const SlipRecord& slip);

// What a digit field puts in its boxes, one entry a box: the field without the blanks and control
// characters at either end, a surrogate pair as one character.
QStringList DigitFieldCharacters(const QString& field);

}  // namespace zelvora
