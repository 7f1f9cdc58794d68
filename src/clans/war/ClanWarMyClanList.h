#pragma once

#include "core/state/ClanWarData.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
class SoulSlot;
class TeamSoulSlotList;

// A member of the player's clan with the defences left.
class ClanWarMyClanAttListCell : public Recycling::CellOf<Shared<ClanWarUserData>>
{
public:
    static void Describe(Members<ClanWarMyClanAttListCell>& m);

    void UpdateContent(const Shared<ClanWarUserData>& member) override;
    void OnClickUserinfo();

private:
    Ref<SoulSlot> mFirstSoul;
    std::vector<Ref<Object>> mObj_Defences;
    Ref<Label> mText_Power;
    Ref<Label> mText_Name;
    Shared<ClanWarUserData> mData;
};

// A member of the player's clan with the whole team; tapping opens the member's information.
class ClanWarMyClanListCell : public Recycling::CellOf<Shared<ClanWarUserData>>
{
public:
    static void Describe(Members<ClanWarMyClanListCell>& m);

    void UpdateContent(const Shared<ClanWarUserData>& member) override;
    void OnClickUserinfo();

private:
    Ref<TeamSoulSlotList> mTeam;
    Ref<Image> mImage_NationalFlag;
    Ref<Label> mText_Name;
    Shared<ClanWarUserData> mData;
};

class ClanWarMyClanScrollView : public Recycling::RecyclingList<Shared<ClanWarUserData>>
{
};
