/*
 * Declares the window that shows one clan of the raid rankings, with a header, season texts and a
 * member list that are filled once the server answers.
 */
#pragma once

#include "clans/raid/ClanRaidRankings.h"
#include "core/state/ClanData.h"
#include "core/state/RaidRankData.h"
#include "raids/widgets/PopupRaidRankingScrollView.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
class PopupClanRaidTotalMemberRankingScrollView;

class PopupClanRaidClanInfo : public PopupWindow<>
{
public:
    static void Describe(Members<PopupClanRaidClanInfo>& m);

    WindowResult<> Open(Shared<ClanData> clan);
    void SetClanInfo(const ClanData& clan);
    void Close() { CloseWindow(); }

private:
    Routine CoWaitForMembers();

    Ref<Object> mObj_Info;
    Ref<Image> mImage_Emblem;
    Ref<Label> mText_Level;
    Ref<Label> mText_Name;
    Ref<Label> mText_MasterName;
    Ref<Label> mText_Introduction;
    Ref<Image> mImage_Tier;
    Ref<Label> mText_TierLevel;
    Ref<Label> mText_TierName;
    SeasonTexts mSeason;
    Ref<PopupClanRaidTotalMemberRankingScrollView> mMemberList;
    /* Held for the length of the request, as the source of its clan ID and as the fallback for the
       header. */
    Shared<ClanData> mClanData;
};
