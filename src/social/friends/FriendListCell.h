#pragma once

#include "core/data/enums/CommonEnums.h"
#include "core/state/FriendData.h"
#include "ui/lists/RecyclingList.h"

class Button;
class Image;
class Label;
class LeaderSoulSlot;

// Another player as a row of the friend window, with the buttons of the list that the row belongs to.
class FriendListCell : public Recycling::CellOf<Shared<FriendData>>
{
public:
    static void Describe(Members<FriendListCell>& m);

    void UpdateContent(const Shared<FriendData>& item) override;
    void OnSelectionUpdate(int selected) override;
    void OnOffButtonInteractable(bool interactable);
    // Shows the button group of that list kind only.
    void OnOffBtnTypes(int type);

    Shared<FriendData> CurrentData;

private:
    void OnClickSendPoint();
    void OnClickDelete();
    void OnClickAccept();
    void OnClickReject();
    void OnClickCancel();
    void OnClickRequest();
    void OnClickProfile();

    Ref<LeaderSoulSlot> mLeaderSoul;
    Ref<Label> mText_UserName;
    Ref<Label> mText_ClanName;
    Ref<Label> mText_LastPlay;
    Ref<Label> mText_GradeLevel;
    Ref<Label> mText_GradeName;
    Ref<Image> mImage_NationId;
    Ref<Image> mImage_GradeIcon;
    std::vector<Ref<Object>> mObj_BtnType;
    Ref<Button> mButton_Send;
    Ref<Object> mObj_Selected;
};

class FriendScrollView : public Recycling::RecyclingList<Shared<FriendData>>
{
public:
    // Orders a copy of what is shown; ascending is the exact mirror of descending.
    void SortItems(Enumerations::FriendSortOrder sortType, bool isDescending);

    static std::vector<Shared<FriendData>> Sorted(std::vector<Shared<FriendData>> list,
                                                  Enumerations::FriendSortOrder sortType, bool isDescending);
};
