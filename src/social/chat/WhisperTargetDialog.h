#pragma once

#include "core/data/enums/SocialEnums.h"
#include "core/state/BaseSoulData.h"
#include "core/text/SupportedCountry.h"
#include "engine/runtime/OrderedMap.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/DialogBase.h"

class DropDown;
class Image;
class Label;
struct ClanMemberData;
struct ClanUserInfo;
struct FriendData;

// Someone the player may whisper to: a friend or a member of his clan.
struct WhisperTarget
{
    uint64_t ID = 0;
    std::string Name;
    int Level = 0;
    int Rank = 0;
    int Tier = 0;
    SupportedCountry Nation{};
    DateTime AttendTime;
    DateTime LastUpdate;
    DateTime LoginTime;
    DateTime CloseTime;
    OrderedMap<Enumerations::CharacterType, Shared<BaseSoulData>> SoulData;
};

namespace WhisperTargetDialogExtensions
{
WhisperTarget GetWhisperTargetRepresentation(const FriendData& friendData);
WhisperTarget GetWhisperTargetRepresentation(const ClanUserInfo& member);
WhisperTarget GetWhisperTargetRepresentation(const ClanMemberData& member);
} // namespace WhisperTargetDialogExtensions

class WhisperTargetListCell : public Recycling::CellOf<WhisperTarget>
{
public:
    static void Describe(Members<WhisperTargetListCell>& m);

    void UpdateContent(const WhisperTarget& target) override;

private:
    Ref<Label> mUserName;
    Ref<Label> mUserLevel;
    Ref<Image> mNationFlag;
    Ref<Label> mUserStatus;
    Ref<Image> mLeaderImage;
};

class WhisperTargetScrollView : public Recycling::RecyclingList<WhisperTarget>
{
};

// The list from which the player picks whom to whisper to: his friends and his clan's members, most recently
// active first. Picking one writes the name into the chat window.
class WhisperTargetDialog : public SimpleDialog
{
public:
    enum FilterType
    {
        All = 0,
        Friend = 1,
        Clan = 2,
    };

    static void Describe(Members<WhisperTargetDialog>& m);

    void OnValueChangeDropdown(int filter);
    void OnSelectCell(int index);
    const std::vector<WhisperTarget>& TargetList() const { return mTargetList; }
    // The load that runs now, or ran last.
    const RoutineHandle& Loading() const { return mLoading; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    Routine CoLoad();

    Ref<DropDown> mFilterMenu;
    Ref<WhisperTargetScrollView> mScrollView;
    Ref<Label> mWhisperTargetText;
    Ref<Object> mSelectTargetAnnounceObj;
    std::vector<WhisperTarget> mTargetList;
    FilterType mFilter = All;
    RoutineHandle mLoading;
};
