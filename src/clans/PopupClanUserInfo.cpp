/*
 * Shows one clan war member's name, flag and souls from values passed in by the caller, without a
 * request. Open turns the souls into slot data through ClanWarSouls and spreads them over the
 * fixed row of slots.
 */
#include "clans/PopupClanUserInfo.h"

#include "clans/war/ClanWarPanel.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/BaseSoulData.h"
#include "core/state/ClanWarData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(PopupClanUserInfo);

using OptionalParts::Show;

void PopupClanUserInfo::Describe(Members<PopupClanUserInfo>& m)
{
    m.Base<WindowBase>().Field(NAMED(mImage_NationalFlag)).Field(NAMED(mText_UserName)).Field(NAMED(mSoulList));
    m.Action(NAMED(Close));
}

WindowResult<> PopupClanUserInfo::Open(std::string nickname, int nation, const std::vector<ClanSoulData>& souls)
{
    const WindowResult<> result = OpenWindow();
    const std::vector<Shared<BaseSoulData>> team = ClanWarSouls::Of(souls);
    // The loop runs over the slots, not the team: with five slots and three souls, slots 0 to 2
    // are filled and 3 and 4 hidden, while souls beyond the last slot are not shown.
    for (size_t slot = 0; slot < mSoulList.size(); ++slot)
    {
        Show(mSoulList[slot], slot < team.size());
        if (slot < team.size())
            mSoulList[slot]->Setup(team[slot]);
    }
    mText_UserName->SetText(std::move(nickname));
    mImage_NationalFlag->SetSprite(StaticResourceManager::GetNationIcon(static_cast<SupportedCountry>(nation)));
    return result;
}
