/*
 * Lets the player fill the soul slots of one mission and sends the start request. Open stores the
 * mission and the caller's busy list, then sorts the soul list; clicks on cells and slots change
 * mSlotSouls, and ShowSlot and UpdateSelection bring the widgets back in line with it.
 * OnClickStart checks the team and the battle points before CoWaitForStart talks to the server.
 * Close empties both the team and the caller's busy list, so either must be read before it runs.
 */
#include "social/dispatch/PopupDispatchSoulSetting.h"

#include "adventure/widgets/StageResultSoulSlot.h"
#include "core/analytics/AppTracker.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkManager.h"
#include "net/messages/DispatchMessages.h"
#include "social/dispatch/DispatchList.h"
#include "social/dispatch/DispatchParts.h"
#include "souls/widgets/SoulScrollView.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/window/UIAnimation.h"
#include <cmath>

REGISTER_COMPONENT(PopupDispatchSoulSetting);

using Enumerations::DispatchType;
using Enumerations::ElementalType;
using namespace OptionalParts;
using namespace DispatchParts;

namespace
{
constexpr int kTextBusy = 3307;
constexpr int kTextInTeam = 3338;
constexpr int kTextTeamIncomplete = 700202;
constexpr float kToastSeconds = 1.0f;
constexpr int kBattlePoints = 304001;

// Element tabs: All, Water, Fire, Leaf, Earth.
constexpr std::array kTabElements{ElementalType::All, ElementalType::Water, ElementalType::Fire, ElementalType::Leaf,
                                  ElementalType::Earth};
} // namespace

void PopupDispatchSoulSetting::Describe(Members<PopupDispatchSoulSetting>& m)
{
    // The background is optional, which is why Open tests it before loading an image.
    m.Base<WindowBase>().Optional(NAMED(mRaw_BG)).Field(NAMED(mText_Name)).Field(NAMED(mText_NeedTime));
    m.Field(NAMED(mItems))
        .Field(NAMED(mSoulSlots))
        .Field(NAMED(mText_SoulBonus))
        .Field(NAMED(mText_BattlePoint))
        .Field(NAMED(mScrollView));
    m.Field(NAMED(mDropdown_Sort)).Field(NAMED(mToggle_Sort));
    m.Action(NAMED(Close)).Action(NAMED(OnPartyCellClicked)).Action(NAMED(OnClickSubtractSoul));
    m.Action(NAMED(OnValueChangedTab)).Action(NAMED(OnOrderChange)).Action(NAMED(OnSubOrderChange));
    m.Action(NAMED(OnClickStart));
}

void PopupDispatchSoulSetting::OnCreate()
{
    PopupWindow<>::OnCreate();
    // The list asks this for its cells, so the marks follow mSlotSouls and need UpdateSelection
    // after each change to it. It compares the shared records themselves, whereas RemoveSoul goes
    // by ProtoID.
    mScrollView->IsSelectedFunc = [this](const Shared<BaseSoulData>& soul) {
        return std::ranges::count(mSlotSouls, soul) > 0 ? 1 : 0;
    };
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnClickCell(index); });
    // The chosen option's index is later cast straight to SoulSortSubOrder, so the key texts must
    // stand in that enum's order.
    std::vector<std::string> keys;
    for (const int text : SoulScrollView::kSortKeyTexts)
        keys.push_back(StringTable::GetString(text));
    mDropdown_Sort->SetOptions(std::move(keys));
}

// The busy list is kept by pointer, not copied: it must outlive the popup's use of it, which ends
// in Close. The element tab, sort key and direction are not reset here and carry over from the
// previous opening.
WindowResult<> PopupDispatchSoulSetting::Open(std::vector<int>& busy, const DispatchRow& row)
{
    const WindowResult<> result = OpenWindow();
    mProtoData = row;
    if (mRaw_BG)
        InterfaceExtensionMethods::LoadImageAsync(this, mRaw_BG, kBackgrounds, row->ResourcesName + "_s");
    // One entry per slot widget, empty at first; ShowSlot then clears what an earlier team left
    // behind.
    mSlotSouls.assign(mSoulSlots.size(), nullptr);
    for (size_t slot = 0; slot < mSoulSlots.size(); ++slot)
        ShowSlot(static_cast<int>(slot));
    mText_Name->SetText(TitleOf(*row));
    // Despite its name, TimeHour is taken as minutes: 90 makes an hour and a half.
    mText_NeedTime->SetText(DispatchListCell::FormatDuration(TimeSpan::FromMinutes(row->TimeHour)));
    ShowRewards(*row, mItems);
    mList_SoulProtoID = &busy;
    // The popup writes its own sort controls without hearing them.
    mIgnoreSortingButtons = true;
    mToggle_Sort->SetOn(mDescending);
    mDropdown_Sort->SetValue(mSubSortOrder);
    mIgnoreSortingButtons = false;
    mText_BattlePoint->SetText(InterfaceUtility::FormatCurrency(row->BattlePoint));
    RefreshSoulSorting();
    return result;
}

