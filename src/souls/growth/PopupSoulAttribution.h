#pragma once

#include "core/state/BaseSoulData.h"
#include "ui/lists/RecyclingList.h"
#include "ui/window/ResultWindow.h"

class Button;
class Label;
class SoulTabInfo;
class SoulTabStat;

// One side of a line of the attributions that a class can roll, or nothing.
struct SoulAttributionItemInfo
{
    bool active = false;
    Enumerations::ESoulAttributionCategory key{};
    Enumerations::ItemPropertyType propertyType{};
    Enumerations::PropertyValueType typeProperty{};
    float propertyValue = 0;
};

// A line of the list: the attack side on the left, the defence side on the right.
using SoulAttributionLine = std::array<SoulAttributionItemInfo, 2>;

class SoulAttributionProtoCell : public Recycling::CellOf<SoulAttributionLine>
{
public:
    static void Describe(Members<SoulAttributionProtoCell>& m);
    void UpdateContent(const SoulAttributionLine& line) override;

private:
    std::vector<Ref<Label>> mDescription;
    std::vector<Ref<Label>> mDescription_Value;
};

class SoulAttributionScrollView : public Recycling::RecyclingList<SoulAttributionLine>
{
public:
    static void Describe(Members<SoulAttributionScrollView>& m) { m.Base<Recycling::RecyclingListBase>(); }
};

// Every attribution that the soul's class can roll.
class PopupSoulAttributionList : public PopupWindow<>
{
public:
    static constexpr int kMostLines = 9;

    static void Describe(Members<PopupSoulAttributionList>& m);

    WindowResult<> Open(Shared<BaseSoulData> soul);
    void FillItems(const BaseSoulData& soul);
    static bool ISCheck(const BaseSoulData& soul, const ProtoData::SoulAttributionProto& row);
    void Close() { CloseWindow(); }

private:
    Ref<SoulAttributionScrollView> mAttributionScrollView;
    bool mIsFilledItems = false;
    Shared<BaseSoulData> mSoulData;
};

// One of the five slots: locked, not rolled yet, or its pair of properties.
class PopupSoulAttributionElement : public UiComponent
{
public:
    static void Describe(Members<PopupSoulAttributionElement>& m);
    void Setup(bool locked, const Shared<SoulAttribution>& attribution, int freeCount, const BaseSoulData& soul,
               int slot);

private:
    Ref<Object> lockDisplay;
    Ref<Object> emptyDisplay;
    Ref<Object> infoDisplay;
    Ref<Label> emptyDisplayText;
    Ref<Label> atkPropertyText;
    Ref<Label> atkPropertyValue;
    Ref<Label> defPropertyText;
    Ref<Label> defPropertyValue;
    Ref<Object> objRedDot;
    Ref<Button> mRollButton;
    // The grade that brought the attribution.
    Ref<Label> mGradeText;
};

// The soul's attributions, one for each grade above the first, and their re-rolls: free a few times, then for gems.
class PopupSoulAttribution : public PopupWindow<>
{
public:
    static constexpr int kSlots = 5;

    static void Describe(Members<PopupSoulAttribution>& m);

    WindowResult<> Open(Shared<BaseSoulData> soul);
    void Refresh();
    void OnClickSoulAttributionList();
    // The slot's re-roll passes the grade that brought it: slot index + 1.
    void OnClickRefresh(int grade);
    void OnClickSlot(int slot) { OnClickRefresh(slot + 1); }
    void Close() { CloseWindow(); }
    void OnBackButton() override { Close(); }

private:
    Routine CoRefreshSoulAttribution(int grade);

    Ref<SoulTabStat> mSoulStat;
    Ref<SoulTabInfo> mSoulTabInfo;
    std::vector<Ref<PopupSoulAttributionElement>> _elements;
    Ref<PopupSoulAttributionList> mSoulAttributionList;
    bool mIsFilledItems = false;
    Shared<BaseSoulData> mSoulData;
    RoutineHandle mRolling;
};
