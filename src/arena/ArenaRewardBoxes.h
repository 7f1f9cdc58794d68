#pragma once

#include "arena/ArenaBoxContents.h"
#include "core/data/ArenaRules.h"
#include "core/data/enums/ContentEnums.h"
#include "engine/scene/Component.h"
#include "net/messages/ArenaMessages.h"
#include "ui/window/ResultWindow.h"

class Image;
class Label;
struct Sprite;
class ArenaRewardBoxGroup;
class ArenaRewardBoxInfo;

namespace ProtoData
{
struct ItemProto;
struct UsableItemProto;
} // namespace ProtoData

// Pictures that the box row, its popups and the box cycle share.
class ArenaStaticResource : public Component
{
public:
    static void Describe(Members<ArenaStaticResource>& m);

    // By the icon names of the bronze, silver, gold, platinum and diamond boxes; any other name gives the first.
    std::shared_ptr<Sprite> GetBoxImageByName(std::string_view iconName) const;
    static size_t BoxImageIndex(std::string_view iconName);
    // The shared picture of the box by its icon's name, or the item's own icon where the window holds no such picture.
    static void ShowBoxImage(Image& image, const ProtoData::ItemProto& box, const Object& within);

    std::vector<std::shared_ptr<Sprite>> BoxImages;
    // A soul of one star, two stars and so on, in a box's drop list.
    std::vector<std::shared_ptr<Sprite>> DropSoulIcon;
    // The backgrounds of a box place: empty or locked, received, opening, ready to open.
    std::vector<std::shared_ptr<Sprite>> ArenaRewardBoxSlots;
};

// A box's state, worked out on every read.
enum class EArenaRewardBoxStatus
{
    EMPTY,
    LOCK,
    RECVED,
    PROCESSING,
    CAN_OPEN
};

// One place of the box row.
class ArenaRewardBox : public Component
{
public:
    using Status = EArenaRewardBoxStatus;

    static void Describe(Members<ArenaRewardBox>& m);

    void Setup(int slot, int protoId, int openSeconds, DateTime startDate, Enumerations::StageType stageType);
    void Refresh();
    void UpdateRemainTime();
    void UpdateTime(DateTime startDate) { mStartDate = startDate; }
    void Clear();
    void Lock();
    void Unlock(Enumerations::StageType stageType);
    void OnClickBox();

    int Slot() const { return mSlot; }
    int ProtoId() const { return mProtoId; }
    Status GetStatus() const;
    DateTime ExpireDate() const;
    bool IsExpired() const;
    TimeSpan RemainTime() const;
    std::string RemainTimeStr() const;
    int RequireGem() const;
    const Shared<ProtoData::UsableItemProto>& Proto() const { return mProto; }
    Enumerations::StageType Mode() const { return mStageType; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void ShowPicture(bool shown);
    void HideStateParts();
    void ShowBackground(size_t index);

    Ref<Image> mBoxIcon;
    // Behind an arena box that is not empty.
    Ref<Object> mObjOpenBg;
    // The mark of a box that gems open at once.
    Ref<Object> mImmOpenObj;
    Ref<Object> mGemIcon;
    Ref<Object> mEmptyText;
    Ref<Object> mLockText;
    Ref<Object> mGetRewardText;
    Ref<Object> mOpenBoxText;
    Ref<Object> mRemainTimeObj;
    Ref<Label> mRemainTime;
    Ref<Object> mGemObjParent;
    Ref<Label> mGemAmount;
    Ref<Label> mRewardTime;

    int mSlot = 0;
    int mProtoId = 0;
    bool mLocked = false;
    std::optional<Status> mShown;
    DateTime mStartDate;
    ArenaRules::BoxTimes mTimes;
    Shared<ProtoData::UsableItemProto> mProto;
    Enumerations::StageType mStageType = Enumerations::StageType::ARENA;
};

// The row of box places of the arena or the colosseum window.
class ArenaRewardBoxGroup : public Component
{
public:
    using Listed = NetworkMessages::ArenaRewardBoxListResponse::ArenaRewardBox;

    static void Describe(Members<ArenaRewardBoxGroup>& m);

    void Open(Enumerations::StageType stageType, const std::vector<Listed>& boxes);
    void OnClick(Ref<ArenaRewardBox> box);
    Routine CoLoadArenaRewardBoxInformation();
    Routine CoStartOpenBox(Ref<ArenaRewardBox> box);
    Routine CoReceiveBox(Ref<ArenaRewardBox> box, int useGem);
    void LockTheOthers(const ArenaRewardBox& box);
    void UnlockAllBox();

    // The tutorial's hooks.
    void TutoClickBox();
    Routine TutoOpenGemBox();
    Routine OpenFirstBoxForTutorial();

    // At least one place has room.
    bool IsArenaRewardBoxEmpty() const;
    bool HasProcessingBox() const;
    bool CanOpenBox() const;
    const std::vector<Ref<ArenaRewardBox>>& Boxes() const { return mArenaRewardBoxes; }
    Enumerations::StageType Mode() const { return mStageType; }

private:
    void SetUp(const std::vector<Listed>& boxes);
    bool Any(EArenaRewardBoxStatus status) const;

    std::vector<Ref<ArenaRewardBox>> mArenaRewardBoxes;
    Ref<ArenaRewardBoxInfo> mArenaRewardBoxInfo;
    Enumerations::StageType mStageType = Enumerations::StageType::ARENA;
};
