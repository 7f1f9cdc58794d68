#pragma once

#include "battle/flows/BattleManager.h"
#include "battle/formations/BattleFormationBase.h"
#include "battle/model/BattleGroup.h"

class BattleFriendListener;

// A battle in waves against a stage's monster formations, from the loading of the team to the result.
class StageFlow
{
public:
    // With `runInitial` the team runs in first, and every wave's field lies one field further on.
    StageFlow(BattleManager& manager, BattleManager::StageRow stage, BattleTeam team, bool runInitial,
              Shared<FriendSoulData> friendSoul);

    Routine CoRun();

private:
    using Monsters = BattleFormationBase::Monsters;

    void SetUp();
    Routine CoPlayStory();
    Routine CoMarchIn(float pauseBeforeBanner, float pauseAfterBanner);
    Routine CoFightWave(int wave);
    Routine CoPan(float forwardAmount);
    Routine CoIntroduce(Monsters monsters);

    bool HasStory() const;
    void WalkSoulsTo(float forwardAmount);
    void WalkFriend();
    void Celebrate();
    void Join(const Monsters& monsters);
    BattleGroup::Group& Players() const { return mBattle->GetGroup(true); }
    BattleRootPanel& Screen() const { return *mManager.RootUIPanel(); }

    BattleManager& mManager;
    const BattleManager::StageRow mStage;
    const BattleTeam mTeam;
    const bool mRunInitial;
    const Shared<FriendSoulData> mFriendSoul;

    Shared<BattleGroup> mBattle;
    // In team order, and beside each its place in the formation.
    BattleManager::SoulFighters mSouls;
    std::vector<int> mPlaces;
    std::vector<Ref<BattleFormationBase>> mFormations;
    Ref<BattleFriendListener> mFriend;
    // The fastest soul's, so that the team keeps together.
    float mWalkingSpeed = 0;
};
