// The raids of friends and of clans against one boss.

#include "battle/flows/BattleModes.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/handoff/NextBattle.h"
#include "core/analytics/AppTracker.h"
#include "core/state/DataManager.h"
#include "core/state/GameModes.h"
#include "core/state/RaidData.h"
#include "core/state/UserData.h"

using Enumerations::StageType;

namespace
{
void PlayRaidMusic(const BattleManager::StageRow&)
{
    BattleModes::PlayBattleMusic(NextBattle::As<RaidBattleInfo>()->CurrentRaidData->Proto()->SoundResources);
}

// A raid's end comes from its flow, which tells the screen itself.
void FillRaid(GameMode& mode)
{
    mode.StartBattle = &BattleModes::StartAs<RaidBattleInfo, &BattleManager::StartRaid>;
    mode.TopBar = "RaidInfo";
    mode.PlayMusic = &PlayRaidMusic;
}

const bool kFriendRaid = GameModes::Fill(StageType::FRIENDRAID, &FillRaid);
const bool kClanRaid = GameModes::Fill(StageType::CLANRAID, &FillRaid);
} // namespace

void BattleManager::StartRaid(const RaidBattleInfo& info)
{
    StartRaidBattle(info.CurrentRaidData, BattleModes::TeamOf(DataManager::UserData()->Parties, info.SelectedTeam),
                    info.Type);
    AppTracker::Instance().PlayPVE({AppTracker::PVEArgs::Type::Raid});
}
