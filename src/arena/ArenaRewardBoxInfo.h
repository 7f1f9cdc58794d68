#pragma once

#include "arena/ArenaBoxContents.h"
#include "ui/window/ResultWindow.h"

class ArenaRewardBox;
class ArenaRewardBoxGroup;
class Image;
class Label;

namespace ProtoData
{
struct UsableItemProto;
} // namespace ProtoData

// What one box holds, its time and its price to open now.
class ArenaRewardBoxInfo : public PopupWindow<>
{
public:
    static void Describe(Members<ArenaRewardBoxInfo>& m);

    WindowResult<> Open(Ref<ArenaRewardBox> box);
    void OnClickOpenBoxByGem();
    Routine TutoOpenBoxByGem();
    void Close() { CloseWindow(); }
    void SetupDropInfo(const ProtoData::UsableItemProto& box);
    // The box's drop group, then each group that a usable item among its drops refers to.
    static std::vector<ArenaRewardBoxDropInfoGroup::Drops> DropListsOf(const ProtoData::UsableItemProto& box);

private:
    void OnUpdate() override;
    Routine CoRewardBoxOpen();

    Ref<ArenaRewardBoxGroup> mArenaRewardBoxGroup;
    Ref<Label> mRequiredGemText;
    Ref<Label> mRemainTimeText;
    Ref<Image> mBoxIcon;
    Ref<Label> mBoxName;
    Ref<Label> mOpenText;
    Ref<ArenaRewardBoxDropInfoGroup> mDropItemGroup;
    Ref<Object> mObj_GemCount;
    Ref<ArenaRewardBox> mArenaRewardBox;
    RoutineHandle mOpening;
};
