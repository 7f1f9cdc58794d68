/*
 * Prepares a borrowed soul in full before it is needed, then swaps it in during the battle. Setup
 * loads it, leaves its object inactive and registers for the group's events; the first removal of
 * a player's soul then places and activates it. IsSpawned makes that happen once.
 */
#include "battle/flows/BattleFriendListener.h"

#include "battle/fighters/SoulController.h"
#include "battle/view/actors/BattleActor.h"
#include "battle/view/actors/FighterLoading.h"
#include "battle/view/screen/BattleRootPanel.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"

REGISTER_COMPONENT(BattleFriendListener);

void BattleFriendListener::Setup(BattleGroup& battle, const Shared<ProtoData::LeaderSkillProto>& leaderSkill,
                                 const Shared<FriendSoulData>& friendSoul, Ref<BattleRootPanel> rootPanel,
                                 Enumerations::StageType stageType)
{
    mBattleRootPanel = std::move(rootPanel);
    // Leaves before registering, so without a borrowed soul the group does not call
    // OnControllerRemove here, where Controller would be null.
    if (!friendSoul)
        return;
    battle.Listeners.push_back(this);
    Controller = BattleUtility::LoadSoul(*friendSoul->SoulData, Vec3(0), {1, 0, 0, 0}, &friendSoul->Items);
    Controller->IsFriendSoul = true;
    Controller->Setup(nullptr, friendSoul->SoulData, leaderSkill, stageType, &friendSoul->Items);
    Controller->Owner().SetActive(false);
}

void BattleFriendListener::OnControllerRemove(BattleControllerBase& fighter, bool isPlayer)
{
    const Ref<SoulController> fallen = Ref(&fighter).As<SoulController>();
    // The cast gives null for a fighter that is not a soul, so the fall of another kind of fighter
    // on the player's side does not use up the one entrance.
    if (IsSpawned || !isPlayer || !fallen)
        return;
    IsSpawned = true;
    DeadController = fallen;

    Object& body = Controller->Owner();
    body.SetPosition(fallen->Position());
    body.SetRotation(fallen->Owner().Rotation());
    body.SetActive(true);
    // The soul joins the group only now, when its body is placed and active.
    Controller->SetBattleGroup(*fallen->CurrentBattleGroup, true);
    if (mBattleRootPanel)
        mBattleRootPanel->OnFriendSoulSpawned(*Controller);
    Controller->GetActor()->ShowFriendAppearEffect();
}

int BattlePointExtensions::GetBattlePointTicketCount()
{
    return DataManager::UserData()->GetItemCount(ProtoData::SystemItemProto::BP_TICKET);
}
