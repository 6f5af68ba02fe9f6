#pragma once

#include <QString>

namespace zelvora {

// Where the movable items go, in 0.1 mm from the slip's top-left corner, as the texts of the
// print position window's spin fields (read leniently by the renderer). Members are named as
// those fields.
struct PrintPositions {
    // "振替先指定"
    QString SEkanyuLleft, SEkanyuLright, SEkanyuLtop, SEkanyuLbottom;
    QString SEkouza1;
    // "受取人指定"
    QString SEharaiLleft, SEharaiLright, SEharaiLtop, SEharaiLbottom;
    QString SEzipleft, SEziptop;
    QString SEharainameLeft, SEharainameRight, SEharainameTop, SEharainameBottom;
    // "通信欄・他"
    QString SEkingakLeft, SEkingakRight, SEkingakTop, SEkingakBottom;
    QString SEtokushu;

    // Every field at its standard value (what "標準に戻す" sets).
    static PrintPositions Standard();
    // What a state file that lacks the keys gives (older versions' files rely on it): standard
    // values, then the twelve stored fields at their absent-key values.
    static PrintPositions FirstStart();

    void ResetToStandard() { *this = Standard(); }

    // The field read as a number, or its standard value when its text is not one.
    int Number(QString PrintPositions::*field) const;

    // How far the field moves an item whose place is fixed on the form (the postal code's
    // characters, the message box): its number less its standard value. 0 when the text is no
    // number, is the absent-key value (older versions stored it but never printed by it) or lies
    // outside 0..limit, so such values print exactly as the standard ones.
    int ShiftFromStandard(QString PrintPositions::*field, int limit) const;

    bool operator==(const PrintPositions&) const = default;
};

class IniFile;

// Reads the twelve stored fields from section "TabSheet99" (absent keys give their absent-key
// values); the other eight fields are left as they are.
void LoadPositions(const IniFile& ini, PrintPositions& positions);
void LoadPositions(const QString& path, PrintPositions& positions);

// The positions the program starts with. Without a state file (a new user) the standard values,
// which fit the form; the absent-key values do not. Otherwise the stored fields over FirstStart().
PrintPositions StartupPositions(const QString& statePath);

// Writes the twelve stored fields into section "TabSheet99" in the file's key order.
void WritePositions(IniFile& ini, const PrintPositions& positions);

// The other eight fields (recipient's name box, message box), kept in the start-up state file
// only, in keys of their own that older readers pass over. Absent keys leave a field as it is.
void LoadExtraPositions(const IniFile& ini, PrintPositions& positions);
void LoadExtraPositions(const QString& path, PrintPositions& positions);
void WriteExtraPositions(IniFile& ini, const PrintPositions& positions);

}  // namespace zelvora