void PopupDispatchSoulSetting::Close()
{
    // This empties the caller's own vector. Dropping the pointer afterwards lets a second Close
    // pass without touching it.
    if (mList_SoulProtoID)
        mList_SoulProtoID->clear();
    mList_SoulProtoID = nullptr;
    mSlotSouls.assign(mSoulSlots.size(), nullptr);
    CloseWindow();
}

void PopupDispatchSoulSetting::RefreshSoulSorting()
{
    // Stands in for the busy list while no caller's list is attached, that is before Open and
    // after Close.
    static const std::vector<int> kNone;
    mScrollView->Sort(mType, static_cast<SoulSortSubOrder>(mSubSortOrder), mDescending,
                      mList_SoulProtoID ? *mList_SoulProtoID : kNone);
}

// Redraws one slot from mSlotSouls, so the entry must be changed before the call. The slot index
// is not checked here.
void PopupDispatchSoulSetting::ShowSlot(int slot)
{
    const auto& soul = mSlotSouls[slot];
    if (soul)
        mSoulSlots[slot]->Setup(soul);
    else
        mSoulSlots[slot]->Clear();
    // There may be fewer bonus labels than slots; a slot without a label just skips this part.
    if (slot < std::ssize(mText_SoulBonus))
    {
        Show(mText_SoulBonus[slot], soul != nullptr);
        if (soul)
            mText_SoulBonus[slot]->SetText(GetBonusValue(*soul));
    }
}

void PopupDispatchSoulSetting::RemoveSoul(const Shared<BaseSoulData>& soul)
{
    // The soul may be one of the slots' own, which the loop empties.
    const int id = soul->ProtoID;
    for (int slot = 0; slot < std::ssize(mSlotSouls); ++slot)
        if (mSlotSouls[slot] && mSlotSouls[slot]->ProtoID == id)
        {
            mSlotSouls[slot] = nullptr;
            ShowSlot(slot);
        }
    mScrollView->UpdateSelection();
}

// A click on a placed soul takes it out again; otherwise the soul must pass the checks below
// before it fills the first empty slot. With a full team the click adds nothing.
void PopupDispatchSoulSetting::OnClickCell(int index)
{
    const auto& souls = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(souls))
        return;
    const Shared<BaseSoulData> soul = souls[index];
    // This comes before the refusals, so a soul already in the team can be removed whatever its
    // state.
    if (std::ranges::any_of(mSlotSouls, [&](const auto& placed) { return placed && placed->ProtoID == soul->ProtoID; }))
        return RemoveSoul(soul);
    if (soul->IsDispatched())
        return ToastManager::Show(kTextBusy, kToastSeconds);
    if (soul->IsAdventure())
        return ToastManager::Show(kTextInTeam, kToastSeconds);
    // The limit itself is enough: with a limit of 30, level 29 is refused and level 30 goes in.
    if (soul->Level < mProtoData->SoulLimitLev)
        return ToastManager::Show(StringTable::GetFormatString(kTextSoulLevel, {{"LEVEL", mProtoData->SoulLimitLev}}),
                                  kToastSeconds);
    soul->SetIsNewlyAdded(false);
    const auto empty = std::ranges::find(mSlotSouls, nullptr);
    if (empty != mSlotSouls.end())
    {
        *empty = soul;
        ShowSlot(static_cast<int>(empty - mSlotSouls.begin()));
    }
    mScrollView->UpdateSelection();
}

void PopupDispatchSoulSetting::OnPartyCellClicked(int slot)
{
    if (slot >= 0 && slot < std::ssize(mSlotSouls) && mSlotSouls[slot])
        RemoveSoul(mSlotSouls[slot]);
}

