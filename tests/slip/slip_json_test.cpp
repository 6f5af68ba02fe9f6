#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "slip/slip_fields.h"
#include "slip/slip_json.h"

namespace zelvora {
namespace {

// The text the print history keeps is the object `zelvora-cli show` prints, member for member,
// whatever the fields hold.
TEST(SlipJsonTest, TextHoldsEveryFieldOnceAndReadsBackWhateverTheFieldsHold) {
    SlipRecord slip;
    slip.CheckBox1 = true;
    slip.Ekouza1 = QStringLiteral("\"quoted\" \\back\\slash");
    slip.Ekanyu = {QStringLiteral("tab\there"), QString(), QStringLiteral("line\nbreak\r\x01\x1f")};
    slip.Ename = QStringLiteral("山田 太郎 𠮷 \u202e");
    slip.Maddres = {};
    slip.ComboBox11 = -1;
    slip.SEleftright = -12;
    PrintPositions positions;
    positions.specialHandlingRow = -40;

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(SlipJsonText(slip, positions), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject json = document.object();
    // Every field, the shift in force and the 20 item positions, none twice.
    EXPECT_EQ(json.size(), static_cast<qsizetype>(SlipFields().size()) + 2 + 20);
    EXPECT_EQ(json, SlipJson(slip, positions));
    EXPECT_EQ(SlipFromJson(json), slip);
    EXPECT_EQ(json.value(QStringLiteral("LeftRightOffset")).toInt(), -12);
    EXPECT_EQ(json.value(QStringLiteral("SEtokushu")).toString(), QStringLiteral("-40"));
    EXPECT_EQ(json.value(QStringLiteral("ComboBox11")).toInt(), -1);
    EXPECT_TRUE(json.value(QStringLiteral("CheckBox1")).toBool());
}

}  // namespace
}  // namespace zelvora
