/*
 * Draws the player's clan members in two kinds of row, one with the first soul, power and
 * defences, the other with the whole team. Both turn the member's listSoulData into souls through
 * ClanWarSouls::Of and keep the member for a later tap. That tap goes through OpenMemberInfo to
 * the clan war panel, which owns the popup.
 */
#include "clans/war/ClanWarMyClanList.h"

#include "clans/ClanOpeners.h"
#include "clans/war/ClanWarPanel.h"
#include "clans/war/ClanWarSettingParts.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/ClanWarData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "souls/widgets/SoulSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(ClanWarMyClanAttListCell);
REGISTER_COMPONENT(ClanWarMyClanListCell);
REGISTER_COMPONENT(ClanWarMyClanScrollView);

using Enumerations::StageType;
using OptionalParts::Show;
using namespace ClanWarSettingParts;

namespace
{
// A row that has not been given a member yet holds null, and tapping it does nothing.
void OpenMemberInfo(const Shared<ClanWarUserData>& member)
{
    if (member)
        ClanOpeners::ClanWarPanel()->OpenPopupUser(member->name, member->nationid, member->listSoulData);
}
} // namespace

void ClanWarMyClanAttListCell::Describe(Members<ClanWarMyClanAttListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mFirstSoul)).Field(NAMED(mObj_Defences)).Field(NAMED(mText_Power));
    m.Field(NAMED(mText_Name)).Action(NAMED(OnClickUserinfo));
}

void ClanWarMyClanAttListCell::UpdateContent(const Shared<ClanWarUserData>& member)
{
    // Set to 0 first and to the member's DefCnt further down, so the previous member's count does
    // not stay while the row is refilled.
    ShowFirst(mObj_Defences, 0);
    mData = member;
    const std::vector<Shared<BaseSoulData>> souls = ClanWarSouls::Of(member->listSoulData);
    // The list is also empty when none of the member's souls is in the soul table. If just the
    // first is unknown, the next known one is shown, so the front is the first known soul and not
    // always the first sent.
    if (souls.empty())
        mFirstSoul->Clear();
    else
        mFirstSoul->Setup(souls.front());
    ShowFirst(mObj_Defences, member->DefCnt);
    mText_Power->SetText(ToText(member->cp));
    mText_Name->SetText(member->name);
}

void ClanWarMyClanAttListCell::OnClickUserinfo()
{
    OpenMemberInfo(mData);
}

void ClanWarMyClanListCell::Describe(Members<ClanWarMyClanListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mTeam)).Field(NAMED(mImage_NationalFlag)).Field(NAMED(mText_Name));
    m.Action(NAMED(OnClickUserinfo));
}

void ClanWarMyClanListCell::UpdateContent(const Shared<ClanWarUserData>& member)
{
    mData = member;
    mTeam->RefreshOtherTeamInfo(ClanWarSouls::Of(member->listSoulData), StageType::NONE);
    // The nation arrives as a plain number and must use the values of SupportedCountry.
    mImage_NationalFlag->SetSprite(
        StaticResourceManager::GetNationIcon(static_cast<SupportedCountry>(member->nationid)));
    mText_Name->SetText(member->name);
}

void ClanWarMyClanListCell::OnClickUserinfo()
{
    OpenMemberInfo(mData);
}
