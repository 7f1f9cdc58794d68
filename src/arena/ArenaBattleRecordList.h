#pragma once

#include "core/data/enums/NavigationEnums.h"
#include "core/state/ArenaRecords.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
class SoulSlot;

// One past battle of the player's: the opponent, when, the outcome and the opponent's souls.
class ArenaBattleRecordListCell : public Recycling::CellOf<Shared<ArenaBattleRecordData>>
{
public:
    static void Describe(Members<ArenaBattleRecordListCell>& m);

    void UpdateContent(const Shared<ArenaBattleRecordData>& item) override;
    void OnSelectionUpdate(int selected) override;

private:
    Ref<Image> mImage_NationIcon;
    Ref<Label> mText_UserName;
    Ref<Label> mText_DateTime;
    Ref<Label> mText_GradeLevel;
    Ref<Label> mText_GradeName;
    Ref<Label> mText_Point;
    Ref<Image> mImage_GradeIcon;
    Ref<Object> mObj_Win;
    Ref<Object> mObj_Lose;
    Ref<Object> mObj_Offenser;
    Ref<Object> mObj_Defenser;
    Ref<Object> mObj_Selected;
    // As many as the three teams of a colosseum opponent hold; the empty ones are hidden.
    std::vector<Ref<SoulSlot>> mSoulSlots;
    Shared<ArenaBattleRecordData> mData;
};

// One recorded battle between two other players, attacker on the left.
class ArenaBattleReplayListCell : public Recycling::CellOf<Shared<ArenaBattleRecordData>>
{
public:
    struct UserInfo
    {
        Ref<Image> Image_NationFlag;
        Ref<Label> Text_UserName;
        Ref<Image> Image_ArenaGrade;
        Ref<Label> Text_ArenaLevel;
        std::vector<Ref<SoulSlot>> SoulList;
        Ref<Object> Obj_Win;
        Ref<Object> Obj_Lose;

        static void Describe(Members<UserInfo>& m);
        void SetupDatas(const ArenaBattleRecordData::UserInfo* user, bool isWinner);
    };

    static void Describe(Members<ArenaBattleReplayListCell>& m);

    void UpdateContent(const Shared<ArenaBattleRecordData>& item) override;
    void OnSelectionUpdate(int selected) override;

private:
    UserInfo mAtkUserInfo;
    UserInfo mDefUserInfo;
    Ref<Object> mObj_Selected;
};

class ArenaBattleRecordScrollView : public Recycling::RecyclingList<Shared<ArenaBattleRecordData>>
{
};
