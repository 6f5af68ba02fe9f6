/*
 * Holds the default texts of the item positions, moves them between PrintPositions and an INI
 * section, and turns them into numbers. Twelve fields are described by kStoredFields, each with an
 * absent-key value; the other eight sit in kExtraFields and kExtraKeys and have no such value.
 * StartupPositions chooses the starting set and loads the twelve. LoadExtraPositions needs an
 * object that is already filled, since it keeps whatever a missing key finds there. Number and
 * ShiftFromStandard convert the texts only on use, against the standard values.
 */
#include "slip/print_positions.h"

#include <QFileInfo>
#include <array>

#include "platform/ini_file.h"
#include "slip/slip_record.h"

namespace zelvora {

namespace {

const QString kSection = QStringLiteral("TabSheet99");

// A stored field: its key in "TabSheet99" and the value used when the key is absent. The table's
// order is the order in which the keys are read and written.
struct StoredField {
    const char* key;
    QString PrintPositions::*field;
    const char* absent;
};

// Four keys differ from their members in case, such as SEkanyuLLeft for SEkanyuLleft, so a key
// cannot be derived from the member's name.
constexpr std::array<StoredField, 12> kStoredFields = {{
    {"SEzipleft", &PrintPositions::SEzipleft, "190"},
    {"SEziptop", &PrintPositions::SEziptop, "700"},
    {"SEharaiLleft", &PrintPositions::SEharaiLleft, "130"},
    {"SEharaiLright", &PrintPositions::SEharaiLright, "800"},
    {"SEharaiLtop", &PrintPositions::SEharaiLtop, "730"},
    {"SEharaiLbottom", &PrintPositions::SEharaiLbottom, "860"},
    {"SEkanyuLLeft", &PrintPositions::SEkanyuLleft, "110"},
    {"SEkanyuLRight", &PrintPositions::SEkanyuLright, "740"},
    {"SEkanyuLTop", &PrintPositions::SEkanyuLtop, "240"},
    {"SEkanyuLBottom", &PrintPositions::SEkanyuLbottom, "320"},
    {"SEkouza1", &PrintPositions::SEkouza1, "170"},
    {"SEtokushu", &PrintPositions::SEtokushu, "300"},
}};

// Named as the fields themselves.
constexpr std::array<QString PrintPositions::*, 8> kExtraFields = {{
    &PrintPositions::SEharainameLeft,
    &PrintPositions::SEharainameRight,
    &PrintPositions::SEharainameTop,
    &PrintPositions::SEharainameBottom,
    &PrintPositions::SEkingakLeft,
    &PrintPositions::SEkingakRight,
    &PrintPositions::SEkingakTop,
    &PrintPositions::SEkingakBottom,
}};
// Paired with kExtraFields by index, so an insertion in one list needs the same place in the
// other.
constexpr std::array<const char*, 8> kExtraKeys = {{
    "SEharainameLeft",
    "SEharainameRight",
    "SEharainameTop",
    "SEharainameBottom",
    "SEkingakLeft",
    "SEkingakRight",
    "SEkingakTop",
    "SEkingakBottom",
}};

}  // namespace

PrintPositions PrintPositions::Standard() {
    PrintPositions p;
    p.SEzipleft = QStringLiteral("350");
    p.SEziptop = QStringLiteral("800");
    p.SEharaiLleft = QStringLiteral("330");
    p.SEharaiLright = QStringLiteral("1100");
    p.SEharaiLtop = QStringLiteral("870");
    p.SEharaiLbottom = QStringLiteral("990");
    p.SEharainameLeft = QStringLiteral("410");
    p.SEharainameRight = QStringLiteral("1150");
    p.SEharainameTop = QStringLiteral("1010");
    p.SEharainameBottom = QStringLiteral("1110");
    p.SEkanyuLleft = QStringLiteral("878");
    p.SEkanyuLright = QStringLiteral("1366");
    p.SEkanyuLtop = QStringLiteral("235");
    p.SEkanyuLbottom = QStringLiteral("345");
    p.SEkouza1 = QStringLiteral("300");
    p.SEkingakLeft = QStringLiteral("885");
    p.SEkingakRight = QStringLiteral("1365");
    p.SEkingakTop = QStringLiteral("415");
    p.SEkingakBottom = QStringLiteral("725");
    p.SEtokushu = QStringLiteral("300");
    return p;
}

int PrintPositions::Number(QString PrintPositions::*field) const {
    static const PrintPositions standard = Standard();
    // Text that is no integer falls back to the standard number: SEzipleft holding "abc" gives
    // 350, " 360 " gives 360. The range is not checked here.
    return IntegerOr(this->*field, IntegerOr(standard.*field, 0));
}

int PrintPositions::ShiftFromStandard(QString PrintPositions::*field, int limit) const {
    static const PrintPositions standard = Standard();
    const int base = IntegerOr(standard.*field, 0);
    // Unreadable text becomes the base itself, so the difference at the end is 0.
    const int value = IntegerOr(this->*field, base);
    if (value < 0 || value > limit) {
        return 0;
    }
    // Compared as numbers, so " 190" counts as the absent-key value too. With a limit of 1000,
    // SEzipleft at 360 gives 360 - 350 = 10, 190 gives 0 instead of -160, and 1200 has already
    // been turned away above. The eight extra fields have no table entry and match nothing here.
    for (const StoredField& stored : kStoredFields) {
        if (stored.field == field && value == IntegerOr(QString::fromLatin1(stored.absent), base)) {
            return 0;
        }
    }
    return value - base;
}

PrintPositions PrintPositions::FirstStart() {
    PrintPositions p = Standard();
    for (const StoredField& stored : kStoredFields) {
        // SEzipleft goes from 350 to 190 here, while SEkingakLeft, which is not in the table,
        // keeps 885.
        p.*stored.field = QString::fromLatin1(stored.absent);
    }
    return p;
}

void LoadPositions(const IniFile& ini, PrintPositions& positions) {
    // Taken as stored, unchecked: the renderer reads the texts leniently.
    for (const StoredField& stored : kStoredFields) {
        positions.*stored.field = ini.ReadString(kSection, QString::fromLatin1(stored.key),
                                                 QString::fromLatin1(stored.absent));
    }
}

void LoadPositions(const QString& path, PrintPositions& positions) {
    const IniFile ini(path);
    LoadPositions(ini, positions);
}

PrintPositions StartupPositions(const QString& statePath) {
    if (!QFileInfo::exists(statePath)) {
        return PrintPositions::Standard();
    }
    PrintPositions positions = PrintPositions::FirstStart();
    // Reads the twelve stored fields only; the other eight leave here at their standard values
    // even if the file holds keys for them.
    LoadPositions(statePath, positions);
    return positions;
}

void WritePositions(IniFile& ini, const PrintPositions& positions) {
    for (const StoredField& stored : kStoredFields) {
        ini.WriteString(kSection, QString::fromLatin1(stored.key), positions.*stored.field);
    }
}

void LoadExtraPositions(const IniFile& ini, PrintPositions& positions) {
    for (size_t i = 0; i < kExtraFields.size(); ++i) {
        QString& field = positions.*kExtraFields[i];
        // The held text is passed as the default, which is what lets a missing key leave the field
        // unchanged.
        field = ini.ReadString(kSection, QString::fromLatin1(kExtraKeys[i]), field);
    }
}

void LoadExtraPositions(const QString& path, PrintPositions& positions) {
    const IniFile ini(path);
    LoadExtraPositions(ini, positions);
}

void WriteExtraPositions(IniFile& ini, const PrintPositions& positions) {
    for (size_t i = 0; i < kExtraFields.size(); ++i) {
        ini.WriteString(kSection, QString::fromLatin1(kExtraKeys[i]), positions.*kExtraFields[i]);
    }
}

}  // namespace zelvora
