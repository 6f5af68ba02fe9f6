// The start-up state file of one run: read once at start, written once at close.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/ini_file.h"
#include "platform/ini_update.h"
#include "settings/state_file.h"

namespace zelvora {
namespace {

TEST(StateFileTest, ANewUserStartsWithTheStandardPositions) {
    QTemporaryDir dir;
    StateFile file(dir.filePath(QStringLiteral("zelvora.ini")));
    SettingsState state;
    PrintPositions positions;
    positions.accountRow = 1;

    EXPECT_TRUE(file.Read(state, QSize(1920, 1080), positions).isEmpty());
    EXPECT_EQ(positions, PrintPositions::Standard());
}

// Settings, all twenty positions and the shift and scale per printer come back at the next start,
// and what another program wrote into the file meanwhile stays.
TEST(StateFileTest, WhatIsWrittenAtCloseComesBackAtTheNextStart) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvora.ini"));
    const PrinterCalibration calibration{-30, 45, PrintScale{10150, 9900}};
    SettingsState state;
    state.slip.Ekouza1 = QStringLiteral("12345");
    state.slip.Ekanyu = {QStringLiteral("株式会社ABC"), QStringLiteral("経理部")};
    state.portrait = false;
    PrintPositions positions = PrintPositions::Standard();
    positions.accountRow = 310;     // kept in every settings file
    positions.recipientLeft = 999;  // kept in the state file only
    {
        StateFile file(path);
        file.Calibrations().Set(QStringLiteral("Office Laser"), calibration);
        UpdateIniFile(path, [](IniFile& ini) {
            ini.WriteString(QStringLiteral("Touroku"), QStringLiteral("Count"),
                            QStringLiteral("3"));
        });
        file.Write(state, positions);
    }

    StateFile file(path);
    SettingsState read;
    PrintPositions readPositions;
    EXPECT_TRUE(file.Read(read, QSize(1920, 1080), readPositions).isEmpty());
    EXPECT_EQ(read.slip, state.slip);
    EXPECT_FALSE(read.portrait);
    EXPECT_EQ(readPositions, positions);
    EXPECT_EQ(file.Calibrations().Find(QStringLiteral("Office Laser")), calibration);
    EXPECT_EQ(IniFile(path).ReadString(QStringLiteral("Touroku"), QStringLiteral("Count"), {}),
              QStringLiteral("3"));
}

}  // namespace
}  // namespace zelvora
