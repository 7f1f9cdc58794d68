/*
 * Fills a clan's profile window from a list row the caller already holds, so opening it sends no
 * request. Open shows the window first, then writes the texts and the emblem, and hands back the
 * result that the caller can wait on.
 */
#include "clans/PopupClanInfo.h"

#include "clans/ClanParts.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/DataManager.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(PopupClanInfo);

using ClanParts::ShowEmblem;

void PopupClanInfo::Describe(Members<PopupClanInfo>& m)
{
    m.Base<WindowBase>().Field(NAMED(mImage_Emblem)).Field(NAMED(mText_ClanName)).Field(NAMED(mText_MasterName));
    m.Field(NAMED(mText_MemberCount)).Field(NAMED(mText_Introduce)).Action(NAMED(Close));
}

WindowResult<> PopupClanInfo::Open(Shared<ClanListInfo> row)
{
    const WindowResult<> result = OpenWindow();
    // Both the row and its ClanInfo are dereferenced unchecked, so the caller must pass a row that
    // has them.
    const ClanListInfoResponse& clan = *row->ClanInfo;
    mText_ClanName->SetText(clan.Name);
    mText_MasterName->SetText(clan.MasterName);
    mText_Introduce->SetText(clan.Introduction);
    // A count of 0 or less leaves the text empty; 12 members under a limit of 30 read "12/30".
    mText_MemberCount->SetText(clan.ClanUserCount > 0 ? Format("{0}/{1}", clan.ClanUserCount,
                                                               DataManager::GameSettings().InitialMaxClanMemeberCount)
                                                      : "");
    ShowEmblem(*this, mImage_Emblem, clan.EmblemID);
    return result;
}
