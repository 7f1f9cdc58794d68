/*
 * Puts the player's team into a battle without walking the menus. `Start` brings up the game and
 * the login where they are lacking, `HandOff` chooses the battle info by the stage's type, and
 * `GameInstance` is given that info before the scene changes. The `stage` script command leads
 * into the same `Start`, on the current launch.
 */
#include "tools/driver/StageLaunch.h"

#include "battle/handoff/AdventureBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/drive/DriveScript.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleStartMessages.h"
#include "tools/driver/Launch.h"
#include "tools/driver/OtherPlayer.h"

namespace StageLaunch
{
namespace
{
// Counted from 1, as the request and the battle infos take it; `ToStageInfo` is given `kTeam - 1`.
constexpr int kTeam = 1;

// The soul is lent by a second player of the embedded server, who owns what the player owns.
Shared<BattleInfoBase> RequestStart(Launch& game, int stageId, int friendSoulId)
{
    Driver& driver = game.Player();
    // Without a soul both friend fields are 0 and no second player signs up. With one, `SignUp`
    // has finished its own requests before this one is sent.
    const auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::AdventureStartRequest{.StageID = stageId,
                                               .TeamNumber = kTeam,
                                               .FriendUserID = friendSoulId ? OtherPlayer::SignUp(game) : 0,
                                               .FriendSoulProtoID = friendSoulId});
    driver.WaitUntil([&] { return request.IsDone(); }, "the stage's start");
    request.Result().Apply();
    return request.Result().ToStageInfo(kTeam - 1, stageId, request.Result().FriendSoul);
}

Shared<BattleInfoBase> HandOff(Launch& game, const ProtoData::StageProto& stage, int friendSoulId)
{
    using namespace Enumerations;
    switch (stage.StageType)
    {
    case StageType::STORY: return MakeShared<StoryBattleInfo>(kTeam, stage.ID);
    case StageType::OPENING: return MakeShared<OpeningBattleInfo>(kTeam, stage.ID);
    case StageType::INFINITY_: return MakeShared<InfinityTowerBattleInfo>(kTeam, "", stage.ID);
    case StageType::DAILY:
        return MakeShared<DailyDungeonBattleInfo>(kTeam, "", stage.ID, DailyDungeonType{}, DayOfWeek{},
                                                  stage.Difficulty);
    case StageType::DEFENCE:
        return MakeShared<DefenceBattleInfo>(kTeam, "", stage.ID, DailyDungeonType{}, DayOfWeek{}, stage.Difficulty);
    default:
        // The one case that asks the server. A locked stage gets its info without an answer, and
        // there, as for the types above, `friendSoulId` has no effect.
        if (DataManager::UserData()->IsStageUnlocked(stage.ID))
            return RequestStart(game, stage.ID, friendSoulId);
        return MakeShared<StageBattleInfo>(kTeam, "", stage.ID, nullptr);
    }
}

const DriveCommand kStage("stage", "ID [FRIEND_SOUL]", [](Driver&, DriveArguments& arguments) {
    // `stage 12 7` starts stage 12 with soul 7 as the helper; `stage 12` passes 0 for no helper.
    const int stageId = std::stoi(arguments.Word());
    Start(Launch::Current(), stageId, arguments.IsEmpty() ? 0 : std::stoi(arguments.Word()));
});
} // namespace

void Start(Launch& game, int stageId, int friendSoulId)
{
    if (!GameInstance::Get())
        game.ShowStage();
    if (!DataManager::UserData())
        game.LogIn();
    GameInstance::SetBattleInfo(HandOff(game, *DataManager::Stages()[stageId], friendSoulId));
    const RoutineHandle change = GameInstance::Get()->ChangeSceneAsync("BattleScene");
    game.Player().WaitUntil([&] { return change.IsDone(); }, "the battle scene");
}
} // namespace StageLaunch
