/*
 * Shows one clan battle as a row with an attacker and a defender side and a button for its replay.
 * UpdateContent passes each side's user, grade and souls to the same UserInfo::Show and stores the
 * replay key. The button uses that key later to open the replay.
 */
#include "clans/war/ClanBattleList.h"

#include "arena/ArenaOpeners.h"
#include "core/assets/StaticResourceManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "net/ReplayFiles.h"
#include "shell/ShellOpeners.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/ArenaGrades.h"
#include "ui/rules/ClanRules.h"
#include <charconv>

REGISTER_COMPONENT(ClanBattleListCell);
REGISTER_COMPONENT(ClanBattleScrollView);
REGISTER_COMPONENT(ClanBattleReadyCell);

using OptionalParts::Show;

void ClanBattleListCell::UserInfo::Describe(Members<UserInfo>& m)
{
    m.Field(NAMED(Image_NationFlag)).Field(NAMED(Text_UserName)).Field(NAMED(Image_TierIcon));
    m.Field(NAMED(Text_TierName)).Field(NAMED(Text_TierLevel)).Optional(NAMED(Text_ArenaPoint));
    m.Field(NAMED(SoulSlots)).Field(NAMED(Obj_Win)).Field(NAMED(Obj_Lose));
}

// Exactly one of the win and lose marks is shown for a side, depending on won. The grade is turned
// into both a tier and a level within it, so the caller passes the raw grade.
void ClanBattleListCell::UserInfo::Show(const ClanBattleData::UserInfo& user, int grade, const SoulMap& souls,
                                        bool won) const
{
    InterfaceUtility::SetArenaGradeInfo(InterfaceUtility::GetArenaGrade(grade),
                                        InterfaceUtility::GetArenaGradeLevel(grade), *Image_TierIcon, *Text_TierLevel,
                                        Text_TierName);
    // Souls are packed to the left in the map's order and their place keys are not used. With 3
    // slots and places 1, 2 and 4 where 2 is null, slots 0 and 1 take the souls of 1 and 4. Souls
    // beyond the last slot are dropped.
    size_t slot = 0;
    for (const auto& [place, soul] : souls)
    {
        if (soul && slot < SoulSlots.size())
            SoulSlots[slot++]->Setup(soul);
    }
    // Goes on from the first unfilled slot, so a smaller team does not leave souls of the row's
    // previous battle behind.
    for (; slot < SoulSlots.size(); ++slot)
        SoulSlots[slot]->Clear();
    OptionalParts::Show(Obj_Win, won);
    OptionalParts::Show(Obj_Lose, !won);
    Text_UserName->SetText(user.Name);
    Image_NationFlag->SetSprite(StaticResourceManager::GetNationIcon(user.Nation));
}

void ClanBattleListCell::Describe(Members<ClanBattleListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mAttacker)).Field(NAMED(mDefender)).Field(NAMED(mButton_Replay));
    m.Action(NAMED(OnShowReplayButton));
}

void ClanBattleListCell::UpdateContent(const Shared<ClanBattleData>& battle)
{
    // Winner is compared with the exact strings "ATK" and "DEF", one for each side.
    mAttacker.Show(battle->AtkUserInfo, battle->AtkGrade, battle->AtkSoulInfos, battle->Winner == "ATK");
    mDefender.Show(battle->DefUserInfo, battle->DefGrade, battle->DefSoulInfos, battle->Winner == "DEF");
    mReplayKey = battle->ReplayData;
    // A battle without a usable replay key keeps its row but its button cannot be pressed.
    mButton_Replay->Interactable = ReplayFiles::IsValidPrefix(mReplayKey);
}

// The replay is watched in the versus scene, which returns to the clan window.
void ClanBattleListCell::OnShowReplayButton()
{
    // The same check as for the button, repeated because this method is public and can be reached
    // without UpdateContent having run, when the key is still empty.
    if (!ReplayFiles::IsValidPrefix(mReplayKey))
        return;
    if (ShellOpeners::HasHub())
        ArenaOpeners::WatchReplay(mReplayKey, Enumerations::MainPanelType::ClanBattle);
}

void ClanBattleReadyCell::Describe(Members<ClanBattleReadyCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mImage_NationFlag)).Field(NAMED(mText_Name)).Field(NAMED(mSoulImages));
}
