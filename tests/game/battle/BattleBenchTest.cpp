/*
 * Checks the bench that battle tests stand on: the stage, tables and save entries given to Start
 * must come back alike from the master data, the save service and the phase model.
 */
#include <gtest/gtest.h>

#include "game/master/StageWaveInfo.h"
#include "support/BattleBench.h"

namespace {

class BattleBenchTest : public Testing::BattleBench {};

TEST_F(BattleBenchTest, StartsFromTheSavedRunOnTheShippedData) {
    Start({.area = 1, .stage = 3, .wave = 2, .data = Testing::BattleData::Shipped});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(StageWaveInfo::Find(Masters(), 1, 3, 2).has_value()) << "a stage the test tables do not have";
    EXPECT_EQ(SaveService().GetBattleSaveData()->CurrentStageId(), 3);
    EXPECT_EQ(PhaseModel().StageId(), 3);
    EXPECT_EQ(PhaseModel().WaveNo(), 2);
    EXPECT_EQ(Phase(), BattlePhase::Initializing);
    EXPECT_EQ(Live<Testing::BattleBenchScope>().size(), 1u);
    // The bench steps 1/60 s a frame, so 600 frames must add 10 seconds to the combat clock.
    Step(600);
    EXPECT_NEAR(Clocks().combat, 10.0, 1e-3);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << Errors();
}

TEST_F(BattleBenchTest, ATestCanBringItsOwnTables) {
    // A table given here replaces the whole one: a single row remains, so wave 1 is found below
    // and wave 2 is not. The save entry is nested by section and field.
    Start({.tables = {{"BattleStageMaster",
                       R"({"Rows":[{"ID":1,"AreaId":1,"StageId":1,"WaveNo":1,"Enemies":"101:1","IsBoss":true}]})"}},
           .saveData = {{"_playerSaveData", {{"_currentHp", 3}}}}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Masters().BattleStageMaster()->Count(), 1);
    EXPECT_TRUE(StageWaveInfo::Find(Masters(), 1, 1, 1)->IsBoss);
    EXPECT_FALSE(StageWaveInfo::Find(Masters(), 1, 1, 2).has_value());
    EXPECT_EQ(SaveService().GetPlayerSaveData()->CurrentHp(), 3);
}

}  // namespace
