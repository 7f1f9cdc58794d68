#include "adventure/AdventureOpeners.h"
#include "adventure/stages/MainChapterMapPanel.h"
#include "adventure/stages/MainWorldMapPanel.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "core/data/records/StageProto.h"
#include "shell/ShellOpeners.h"
#include "ui/window/Navigation.h"

using Enumerations::DefeatedTip;

namespace
{
// A stray touch right after a battle should not start the next one.
constexpr float kReturnLockSeconds = 1;

// A defeat whose result screen chose a tip returns to where the tip leads, whatever the mode.
bool FollowedDefeatTip(const BattleInfoBase& battle)
{
    if (battle.DefeatedTipType == DefeatedTip::NONE)
        return false;
    ShellOpeners::DefeatedHelpLink(battle.DefeatedTipType);
    return true;
}
} // namespace

void StageBattleInfo::MoveToMainContents()
{
    if (FollowedDefeatTip(*this))
        return;
    AdventureOpeners::MainWorldMapPanel()->Open();
    if (IsWorldMap)
        return;
    const Ref<MainChapterMapPanel> chapterMap = AdventureOpeners::ChapterMapPanel();
    const auto stage = Proto();
    if (IsChapterMap)
        return chapterMap->OpenChapter(stage->Chapter, stage->Difficulty);
    chapterMap->OpenStage(StageProtoID);
    chapterMap->DelayLock(kReturnLockSeconds);
}

void RaidBattleInfo::MoveToMainContents()
{
    using Enumerations::MainPanelType;
    if (Type == Enumerations::StageType::CLANRAID)
        Navigation::Goto(MainPanelType::ClanRaid);
    else if (Type == Enumerations::StageType::FRIENDRAID)
        Navigation::Goto(MainPanelType::FriendRaid);
}
