// The battles against other players' teams: the arena, the colosseum and the clans' war.

#include "battle/flows/BattleModes.h"
#include "battle/handoff/VersusBattleInfos.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AppTracker.h"
#include "core/sound/SoundManager.h"
#include "core/state/DataManager.h"
#include "core/state/GameModes.h"
#include "core/state/UserData.h"

using BattleModes::StartAs;
using BattleModes::TeamOf;
using Enumerations::StageType;

namespace
{
using PvpKind = AppTracker::PVPArgs::Type;

// The stage row is ignored, so the versus modes share one track whatever ground they are fought
// on.
void PlayVersusMusic(const BattleManager::StageRow&)
{
    SoundManager::Instance()->PlayBgSound(BgmSoundType::Arena);
}

// Holds what the three modes below have in common. Each calls it before setting its own fields, so
// a mode can still change a shared value afterwards.
void FillVersus(GameMode& mode)
{
    mode.AgainstPlayers = true;
    mode.TopBar = "ArenaInfo";
    mode.PlayMusic = &PlayVersusMusic;
}

// A watched battle of two other players goes the same way.
void StartArenaBattle(BattleManager& manager, const BattleInfoBase& record)
{
    // The second hand-off type is tried only when the first StartWith returns false. The result of
    // the second is not looked at.
    if (!BattleModes::StartWith<ArenaBattleInfo>(manager, record, &BattleManager::StartArena))
        BattleModes::StartWith<BroadcastArenaBattleInfo>(manager, record, &BattleManager::StartBroadcastArena);
}

// The constant exists for its initialiser: Fill is called while this file's statics are set up,
// and nothing here reads the value.
const bool kArena = GameModes::Fill(StageType::ARENA, [](GameMode& mode) {
    FillVersus(mode);
    mode.StartBattle = &StartArenaBattle;
});

const bool kColosseum = GameModes::Fill(StageType::COLOSSEUM, [](GameMode& mode) {
    FillVersus(mode);
    // One record type covers this mode, so StartAs needs no fallback like the arena's.
    mode.StartBattle = &StartAs<ColosseumBattleInfo, &BattleManager::StartColosseum>;
    // Of the three modes here, only this one changes the end music.
    mode.PlaysEndMusic = false;
});

// The older clan battle shares the mode, with a hand-off of its own.
void StartClanBattle(BattleManager& manager, const BattleInfoBase& record)
{
    // The newer record is tried first; the older one is reached only when that attempt returns
    // false.
    if (!BattleModes::StartWith<ClanWarBattleInfo>(manager, record, &BattleManager::StartClanBattle))
        BattleModes::StartWith<ClanBattleInfo>(manager, record, &BattleManager::StartOlderClanBattle);
}

const bool kClanWar = GameModes::Fill(StageType::CLANBATTLE, [](GameMode& mode) {
    FillVersus(mode);
    mode.StartBattle = &StartClanBattle;
});
} // namespace

// The player's side is the saved party under key "1", and the opponent's comes from the hand-off.
// This is the one starter here that passes on the opponent's month item; the others pass false.
void BattleManager::StartArena(const ArenaBattleInfo& info)
{
    // A player who never saved an arena team has none, which the flow refuses.
    const Shared<PartyData> team = ValueOr(DataManager::UserData()->ArenaParties, "1");
    StartPvPBattle(team ? BattleTeam::Of(*team) : BattleTeam{},
                   BattleTeam::Of(info.OpponentData->List_SoulData, info.Dic_OpponentItem), StageType::ARENA,
                   info.Multiplier, info.OpponentData->IsHaveMonthItem);
    AppTracker::Instance().PlayPVP({PvpKind::Arena});
}

// Both sides come from the record and none from the player's own data. The left team takes the
// place that the other starters give to the player, and no play is reported to the tracker.
void BattleManager::StartBroadcastArena(const BroadcastArenaBattleInfo& info)
{
    StartPvPBattle(BattleTeam::Of(info.LeftArenaData->List_SoulData, info.LeftArenaData->Dic_Item),
                   BattleTeam::Of(info.RightArenaData->List_SoulData, info.RightArenaData->Dic_Item), StageType::ARENA,
                   info.Multiplier, false);
}

void BattleManager::StartColosseum(const ColosseumBattleInfo& info)
{
    // Parties are numbered one higher than the opponent's teams: at BattleCount 0 the player's
    // party 1 meets team 0, and at 1 party 2 meets team 1.
    StartPvPBattle(
        TeamOf(DataManager::UserData()->ColosseumParties, info.BattleCount + 1),
        BattleTeam::Of(info.GetTeamData(info.BattleCount).List_SoulData, info.GetTeamData(info.BattleCount).Dic_Item),
        StageType::COLOSSEUM, 1, false);
    AppTracker::Instance().PlayPVP({PvpKind::Colosseum});
}

void BattleManager::StartClanBattle(const ClanWarBattleInfo& info)
{
    // These maps are keyed by soul id, where 0 stands for an empty slot.
    const SoulMap& souls = info.ClanOpponentData->List_SoulData;
    BattleTeam opponent = BattleTeam::Of(souls, info.Dic_ClanOpponentItem);
    // The first entry decides: a key of 0 there means no leader. This has to be set before the
    // team is moved into StartPvPBattle below.
    opponent.HasLeader = !opponent.Souls.empty() && souls.begin()->first != 0;
    StartPvPBattle(TeamOf(DataManager::UserData()->ClanParties, 1), std::move(opponent), StageType::CLANBATTLE,
                   info.Multiplier, false);
    AnalyticsHelper::LogCustomEvent("play_clanbattle_user");
}

void BattleManager::StartOlderClanBattle(const ClanBattleInfo& info)
{
    // The older battle draws on the arena parties, under the team number from the hand-off, while
    // StartClanBattle takes party 1 of the clan parties. A missing party becomes an empty team, as
    // in StartArena.
    const Shared<PartyData> team = ValueOr(DataManager::UserData()->ArenaParties, ToText(info.SelectedTeam));
    StartPvPBattle(team ? BattleTeam::Of(*team) : BattleTeam{},
                   BattleTeam::Of(info.OpponentData->List_SoulData, info.Dic_OpponentItem), StageType::CLANBATTLE,
                   info.Multiplier, false);
}
