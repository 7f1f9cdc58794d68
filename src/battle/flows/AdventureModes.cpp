// The battles of the adventure and of the dungeons: stages in waves, the story, practice and the tower. The endings are
// the battle screen's; the tower's is its result window's.

#include "battle/flows/BattleModes.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/modes/TowerDefence.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AppTracker.h"
#include "core/data/records/StageProto.h"
#include "core/state/DataManager.h"
#include "core/state/GameModes.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"

using BattleModes::StartAs;
using Enumerations::StageType;
using Enumerations::SubStageType;

namespace
{
using PveKind = AppTracker::PVEArgs::Type;

// The record's number counts from 1 and becomes a text key, so a SelectedTeam of 2 takes the party
// stored under "2".
BattleTeam SelectedTeam(const BattleInfoBase& info)
{
    return BattleModes::TeamOf(DataManager::UserData()->Parties, info.SelectedTeam);
}

void PlayStageMusic(const BattleManager::StageRow& stage)
{
    BattleModes::PlayBattleMusic(stage->ResourceSound);
}

// A battle on a row of the stage table, under the stage's bar.
void FillStage(GameMode& mode)
{
    mode.TopBar = "StageInfo";
    mode.PlayMusic = &PlayStageMusic;
    mode.ShowsChat = true;
}

// The practice flow's own, and a developer's test battle.
const bool kTest = GameModes::Fill(StageType::NONE, [](GameMode& mode) { mode.TopBar = "TestMode"; });

// These constants exist for their initializers: each Fill call edits the entry of its stage type
// as the program starts, so the entries are ready when CoDispatch looks one up.
const bool kStage = GameModes::Fill(StageType::DUNGEON, [](GameMode& mode) {
    FillStage(mode);
    // StartAs checks the record's class before the call, so a record of another class under this
    // stage type starts nothing.
    mode.StartBattle = &StartAs<StageBattleInfo, &BattleManager::StartStage>;
});

const bool kBoss = GameModes::Fill(StageType::BOSS, &FillStage);

const bool kStory = GameModes::Fill(StageType::STORY, [](GameMode& mode) {
    FillStage(mode);
    // Has to follow FillStage, which has just turned the chat on; in the other order the story
    // would show it.
    mode.ShowsChat = false;
    mode.StartBattle = &StartAs<StoryBattleInfo, &BattleManager::StartStory>;
    mode.PlaysEndMusic = false;
});

const bool kOpening = GameModes::Fill(StageType::OPENING, [](GameMode& mode) {
    mode.StartBattle = &StartAs<OpeningBattleInfo, &BattleManager::OpenningBattle>;
});

const bool kPractice = GameModes::Fill(StageType::PRACTICE, [](GameMode& mode) {
    mode.StartBattle = &StartAs<PracticeBattleInfo, &BattleManager::StartPractice>;
});

const bool kDailyDungeon = GameModes::Fill(StageType::DAILY, [](GameMode& mode) {
    FillStage(mode);
    mode.StartBattle = &StartAs<DailyDungeonBattleInfo, &BattleManager::StartDailyDungeon>;
});

const bool kDefence = GameModes::Fill(StageType::DEFENCE, [](GameMode& mode) {
    FillStage(mode);
    mode.StartBattle = &StartAs<DefenceBattleInfo, &BattleManager::StartDefence>;
});

const bool kInfinityTower = GameModes::Fill(StageType::INFINITY_, [](GameMode& mode) {
    FillStage(mode);
    mode.StartBattle = &StartAs<InfinityTowerBattleInfo, &BattleManager::StartInfinityTower>;
});

const bool kSoulDefence = GameModes::Fill(StageType::SOUL_DEFENCE, &FillStage);
} // namespace

void BattleManager::StartStage(const StageBattleInfo& info)
{
    StartStageBattle(info.Proto(), SelectedTeam(info), true, info.FriendData);
    AppTracker::Instance().PlayStage();
}

void BattleManager::StartStory(const StagedBattleInfo& info)
{
    StartStoryBattle(info.Proto(), SelectedTeam(info), true);
}

// StartDefence forwards here too, so the defence dungeon takes the same flow and is tracked under
// the same kind.
void BattleManager::StartDailyDungeon(const StagedBattleInfo& info)
{
    StartStageBattle(info.Proto(), SelectedTeam(info), false, nullptr);
    AppTracker::Instance().PlayPVE({PveKind::Temple});
}

// The floor's sub type picks the flow: CHARDEFENSE runs the character defence on this manager,
// NONE is a plain stage battle with the selected team, and another value goes to the scene's
// TowerDefence, which starts its flow through the manager again. The two defence modes have
// parties of their own and ignore the record's team number.
void BattleManager::StartInfinityTower(const InfinityTowerBattleInfo& info)
{
    DungeonSubType = info.Proto()->SubStageType;
    if (DungeonSubType == SubStageType::CHARDEFENSE)
    {
        const Shared<PartyData>& party = DataManager::UserData()->CharacterDefenseParties;
        // Without a saved party the list is empty, which CoProcess accepts: it then builds the
        // player's guardian from default soul data.
        const auto souls = party ? BattleTeam::Of(*party).Souls : std::vector<Shared<BaseSoulData>>();
        StartFlow(CoProcessSoulDefenceStage(info.Proto(), {.Souls = souls}, false));
    }
    else if (DungeonSubType == SubStageType::NONE)
        StartStageBattle(info.Proto(), SelectedTeam(info), false, nullptr);
    else if (const Ref<TowerDefence> towerDefence = TowerDefence::Instance())
    {
        const Shared<PartyData>& party = DataManager::UserData()->TowerDefenseParties;
        const BattleTeam team = party ? BattleTeam::Of(*party) : BattleTeam();
        // The team is only a carrier here: the mode takes the souls and the leader flag apart and
        // works out the leader skill itself.
        towerDefence->StartTowerDefense(*DataManager::StageTDProtos()[info.StageProtoID], team.Souls, team.HasLeader);
    }
    AppTracker::Instance().PlayPVE({PveKind::Tower});
}

void BattleManager::StartPractice(const PracticeBattleInfo& info)
{
    StartPracticeBattle(SelectedTeam(info), info.Level, info.Elemental);
    AnalyticsHelper::LogCustomEvent("Nplay_practice_user");
}

void BattleManager::OpenningBattle(const OpeningBattleInfo& info)
{
    // The team comes from a fixed table and not from the player's parties, so this battle does not
    // depend on what the player owns.
    StartStageBattle(info.Proto(), BattleTeam::OfOpeningBattle(), false, nullptr);
}
