#pragma once

#include <QString>
#include <QStringList>
#include <span>

namespace zelvora {

class IniFile;

// Where the movable items go, in 0.1 mm from the slip's top-left corner. A new one holds the
// standard values: nothing prints at 0 for want of a value.
struct PrintPositions {
    PrintPositions();

    // "振替先指定"
    int subscriberLeft = 0, subscriberRight = 0, subscriberTop = 0, subscriberBottom = 0;
    int accountRow = 0;
    // "受取人指定"
    int addressLeft = 0, addressRight = 0, addressTop = 0, addressBottom = 0;
    int postalCodeLeft = 0, postalCodeTop = 0;
    int recipientLeft = 0, recipientRight = 0, recipientTop = 0, recipientBottom = 0;
    // "通信欄・他"
    int messageLeft = 0, messageRight = 0, messageTop = 0, messageBottom = 0;
    int specialHandlingRow = 0;

    // Every position at its standard value (what "標準に戻す" sets).
    static PrintPositions Standard();
    // What a state file that lacks the keys gives (older versions' files rely on it): standard
    // values, then the twelve stored positions at their absent-key values.
    static PrintPositions FirstStart();

    void ResetToStandard() { *this = Standard(); }

    // How far the position moves an item whose place is fixed on the form (the postal code's
    // characters, the message box): its value less its standard value. 0 when the value is the
    // absent-key value (older versions stored it but never printed by it) or lies outside
    // 0..limit, so such values print exactly as the standard ones.
    int ShiftFromStandard(int PrintPositions::*member, int limit) const;

    bool operator==(const PrintPositions&) const = default;
};

// One position: everything the program knows of it. The table is in the window's order.
struct PositionField {
    int PrintPositions::*member;
    const char* name;  // the window's control and the JSON member ("SEkanyuLleft")
    const char* key;   // the key in section "TabSheet99" ("SEkanyuLLeft")
    int standard;
    // Among the twelve keys every settings file holds: their order in the file (from 0) and the
    // value an absent key gives. The others (fileOrder -1) are kept in the start-up state file
    // only, in keys older readers pass over; an absent one leaves the position as it is.
    int fileOrder;
    int absent;
    int page;  // the window's page (0 "振替先指定", 1 "受取人指定", 2 "通信欄・他")
    const char16_t* group;  // the caption of the window's box that holds it
    const char16_t* label;
};

std::span<const PositionField> PositionFields();

// Reads the twelve stored positions from section "TabSheet99" (absent keys give their absent-key
// values); the other eight are left as they are. A value that is not a number gives the standard
// value and a message naming the file and the line, one per such value.
QStringList LoadPositions(const IniFile& ini, PrintPositions& positions);

// The positions the program starts with, from the start-up state file: every position, the
// twelve stored ones over FirstStart() and the other eight over the standard values. Without the
// file (a new user) the standard values, which fit the form; the absent-key values do not. The
// messages as LoadPositions gives them.
QStringList ReadStatePositions(const IniFile& ini, PrintPositions& positions);

// Writes the twelve stored positions into section "TabSheet99" in the file's key order.
void WritePositions(IniFile& ini, const PrintPositions& positions);
// Writes the other eight, kept in the start-up state file only.
void WriteExtraPositions(IniFile& ini, const PrintPositions& positions);

}  // namespace zelvora