// Clears by position rather than by soul, and clearing a slot that is already empty does no harm.
void PopupDispatchSoulSetting::OnClickSubtractSoul(int slot)
{
    if (slot < 0 || slot >= std::ssize(mSlotSouls))
        return;
    mSlotSouls[slot] = nullptr;
    ShowSlot(slot);
    mScrollView->UpdateSelection();
}

// An index outside the table leaves the current filter as it was.
void PopupDispatchSoulSetting::OnValueChangedTab(int tabIndex)
{
    if (tabIndex < 0 || tabIndex >= std::ssize(kTabElements))
        return;
    mType = kTabElements[tabIndex];
    RefreshSoulSorting();
}

// Ignored while Open sets the toggle itself, which would otherwise sort the list before Open's own
// sort.
void PopupDispatchSoulSetting::OnOrderChange(bool descending)
{
    if (mIgnoreSortingButtons)
        return;
    mDescending = descending;
    RefreshSoulSorting();
}

void PopupDispatchSoulSetting::OnSubOrderChange(int key)
{
    if (mIgnoreSortingButtons)
        return;
    mSubSortOrder = key;
    RefreshSoulSorting();
}

// CoWaitForStart relies on this, as it dereferences the soul of each slot.
bool PopupDispatchSoulSetting::IsCheckAllSetSoul() const
{
    return std::ranges::none_of(mSlotSouls, [](const auto& soul) { return soul == nullptr; });
}

// Builds the bonus text from the soul's element and default grade and the mission's type. A
// special mission, a missing record or an element outside the map gives an empty text.
std::string PopupDispatchSoulSetting::GetBonusValue(const BaseSoulData& soul) const
{
    const auto proto = soul.Proto();
    if (!proto || !mProtoData || mProtoData->Type == DispatchType::Special)
        return {};
    struct Bonus
    {
        int Index;
        int Jewel;
        int Training;
    };
    // Each entry holds the element's row in the bonus table, then the text ids for jewel and for
    // training.
    static const std::map<ElementalType, Bonus> kBonuses = {{ElementalType::Fire, {0, 700158, 700163}},
                                                            {ElementalType::Leaf, {1, 700159, 700159}},
                                                            {ElementalType::Earth, {2, 700160, 700162}},
                                                            {ElementalType::Water, {3, 700157, 700161}}};
    const auto bonus = kBonuses.find(proto->Elemental);
    if (bonus == kBonuses.end())
        return {};
    const auto& table = DataManager::GameSettings().DispathBonus;
    const bool jewel = mProtoData->Type == DispatchType::Jewel;
    int value = 0;
    if (bonus->second.Index < std::ssize(table))
    {
        const auto& values = jewel ? table[bonus->second.Index].JewelValues : table[bonus->second.Index].TrainingValues;
        // Grades count from 1: a Fire soul of grade 3 on a jewel mission reads row 0,
        // JewelValues[2], with text 700158. A missing row or grade leaves the value at 0, and the
        // text is still shown.
        const int grade = proto->iDefaultGrade;
        if (grade >= 1 && grade <= std::ssize(values))
            value = values[grade - 1];
    }
    return StringTable::GetFormatString(jewel ? bonus->second.Jewel : bonus->second.Training, {{"Count", value}});
}

void PopupDispatchSoulSetting::OnClickStart()
{
    if (!IsCheckAllSetSoul())
        return ToastManager::Show(kTextTeamIncomplete, kToastSeconds);
    if (InterfaceUtility::IsNotEnoughPoint(kBattlePoints, mProtoData->BattlePoint, User().BattlePoint.Current, false))
        return;
    Start(CoWaitForStart());
}

Routine PopupDispatchSoulSetting::CoWaitForStart()
{
    // The ids go out in slot order and are kept apart from mSlotSouls, because Apply needs them
    // again after the wait.
    std::vector<int> ids;
    for (const auto& soul : mSlotSouls)
        ids.push_back(soul->ProtoID);
    // A local copy, so the tracking after the wait names the mission that was sent even if
    // mProtoData has changed by then.
    const DispatchRow row = mProtoData;
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::DispatchStartRequest{
        .Type = NetworkMessages::DispatchTypeText(row->Type), .Level = row->Level, .List_Proto = ids});
    co_await request;
    // On failure the popup stays open with its team in place, so the player can press start again.
    if (!request.IsSucceeded())
        co_return;
    request.Result().Apply(ids);
    AppTracker::Instance().Dispatch({row});
    Close();
}
