#pragma once

#include "ui/lists/RecyclingCell.h"

class Image;
class Label;
class LeaderSoulSlot;
struct ClanMemberData;

// A member in the older form of the clan's records; no list binds it yet.
class PopupClanInfoListCell : public Recycling::CellOf<Shared<ClanMemberData>>
{
public:
    static void Describe(Members<PopupClanInfoListCell>& m);

    void UpdateContent(const Shared<ClanMemberData>& member) override;

private:
    Ref<Image> mImage_MemberIcon;
    Ref<Label> mText_MemberGrade;
    Ref<Image> mImage_Nation;
    Ref<LeaderSoulSlot> mLeaderSoulSlot;
    Ref<Label> mText_Name;
    Ref<Label> mText_LastPlay;
    Ref<Image> mImage_GradeIcon;
    Ref<Label> mText_GradeLevel;
    Ref<Label> mText_GradeName;
    Ref<Label> mText_ClanRaidPoint;
};
