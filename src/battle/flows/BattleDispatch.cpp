#include "battle/flows/BattleManager.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AppTracker.h"
#include "core/app/GameInstance.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/runtime/Unfinished.h"

using Enumerations::StageType;
using Enumerations::SubStageType;

namespace
{
using PveKind = AppTracker::PVEArgs::Type;
using PvpKind = AppTracker::PVPArgs::Type;

BattleTeam PlayersTeam(const PartyMap& teams, int number)
{
    return BattleTeam::Of(*teams.at(std::to_string(number)));
}

BattleTeam SelectedTeam(const BattleInfoBase& info)
{
    return PlayersTeam(DataManager::UserData()->Parties, info.SelectedTeam);
}

// A record of another class than its type promises starts nothing.
template <class Record, class Taken = Record>
bool StartWith(BattleManager& manager, void (BattleManager::*start)(const Taken&))
{
    const Shared<Record> record = GameInstance::NextBattleInfo().As<Record>();
    if (record)
        (manager.*start)(*record);
    return record != nullptr;
}
} // namespace

Routine BattleManager::CoDispatch()
{
    if (!GameInstance::NextBattleInfo())
        co_return;
    switch (GameInstance::NextBattleInfo()->Type)
    {
    case StageType::DUNGEON: StartWith<StageBattleInfo>(*this, &BattleManager::StartStage); break;
    case StageType::DAILY: StartWith<DailyDungeonBattleInfo>(*this, &BattleManager::StartDailyDungeon); break;
    case StageType::INFINITY_: StartWith<InfinityTowerBattleInfo>(*this, &BattleManager::StartInfinityTower); break;
    case StageType::FRIENDRAID:
    case StageType::CLANRAID: StartWith<RaidBattleInfo>(*this, &BattleManager::StartRaid); break;
    case StageType::ARENA:
        if (!StartWith<ArenaBattleInfo>(*this, &BattleManager::StartArena))
            StartWith<BroadcastArenaBattleInfo>(*this, &BattleManager::StartBroadcastArena);
        break;
    case StageType::PRACTICE: StartWith<PracticeBattleInfo>(*this, &BattleManager::StartPractice); break;
    case StageType::CLANBATTLE: StartWith<ClanWarBattleInfo>(*this, &BattleManager::StartClanBattle); break;
    case StageType::STORY: StartWith<StoryBattleInfo>(*this, &BattleManager::StartStory); break;
    case StageType::DEFENCE: StartWith<DefenceBattleInfo>(*this, &BattleManager::StartDefence); break;
    case StageType::COLOSSEUM: StartWith<ColosseumBattleInfo>(*this, &BattleManager::StartColosseum); break;
    case StageType::OPENING: StartWith<OpeningBattleInfo>(*this, &BattleManager::OpenningBattle); break;
    default: break;
    }
}

void BattleManager::StartStage(const StageBattleInfo& info)
{
    StartStageBattle(info.Proto(), SelectedTeam(info), true, info.FriendData);
    AppTracker::Instance().PlayStage();
}

void BattleManager::StartStory(const StagedBattleInfo& info)
{
    StartStoryBattle(info.Proto(), SelectedTeam(info), true);
}

void BattleManager::StartDailyDungeon(const StagedBattleInfo& info)
{
    StartStageBattle(info.Proto(), SelectedTeam(info), false, nullptr);
    AppTracker::Instance().PlayPVE({PveKind::Temple});
}

void BattleManager::StartInfinityTower(const InfinityTowerBattleInfo& info)
{
    DungeonSubType = info.Proto()->SubStageType;
    if (DungeonSubType == SubStageType::CHARDEFENSE)
    {
        const auto souls = BattleTeam::Of(*DataManager::UserData()->CharacterDefenseParties).Souls;
        StartFlow(CoProcessSoulDefenceStage(info.Proto(), {.Souls = souls}, false));
    }
    else if (DungeonSubType == SubStageType::NONE)
        StartStageBattle(info.Proto(), SelectedTeam(info), false, nullptr);
    AppTracker::Instance().PlayPVE({PveKind::Tower});
}

void BattleManager::StartRaid(const RaidBattleInfo& info)
{
    StartRaidBattle(info.CurrentRaidData, SelectedTeam(info), info.Type);
    AppTracker::Instance().PlayPVE({PveKind::Raid});
}

