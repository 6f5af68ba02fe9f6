#include "slip/print_positions.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

#include "platform/error.h"
#include "platform/ini_file.h"
#include "slip/slip_record.h"

namespace zelvora {

namespace {

const QString kSection = QStringLiteral("TabSheet99");

constexpr int kKeptInStateFile = -1;  // fileOrder of the eight the state file alone keeps

using P = PrintPositions;
constexpr const char16_t* kSubscriber = u"払出加入者名印刷位置　×0.1mm　（1mm=10）";
constexpr const char16_t* kAccount = u"口座番号印刷位置　×0.1mm　（1mm=10）";
constexpr const char16_t* kAddress = u"住所印刷位置　×0.1mm　（1mm=10）";
constexpr const char16_t* kPostalCode = u"郵便番号印刷位置　×0.1mm　（1mm=10）";
constexpr const char16_t* kRecipient = u"名前印刷位置　×0.1mm　（1mm=10）";
constexpr const char16_t* kMessage = u"通信欄印刷位置　×0.1mm　（1mm=10）";
constexpr const char16_t* kSpecialHandling = u"特殊取扱指定印刷位置　×0.1mm (1mm=10)";
constexpr int kNone = kKeptInStateFile;

constexpr std::array<PositionField, 20> kFields = {{
    {&P::subscriberLeft, "SEkanyuLleft", "SEkanyuLLeft", 878, 6, 110, 0, kSubscriber, u"左端"},
    {&P::subscriberRight, "SEkanyuLright", "SEkanyuLRight", 1366, 7, 740, 0, kSubscriber, u"右端"},
    {&P::subscriberTop, "SEkanyuLtop", "SEkanyuLTop", 235, 8, 240, 0, kSubscriber, u"上端"},
    {&P::subscriberBottom, "SEkanyuLbottom", "SEkanyuLBottom", 345, 9, 320, 0, kSubscriber,
     u"下端"},
    {&P::accountRow, "SEkouza1", "SEkouza1", 300, 10, 170, 0, kAccount, u"上から"},
    {&P::addressLeft, "SEharaiLleft", "SEharaiLleft", 330, 2, 130, 1, kAddress, u"左端"},
    {&P::addressRight, "SEharaiLright", "SEharaiLright", 1100, 3, 800, 1, kAddress, u"右端"},
    {&P::addressTop, "SEharaiLtop", "SEharaiLtop", 870, 4, 730, 1, kAddress, u"上端"},
    {&P::addressBottom, "SEharaiLbottom", "SEharaiLbottom", 990, 5, 860, 1, kAddress, u"下端"},
    {&P::postalCodeLeft, "SEzipleft", "SEzipleft", 350, 0, 190, 1, kPostalCode, u"左から"},
    {&P::postalCodeTop, "SEziptop", "SEziptop", 800, 1, 700, 1, kPostalCode, u"上から"},
    {&P::recipientLeft, "SEharainameLeft", "SEharainameLeft", 410, kNone, 0, 1, kRecipient,
     u"左端"},
    {&P::recipientRight, "SEharainameRight", "SEharainameRight", 1150, kNone, 0, 1, kRecipient,
     u"右端"},
    {&P::recipientTop, "SEharainameTop", "SEharainameTop", 1010, kNone, 0, 1, kRecipient, u"上端"},
    {&P::recipientBottom, "SEharainameBottom", "SEharainameBottom", 1110, kNone, 0, 1, kRecipient,
     u"下端"},
    {&P::messageLeft, "SEkingakLeft", "SEkingakLeft", 885, kNone, 0, 2, kMessage, u"左端"},
    {&P::messageRight, "SEkingakRight", "SEkingakRight", 1365, kNone, 0, 2, kMessage, u"右端"},
    {&P::messageTop, "SEkingakTop", "SEkingakTop", 415, kNone, 0, 2, kMessage, u"上端"},
    {&P::messageBottom, "SEkingakBottom", "SEkingakBottom", 725, kNone, 0, 2, kMessage, u"下端"},
    {&P::specialHandlingRow, "SEtokushu", "SEtokushu", 300, 11, 300, 2, kSpecialHandling,
     u"上から"},
}};

bool Stored(const PositionField& field) {
    return field.fileOrder != kKeptInStateFile;
}

const PositionField& FieldOf(int PrintPositions::*member) {
    return *std::find_if(kFields.begin(), kFields.end(),
                         [member](const PositionField& field) { return field.member == member; });
}

// The twelve stored positions in the order the file holds their keys.
const std::array<const PositionField*, 12>& InFileOrder() {
    static const std::array<const PositionField*, 12> order = [] {
        std::array<const PositionField*, 12> sorted{};
        for (const PositionField& field : kFields) {
            if (Stored(field)) {
                sorted.at(static_cast<size_t>(field.fileOrder)) = &field;
            }
        }
        return sorted;
    }();
    return order;
}

// The position's key as the file holds it; a value that is no number gives the standard one,
// told with the file and the line. Nothing when the key is absent.
std::optional<int> ReadPosition(const IniFile& ini, const PositionField& field,
                                QStringList& problems) {
    const QString key = QLatin1String(field.key);
    if (!ini.HasKey(kSection, key)) {
        return std::nullopt;
    }
    const QString text = ini.ReadString(kSection, key, QString());
    if (const std::optional<int> value = IntegerOf(text)) {
        return value;
    }
    problems << QStringLiteral(
                    "%1 の %2 行目: 印刷位置 %3「%4」が数値ではありません"
                    "（標準の位置で印刷します）")
                    .arg(ShownPath(ini.path()))
                    .arg(ini.LineOf(kSection, key))
                    .arg(key, text);
    return field.standard;
}

void WritePosition(IniFile& ini, const PositionField& field, int value) {
    ini.WriteNumber(kSection, QLatin1String(field.key), value);
}

}  // namespace

std::span<const PositionField> PositionFields() {
    return kFields;
}

PrintPositions::PrintPositions() {
    for (const PositionField& field : kFields) {
        this->*field.member = field.standard;
    }
}

PrintPositions PrintPositions::Standard() {
    return PrintPositions();
}

PrintPositions PrintPositions::FirstStart() {
    PrintPositions p = Standard();
    for (const PositionField& field : kFields) {
        if (Stored(field)) {
            p.*field.member = field.absent;
        }
    }
    return p;
}

int PrintPositions::ShiftFromStandard(int PrintPositions::*member, int limit) const {
    const PositionField& field = FieldOf(member);
    const int value = this->*member;
    if (value < 0 || value > limit || (Stored(field) && value == field.absent)) {
        return 0;
    }
    return value - field.standard;
}

QStringList LoadPositions(const IniFile& ini, PrintPositions& positions) {
    QStringList problems;
    for (const PositionField* field : InFileOrder()) {
        positions.*field->member = ReadPosition(ini, *field, problems).value_or(field->absent);
    }
    return problems;
}

QStringList ReadStatePositions(const IniFile& ini, PrintPositions& positions) {
    if (!QFileInfo::exists(ini.path())) {
        positions = PrintPositions::Standard();
        return {};
    }
    positions = PrintPositions::FirstStart();
    QStringList problems = LoadPositions(ini, positions);
    for (const PositionField& field : kFields) {
        if (!Stored(field)) {
            if (const std::optional<int> value = ReadPosition(ini, field, problems)) {
                positions.*field.member = *value;
            }
        }
    }
    return problems;
}

void WritePositions(IniFile& ini, const PrintPositions& positions) {
    for (const PositionField* field : InFileOrder()) {
        WritePosition(ini, *field, positions.*field->member);
    }
}

void WriteExtraPositions(IniFile& ini, const PrintPositions& positions) {
    for (const PositionField& field : kFields) {
        if (!Stored(field)) {
            WritePosition(ini, field, positions.*field.member);
        }
    }
}

}  // namespace zelvora
