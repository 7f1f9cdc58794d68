#pragma once

#include "core/data/records/PromotionProtos.h"
#include "core/state/ItemRepresentation.h"
#include "ui/lists/RecyclingCell.h"
#include "ui/window/ResultWindow.h"

class Grayscale;
class ItemSlot;
class Label;
class PopupMileage;
class UiRect;

// The rewards of one mileage step, in the general popup.
class PopupCheckMileageReward : public Component
{
public:
    static void Describe(Members<PopupCheckMileageReward>& m);
    static std::vector<ItemRepresentation> RewardsOf(const ProtoData::MileageProto& row);

    void Setup(const Shared<ProtoData::MileageProto>& row);
};

// One step of the mileage bar: its threshold, its hanging line and whether it is reached.
class MileageStepItem : public UiComponent
{
public:
    static void Describe(Members<MileageStepItem>& m);

    void Setup(Ref<PopupMileage> owner, Shared<ProtoData::MileageProto> row, std::function<void()> callback);
    bool UpdateState();
    void SetActive(bool open);
    void OnClick();

    int StepCount() const { return proto ? proto->Score : 0; }
    // The anchored horizontal position, which the bar follows.
    float X();

private:
    Routine CoPlaceLine(std::function<void()> callback);

    Ref<Label> txtHurdle;
    Ref<UiRect> lineRect;
    Ref<Grayscale> grayscale;
    Ref<Object> completeObj;
    Ref<PopupCheckMileageReward> checkPopup;
    Ref<PopupMileage> owner;
    Shared<ProtoData::MileageProto> proto;
    Color completeTxtColor{255 / 255.f, 250 / 255.f, 173 / 255.f, 1};
};

// The player's total mileage along the steps of the mileage table.
class PopupMileage : public PopupWindow<>
{
public:
    static void Describe(Members<PopupMileage>& m);

    WindowResult<> Open();
    void Close() { CloseWindow(); }
    void Init();
    void UpdateProgress();
    float GetStepWidth(MileageStepItem* left, MileageStepItem* right) const;
    float GetRemainWidth(MileageStepItem* left, MileageStepItem* right) const;
    void CountUpRepositionItem();

    Vec2 MinTr();
    Vec2 MaxTr();
    const std::vector<Ref<MileageStepItem>>& Items() const { return items; }

private:
    std::vector<Ref<MileageStepItem>> items;
    Ref<Object> normalItem;
    Ref<Object> minorItem;
    Ref<MileageStepItem> majorItem;
    Ref<Object> itemLayout;
    Ref<UiRect> progressBar;
    Ref<Label> txtTotal;
    Ref<UiRect> minTr;
    Ref<UiRect> maxTr;
    int repositionItemCnt = 0;
    // The scale between step positions and the bar's width, a value of the layout.
    float theta = 1.249f;
};

// The rewards of the steps that a purchase has just reached; a fresh one for each purchase.
class PopupMileageReward : public PopupWindow<>
{
public:
    static void Describe(Members<PopupMileageReward>& m);

    WindowResult<> Open(const std::vector<int>& stepIds);
    void OpenMileagePopup();
    void OnClickClose() { Close(); }
    bool Close();
    void OnBackButton() override { Close(); }

private:
    Ref<Label> txtLastStep;
    std::vector<Ref<ItemSlot>> slots;
};

// A list cell that holds one item slot.
class MileageItemSlot : public Recycling::CellOf<ItemRepresentation>
{
public:
    static void Describe(Members<MileageItemSlot>& m);

    void UpdateContent(const ItemRepresentation& item) override;

private:
    Ref<ItemSlot> mSlot;
};
