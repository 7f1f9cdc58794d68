/*
 * Declares the row for a clan battle, its list and a row for the preparation phase. The battle row
 * holds two UserInfo groups of the same shape, so both sides are bound and drawn by the same code.
 */
#pragma once

#include "core/state/ClanWarData.h"
#include "net/messages/ClanWarMessages.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"
#include "ui/window/ResultWindow.h"

class Button;
class Image;
class Label;
class SoulSlot;

// One battle of the running clan battle, both sides.
class ClanBattleListCell : public Recycling::CellOf<Shared<ClanBattleData>>
{
public:
    // The widgets of one side. It shares its name with ClanBattleData::UserInfo, which is the data
    // that Show reads.
    struct UserInfo
    {
        Ref<Image> Image_NationFlag;
        Ref<Label> Text_UserName;
        Ref<Image> Image_TierIcon;
        Ref<Label> Text_TierName;
        Ref<Label> Text_TierLevel;
        Ref<Label> Text_ArenaPoint;
        std::vector<Ref<SoulSlot>> SoulSlots;
        Ref<Object> Obj_Win;
        Ref<Object> Obj_Lose;

        static void Describe(Members<UserInfo>& m);
        // Const because it changes the widgets the references point to and not the references
        // themselves.
        void Show(const ClanBattleData::UserInfo& user, int grade, const SoulMap& souls, bool won) const;
    };

    static void Describe(Members<ClanBattleListCell>& m);

    void UpdateContent(const Shared<ClanBattleData>& battle) override;
    void OnShowReplayButton();

private:
    UserInfo mAttacker;
    UserInfo mDefender;
    Ref<Button> mButton_Replay;
    // Copied from the battle at each UpdateContent, so the button works without keeping the battle
    // itself.
    std::string mReplayKey;
};

class ClanBattleScrollView : public Recycling::RecyclingList<Shared<ClanBattleData>>
{
};

// A member's team for the battle's preparation; nothing fills it.
class ClanBattleReadyCell : public Recycling::CellOf<Shared<ClanBattleReadyData>>
{
public:
    static void Describe(Members<ClanBattleReadyCell>& m);

    void UpdateContent(const Shared<ClanBattleReadyData>&) override {}

private:
    Ref<Image> mImage_NationFlag;
    Ref<Label> mText_Name;
    std::vector<Ref<SoulSlot>> mSoulImages;
};
