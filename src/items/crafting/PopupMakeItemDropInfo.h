#pragma once

#include "core/data/records/RecipeProto.h"
#include "core/data/records/StageProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/ItemData.h"
#include "net/messages/ItemMessages.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Button;
class ItemSlot;
class Image;
class Label;

using StageRef = Shared<ProtoData::StageProto>;

// Where a material drops, in the popup made once for the scene.
WindowResult<> OpenDropInfo(int materialId);

// One stage that drops a material, with a way to go there.
class MakeItemDropInfoListCell : public Recycling::CellOf<StageRef>
{
public:
    static void Describe(Members<MakeItemDropInfoListCell>& m);

    void UpdateContent(const StageRef& stage) override;
    void OnClickStraightStage();

private:
    Ref<Label> mText_Chapter;
    Ref<Image> mImage_StageDifficulty;
    Ref<Label> mText_StageDifficulty;
    Ref<Label> mText_StageName;
    Ref<Button> mButton_Straight;
    Ref<Object> mObj_Disable;
    StageRef mProtoData;
};

class MakeItemDropInfoScrollView : public Recycling::RecyclingList<StageRef>
{
};

// Where a material can be obtained: the stages whose drops hold it.
class PopupMakeItemDropInfo : public PopupWindow<>
{
public:
    static void Describe(Members<PopupMakeItemDropInfo>& m);

    // The result prototype is not used; the tier-four screens pass none.
    WindowResult<> Open(const Shared<ProtoData::ItemProto>& result, int materialId);
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

    // Unlocked stages whose drop groups give the item, in the table's order.
    static std::vector<StageRef> StagesDropping(int materialId);

private:
    Ref<ItemSlot> mItemSlot;
    Ref<Label> mText_ItemName;
    Ref<MakeItemDropInfoScrollView> mScrollView;
    Ref<Object> mText_Empty;
};