void BattleManager::StartArena(const ArenaBattleInfo& info)
{
    StartPvPBattle(PlayersTeam(DataManager::UserData()->ArenaParties, 1),
                   BattleTeam::Of(info.OpponentData->List_SoulData, info.Dic_OpponentItem), StageType::ARENA,
                   info.Multiplier, info.OpponentData->IsHaveMonthItem);
    AppTracker::Instance().PlayPVP({PvpKind::Arena});
}

void BattleManager::StartBroadcastArena(const BroadcastArenaBattleInfo& info)
{
    StartPvPBattle(BattleTeam::Of(info.LeftArenaData->List_SoulData, info.LeftArenaData->Dic_Item),
                   BattleTeam::Of(info.RightArenaData->List_SoulData, info.RightArenaData->Dic_Item), StageType::ARENA,
                   info.Multiplier, false);
}

void BattleManager::StartColosseum(const ColosseumBattleInfo& info)
{
    StartPvPBattle(PlayersTeam(DataManager::UserData()->ColosseumParties, info.BattleCount + 1),
                   BattleTeam::Of(info.GetTeamData().List_SoulData, info.GetTeamData().Dic_Item), StageType::COLOSSEUM,
                   1, false);
    AppTracker::Instance().PlayPVP({PvpKind::Colosseum});
}

void BattleManager::StartClanBattle(const ClanWarBattleInfo& info)
{
    // These maps are keyed by soul id, where 0 stands for an empty slot.
    const SoulMap& souls = info.ClanOpponentData->List_SoulData;
    BattleTeam opponent = BattleTeam::Of(souls, info.Dic_ClanOpponentItem);
    opponent.HasLeader = !opponent.Souls.empty() && souls.begin()->first != 0;
    StartPvPBattle(PlayersTeam(DataManager::UserData()->ClanParties, 1), std::move(opponent), StageType::CLANBATTLE,
                   info.Multiplier, false);
    AnalyticsHelper::LogCustomEvent("play_clanbattle_user");
}

void BattleManager::StartPractice(const PracticeBattleInfo& info)
{
    StartPracticeBattle(SelectedTeam(info), info.Level, info.Elemental);
    AnalyticsHelper::LogCustomEvent("Nplay_practice_user");
}

void BattleManager::OpenningBattle(const OpeningBattleInfo& info)
{
    StartStageBattle(info.Proto(), BattleTeam::OfOpeningBattle(), false, nullptr);
}

void BattleManager::StartStageBattle(StageRow stage, BattleTeam team, bool runInitial,
                                     Shared<FriendSoulData> friendSoul)
{
    StartFlow(CoProcessStage(std::move(stage), std::move(team), runInitial, std::move(friendSoul)));
}

void BattleManager::StartStoryBattle(StageRow stage, BattleTeam team, bool runInitial)
{
    StartStageBattle(std::move(stage), std::move(team), runInitial, nullptr);
}

void BattleManager::StartPvPBattle(BattleTeam left, BattleTeam right, StageType stageType, float damageMultiplier,
                                   bool hasMonthItem)
{
    StartFlow(CoProcessPvP(std::move(left), std::move(right), stageType, damageMultiplier, hasMonthItem));
}

void BattleManager::StartRaidBattle(Shared<RaidData> raid, BattleTeam team, StageType stageType)
{
    StartFlow(CoProcessRaid(std::move(raid), std::move(team), stageType));
}

void BattleManager::StartPracticeBattle(BattleTeam team, int level, Enumerations::ElementalType elemental)
{
    StartFlow(CoProcessPracticeBattle(std::move(team), level, elemental));
}

Routine BattleManager::CoProcessSoulDefenceStage(StageRow, BattleTeam, bool)
{
    Unfinished("the character-defence flow");
    co_return;
}

Routine BattleManager::CoProcessRaid(Shared<RaidData>, BattleTeam, StageType)
{
    Unfinished("the raid flow");
    co_return;
}

Routine BattleManager::CoProcessPvP(BattleTeam, BattleTeam, StageType, float, bool)
{
    Unfinished("the player-versus-player flow");
    co_return;
}
