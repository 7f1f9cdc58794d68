#pragma once

#include "battle/flows/BattleManager.h"
#include "battle/model/BattleGroup.h"
#include "tests/support/game/ScreenFixture.h"

struct BattleInfoBase;

// The running game in its real battle scene.
class BattleSceneFixture : public ScreenFixture
{
protected:
    static constexpr int kFirstStage = 10101011;

    using ScreenFixture::ScreenFixture;

    // `friendSoulId` is one of the account's own souls.
    void StartStage(int stageId, int friendSoulId = 0);
    // For a hand-off that is no stage.
    void StartBattle(Shared<BattleInfoBase> handOff);
    // Skips the opening animation and the story scene of a stage that has them.
    void SkipStory();
    void WaitForWave(int wave);
    // Until the last wave is over or the team has fallen; true when it has won.
    bool FightToTheEnd(int stageId);
    // The last body that the server received at that path, without white space.
    std::string LastRequest(std::string_view path);

    static BattleGroup& Battle() { return *BattleManager::Instance()->BattleGroups().at(0); }
    static BattleGroup::Group& Players() { return Battle().GetGroup(true); }
    static BattleGroup::Group& Enemies() { return Battle().GetGroup(false); }
};
