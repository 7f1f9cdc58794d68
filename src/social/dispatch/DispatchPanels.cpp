/*
 * Runs the dispatch screens: a board of missions, a popup that picks a team, result popups, and a
 * panel that raises dispatch levels. The shared rows of the dispatch table tie them together: the
 * server's list attaches a running record to a row's Data, and the cells draw from it. Cells pass
 * their clicks up to the board or panel, whose routines send a request, wait, change the user data
 * and reload. Order matters around the result popups, which open before the new state is stored
 * because they show the old one.
 */
#include "social/dispatch/DispatchPanels.h"

#include <cmath>

#include "adventure/widgets/StageResultSoulSlot.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/analytics/AppTracker.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/Reminders.h"
#include "core/state/UserData.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkManager.h"
#include "net/messages/DispatchMessages.h"
#include "shell/ShellOpeners.h"
#include "social/SocialOpeners.h"
#include "souls/widgets/SoulScrollView.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupLayer.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/NoticeManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"
#include "ui/widgets/OptionalParts.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/window/UIAnimation.h"

using Enumerations::DispatchType;
using Enumerations::ElementalType;
using Enumerations::MainPanelType;
using namespace OptionalParts;

REGISTER_COMPONENT(DispatchScrollView);
REGISTER_COMPONENT(DispatchListCell);
REGISTER_COMPONENT(PopupDispatchResult);
REGISTER_COMPONENT(PopupDispatchSoulSetting);
REGISTER_COMPONENT(MainDispatchPanel);
REGISTER_COMPONENT(DispatchDevelopListCell);
REGISTER_COMPONENT(PopupDispatchDevelopResult);
REGISTER_COMPONENT(MainDispatchDevelopPanel);

namespace
{
// These ids are looked up through StringTable. Texts with arguments take them by name, and the
// spelling differs from text to text, for instance Floor for the training title but FLOOR for
// kTextFloor, so the name has to travel with its id.
constexpr int kTextLocked = 700167;
constexpr int kTextNoPlace = 700178;
constexpr int kTextFinishNow = 700117;
constexpr int kTextFinished = 381;
constexpr int kTextSoulLevel = 3333;
constexpr int kTextBusy = 3307;
constexpr int kTextInTeam = 3338;
constexpr int kTextTeamIncomplete = 700202;
constexpr int kTextBonus = 3304;
constexpr int kTextTrainingTitle = 3017;
// Indexed by level minus one, so the first entry is the title of level 1 and the array's length
// limits which levels have a title.
constexpr std::array kJewelTitles{3012, 3013, 3014, 3015, 3016};
constexpr int kTextJewel = 3009;
constexpr int kTextTraining = 3008;
constexpr int kTextSpecial = 3010;
constexpr int kTextJewelDesc = 3027;
constexpr int kTextTrainingDesc = 3032;
constexpr int kTextNextDesc = 3028;
constexpr int kTextDevelop = 3030;
constexpr int kTextFirstDevelop = 3031;
constexpr int kTextUndeveloped = 3025;
constexpr int kTextFloor = 719;
constexpr int kTextNeedLevel = 3057;
constexpr int kTextAskDevelop = 700164;
constexpr int kTextAskFirstDevelop = 700165;
constexpr std::array kJewelFloorTitles{3012, 3013, 3014, 3015, 3016};
constexpr float kToastSeconds = 1.0f;
constexpr int kBattlePoints = 304001;
constexpr int kGemItem = 302001;
constexpr const char* kBackgrounds = "interface_bg";
// Element tabs: All, Water, Fire, Leaf, Earth.
constexpr std::array kTabElements{ElementalType::All, ElementalType::Water, ElementalType::Fire, ElementalType::Leaf,
                                  ElementalType::Earth};

UserData& User()
{
    return *DataManager::UserData();
}

Ref<PopupDispatchSoulSetting> TeamPopup()
{
    return MadeOnPopupLayer<PopupDispatchSoulSetting>("PopupDispatchSoulSetting");
}

Ref<PopupDispatchResult> ResultPopup()
{
    return MadeOnPopupLayer<PopupDispatchResult>("PopupDispatchResult");
}

Ref<PopupDispatchDevelopResult> DevelopResultPopup()
{
    return MadeOnPopupLayer<PopupDispatchDevelopResult>("PopupDispatchDevelopResult");
}

// A training row puts its level into one shared text, while a jewel row picks a text of its own by
// level: level 3 reads kJewelTitles[2], which is 3014. A jewel level outside the array falls back
// to id 0, and other types get an empty title.
std::string TitleOf(const ProtoData::DispatchProto& row)
{
    if (row.Type == DispatchType::Training)
        return StringTable::GetFormatString(kTextTrainingTitle, {{"Floor", row.Level}});
    if (row.Type == DispatchType::Jewel)
        return StringTable::GetString(
            row.Level >= 1 && row.Level <= std::ssize(kJewelTitles) ? kJewelTitles[row.Level - 1] : 0);
    return {};
}

// The rewards of a row whose count is not 0, in order, into the slots, each with its chance below it; the rest are
// hidden, or all of them when nothing is shown.
void ShowRewards(const ProtoData::DispatchProto& row, const std::vector<Ref<ItemSlot>>& slots,
                 const std::vector<Ref<Label>>& percents = {}, bool shown = true)
{
    // Everything is hidden first, because the slots may still show the rewards of the row drawn
    // before, and the loop below only turns slots on.
    for (const auto& slot : slots)
        slot->Owner().SetActive(false);
    for (const auto& percent : percents)
        percent->Owner().SetActive(false);
    // Counts the slots filled, not the rewards visited, so skipped rewards leave no gap: counts of
    // 5, 0 and 2 fill slots 0 and 1. Rewards beyond the last slot are dropped.
    size_t next = 0;
    for (const auto& reward : row.ItemInfos)
    {
        if (!shown || reward.Count == 0 || next >= slots.size())
            continue;
        slots[next]->Owner().SetActive(true);
        slots[next]->SetupProtoItem(reward.ItemProtoID, reward.Count);
        // The list of chances may be shorter than the slots, or empty as it is by default, and
        // then the reward is shown without one.
        if (next < percents.size())
        {
            percents[next]->Owner().SetActive(true);
            percents[next]->SetText(Format("{0}%", reward.Percent));
        }
        ++next;
    }
}

// Searches the whole table and returns the first match, or null when that type has no such level,
// for instance one past the highest. Callers have to test the result.
DispatchRow RowAt(DispatchType type, int level)
{
    for (const auto& row : DataManager::Dispatchs().Values())
        if (row->Type == type && row->Level == level)
            return row;
    return nullptr;
}

// Types other than jewel and training have a maximum of 0 here, so the development cell, which
// asks whether the level is below the maximum, does not offer them an upgrade.
int MaxLevelOf(DispatchType type)
{
    const auto& settings = DataManager::GameSettings();
    return type == DispatchType::Jewel      ? settings.DispatchJewelMaxLv
           : type == DispatchType::Training ? settings.DispatchTrainingMaxLv
                                            : 0;
}

// Erases each occurrence of the id and does nothing when it is absent, so it can also be called
// with the 0 of an empty team slot.
void RemoveAway(int soulId)
{
    std::erase(User().DispatchedSoulList, soulId);
}
} // namespace

// The row cell.

void DispatchListCell::Describe(Members<DispatchListCell>& m)
{
    // The background is the one part registered as optional, which is why UpdateContent tests it
    // before loading an image into it. The other parts are used without a test.
    m.Base<Recycling::RecyclingCell>().Optional(NAMED(mRaw_BG)).Field(NAMED(mText_Title)).Field(NAMED(mText_NeedTime));
    m.Field(NAMED(mText_Time));
    m.Field(NAMED(mText_SoulLevel)).Field(NAMED(mSoulSlots)).Field(NAMED(mButton_OpenSoulSetting)).Field(NAMED(mItems));
    m.Field(NAMED(mProgress)).Field(NAMED(mButton_Immediate)).Field(NAMED(mText_ImmediateCount));
    m.Field(NAMED(mText_ImmediateGem)).Field(NAMED(mButton_Collect)).Field(NAMED(mButton_Cancel));
    m.Field(NAMED(mObj_Disable));
    m.Action(NAMED(OnClickOpenSoulSetting)).Action(NAMED(OnClickImmdiate)).Action(NAMED(OnClickCollect));
    m.Action(NAMED(OnClickCancel));
}

std::string DispatchListCell::FormatDuration(TimeSpan span)
{
    // Whole seconds; the days drop out, as the hours count only within the day.
    const int64_t seconds = std::max<int64_t>(static_cast<int64_t>(std::floor(span.TotalSeconds())), 0);
    // For example, 90 minutes gives 01:30:00, while 1500 minutes, which is 25 hours, gives
    // 01:00:00.
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

int DispatchListCell::GemPrice(TimeSpan elapsed, TimeSpan total, int fullPrice)
{
    // In single precision, which decides the rounding at some minutes; the server reckons the same way.
    const auto minutes = static_cast<float>(elapsed.TotalMinutes());
    const auto duration = static_cast<float>(total.TotalMinutes());
    const auto whole = static_cast<int64_t>(duration);
    // A duration below one minute truncates to 0, and the remainder taken below would then divide
    // by zero, so such a mission costs nothing to finish.
    if (whole == 0)
        return 0;
    // The remainder keeps the sign of the elapsed minutes, so a clock behind the start asks more than the full price.
    const auto passed = static_cast<float>(static_cast<int64_t>(minutes) % whole);
    // The price falls with the share of time passed and is rounded up. With 30 of 120 minutes gone
    // and a full price of 100, a quarter has passed and 75 is asked; one minute later the exact
    // value is about 74.2, which still rounds up to 75.
    return static_cast<int>(std::ceil((1.0f - passed / duration) * static_cast<float>(fullPrice)));
}

// Cells are recycled, so this has to overwrite whatever the last row left behind. It first sets
// the cell to an idle state with its buttons disabled, then either the running branch or the idle
// branch finishes the picture, and the team slots are filled last from the ids that branch left in
// the row.
void DispatchListCell::UpdateContent(const DispatchRow& row)
{
    CurrentData = row;
    // Cleared first so that OnUpdate does nothing until the new row has been set up as a running
    // one.
    mIsReadyUpdate = false;
    mButton_Cancel->Owner().SetActive(false);
    mButton_Immediate->Interactable = mButton_Collect->Interactable = mButton_Cancel->Interactable = false;
    mText_SoulLevel->SetText(StringTable::GetFormatString(kTextSoulLevel, {{"LEVEL", row->SoulLimitLev}}));
    for (const auto& button : mButton_OpenSoulSetting)
        button->Interactable = true;
    if (mRaw_BG)
        InterfaceExtensionMethods::LoadImageAsync(this, mRaw_BG, kBackgrounds, row->ResourcesName + "_s");
    mText_NeedTime->SetText(FormatDuration(TimeSpan::FromMinutes(row->TimeHour)));
    mText_TitleName_Share = TitleOf(*row);
    mText_Title->SetText(mText_TitleName_Share);
    ShowRewards(*row, mItems);
    mText_ImmediateCount->SetText(
        Format("({0}/{1})", User().DispatchImmediateCount, DataManager::GameSettings().DispatchImmediateMaxCount));
    // This is the full price, which stands for an idle row. For a running row SetNeedGem replaces
    // it below with the price for the time left.
    mText_ImmediateGem->SetText(InterfaceUtility::FormatCurrency(row->ImmediateClearGem));
    // The row is shared with the table and the board's lists, so this change is seen by all of
    // them. Three entries let the loops below treat a row without a team as three empty slots.
    if (row->SoulProtos.size() < 3)
        row->SoulProtos.resize(3);
    if (row->Data)
    {
        // Finishing early also needs one of the player's remaining immediate finishes; with none
        // left the button stays visible but does not respond.
        mButton_Immediate->Interactable = User().DispatchImmediateCount > 0;
        mButton_Collect->Interactable = mButton_Cancel->Interactable = true;
        SetNeedGem();
        // The ids of the team that is away are copied into the row, where the slots below read
        // them and where CoWaitCancel later finds the souls to bring back. The team buttons are
        // locked because a running mission keeps its team.
        for (size_t index = 0; index < row->Data->List_ProtoID.size() && index < row->SoulProtos.size(); ++index)
        {
            row->SoulProtos[index] = row->Data->List_ProtoID[index];
            if (index < mButton_OpenSoulSetting.size())
                mButton_OpenSoulSetting[index]->Interactable = false;
        }
        mIsReadyUpdate = true;
        // Called directly so that the countdown, the bar and the choice of buttons are right at
        // once, without waiting for the next update.
        OnUpdate();
    }
    else
    {
        // The last row may have hidden either button while it was running or finished, so both are
        // shown again. They stay disabled from the reset at the top.
        mButton_Immediate->Owner().SetActive(true);
        mButton_Collect->Owner().SetActive(true);
        mText_Time->SetText(FormatDuration(TimeSpan::FromMinutes(row->TimeHour)));
        // An idle row has its whole time ahead of it, so the bar is full; once running, it drains
        // towards 0.
        mProgress->SetFillAmount(1);
    }
    for (size_t slot = 0; slot < mSoulSlots.size(); ++slot)
    {
        // An id of 0 marks an empty place. A soul the player does not have in AvailableSouls is
        // treated the same way, and the slot is cleared.
        const int id = slot < row->SoulProtos.size() ? row->SoulProtos[slot] : 0;
        const auto soul = id != 0 ? ValueOr(User().AvailableSouls, id) : nullptr;
        if (soul)
            mSoulSlots[slot]->Setup(soul);
        else
            mSoulSlots[slot]->Clear();
    }
}

void DispatchListCell::OnSelectionUpdate(int selected)
{
    // The board's IsSelectedFunc yields 1 for rows above the player's dispatch level, so here
    // being selected means being out of reach, and the cover is shown.
    Show(mObj_Disable, selected == 1);
}

void DispatchListCell::SetNeedGem()
{
    if (!CurrentData || !CurrentData->Data)
        return;
    const DispatchData& running = *CurrentData->Data;
    const TimeSpan elapsed = running.ProcessTime();
    // A started minute counts as a whole one, so 12.3 elapsed minutes become 13. The price below
    // is worked out from the exact span, not from this rounded figure.
    TotalMinutes = static_cast<int>(std::ceil(static_cast<float>(elapsed.TotalMinutes())));
    NeedGemCount = GemPrice(elapsed, TimeSpan::FromMinutes(running.RewardTime), CurrentData->ImmediateClearGem);
    mText_ImmediateGem->SetText(ToText(NeedGemCount, "N0"));
}

void DispatchListCell::OnUpdate()
{
    // Updates also reach cells that are idle or not yet filled, and those have no record to count
    // down from.
    if (!mIsReadyUpdate || !CurrentData || !CurrentData->Data)
        return;
    const DispatchData& running = *CurrentData->Data;
    const TimeSpan remaining = running.RemainTime();
    // The end is judged from the remaining time alone, so a row turns from Cancel and Immediate to
    // Collect without a new list from the server.
    const bool finished = remaining.TotalSeconds() <= 0;
    mText_NeedTime->SetText(FormatDuration(TimeSpan::FromMinutes(running.RewardTime)));
    mButton_Collect->Interactable = finished;
    mButton_Collect->Owner().SetActive(finished);
    mButton_Cancel->Owner().SetActive(!finished);
    mButton_Immediate->Owner().SetActive(!finished);
    if (finished)
        mText_Time->SetTextId(kTextFinished);
    else
        mText_Time->SetText(FormatDuration(remaining));
    // The total is kept at one second or more, so a reward time of 0 cannot divide by zero. With
    // 90 of 120 minutes left the bar stands at 0.75, and the clamp keeps it between 0 and 1 when
    // the remaining time falls outside the mission.
    const double total = std::max(TimeSpan::FromMinutes(running.RewardTime).TotalSeconds(), 1.0);
    mProgress->SetFillAmount(static_cast<float>(std::clamp(remaining.TotalSeconds() / total, 0.0, 1.0)));
    SetNeedGem();
}

void DispatchListCell::OnClickOpenSoulSetting(int)
{
    // The cell holds no rules of its own. It looks up the board it sits under and hands itself
    // over, and a cell without a board above it ignores the click. The slot number is not used,
    // since the popup sets the whole team.
    if (const auto board = GetInParents<MainDispatchPanel>())
        board->OnClickOpenSoulSetting(*this);
}

void DispatchListCell::OnClickImmdiate()
{
    if (const auto board = GetInParents<MainDispatchPanel>())
        board->OnClickImmdiate(*this);
}

void DispatchListCell::OnClickCollect()
{
    if (const auto board = GetInParents<MainDispatchPanel>())
        board->OnClickCollect(*this);
}

void DispatchListCell::OnClickCancel()
{
    if (const auto board = GetInParents<MainDispatchPanel>())
        board->OnClickCancel(*this);
}

// The result popup.

void PopupDispatchResult::Describe(Members<PopupDispatchResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mItems)).Field(NAMED(mResultSoulSlots)).Field(NAMED(mText_ContentsText));
    m.Action(NAMED(Close));
}

// Works only when exactly one kind of item came back, because the bonus is a single number. It is
// the amount received less the row's base amount: 130 received against a base of 100 gives 30. It
// is 0 when there is no base row or the item is not among its rewards.
int PopupDispatchResult::BonusOf(const ItemMap& items, const DispatchRow& baseRow)
{
    if (!baseRow || items.size() != 1 || baseRow->ItemInfos.empty())
        return 0;
    const ItemData& item = *items.begin()->second;
    const auto entry =
        std::ranges::find(baseRow->ItemInfos, item.ProtoID, &ProtoData::DispatchProto::ItemInfo::ItemProtoID);
    return entry != baseRow->ItemInfos.end() ? item.GetCount - entry->Count : 0;
}

// Has to be called before the server's answer is applied, since the soul slots are set up from the
// player's records as they were before the gain.
WindowResult<> PopupDispatchResult::Open(const ItemMap& items, const std::vector<Shared<BaseSoulData>>& souls, int exp,
                                         const DispatchRow& baseRow, int gems)
{
    const WindowResult<> result = OpenWindow();
    for (const auto& slot : mItems)
        slot->Owner().SetActive(false);
    for (const auto& slot : mResultSoulSlots)
        slot->Owner().SetActive(false);
    size_t next = 0;
    // Gems take the first slot and push the items along by one, so when the slots run out it is
    // the last items that are not shown.
    if (gems > 0 && !mItems.empty())
    {
        mItems[next]->Owner().SetActive(true);
        mItems[next++]->SetupProtoItem(kGemItem, gems);
    }
    for (const auto& [id, item] : items)
        if (next < mItems.size())
        {
            mItems[next]->Owner().SetActive(true);
            mItems[next++]->SetupProtoItem(item->ProtoID, item->GetCount);
        }
    const int bonus = BonusOf(items, baseRow);
    // The text appears only for a gain of at least 1, so a 0 or a negative difference from BonusOf
    // stays hidden.
    Show(mText_ContentsText, bonus >= 1);
    if (bonus >= 1)
        mText_ContentsText->SetText(StringTable::GetFormatString(kTextBonus, std::vector<FormatArgument>{bonus}));
    // The souls are the player's own records, not yet updated: the bars fill from where they stood.
    for (size_t index = 0; index < souls.size() && index < mResultSoulSlots.size(); ++index)
    {
        mResultSoulSlots[index]->Owner().SetActive(true);
        mResultSoulSlots[index]->Setup(souls[index], exp, false);
    }
    if (const auto animator = Get<Animator>())
        InterfaceExtensionMethods::StartUIAnimation(*this, *animator, false);
    return result;
}

// The team popup.

void PopupDispatchSoulSetting::Describe(Members<PopupDispatchSoulSetting>& m)
{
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
    // Marks the souls that stand in the team. The list does not notice changes to mSlotSouls by
    // itself, which is why the methods that change the team call UpdateSelection afterwards.
    mScrollView->IsSelectedFunc = [this](const Shared<BaseSoulData>& soul) {
        return std::ranges::count(mSlotSouls, soul) > 0 ? 1 : 0;
    };
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnClickCell(index); });
    std::vector<std::string> keys;
    for (const int text : SoulScrollView::kSortKeyTexts)
        keys.push_back(StringTable::GetString(text));
    mDropdown_Sort->SetOptions(std::move(keys));
}

// Keeps a pointer to the caller's list of souls that are away instead of a copy. The list
// therefore has to live until Close, which empties it, and the caller has to fill it again
// afterwards.
WindowResult<> PopupDispatchSoulSetting::Open(std::vector<int>& busy, const DispatchRow& row)
{
    const WindowResult<> result = OpenWindow();
    mProtoData = row;
    if (mRaw_BG)
        InterfaceExtensionMethods::LoadImageAsync(this, mRaw_BG, kBackgrounds, row->ResourcesName + "_s");
    // The team runs parallel to the slots, one entry for each and null for an empty one. ShowSlot
    // indexes both with the same number, so the sizes have to match before it is called.
    mSlotSouls.assign(mSoulSlots.size(), nullptr);
    for (size_t slot = 0; slot < mSoulSlots.size(); ++slot)
        ShowSlot(static_cast<int>(slot));
    mText_Name->SetText(TitleOf(*row));
    mText_NeedTime->SetText(DispatchListCell::FormatDuration(TimeSpan::FromMinutes(row->TimeHour)));
    ShowRewards(*row, mItems);
    mList_SoulProtoID = &busy;
    // The popup writes its own sort controls without hearing them.
    mIgnoreSortingButtons = true;
    mToggle_Sort->SetOn(mDescending);
    mDropdown_Sort->SetValue(mSubSortOrder);
    mIgnoreSortingButtons = false;
    mText_BattlePoint->SetText(InterfaceUtility::FormatCurrency(row->BattlePoint));
    // The sort controls were written silently above, so this one call sorts the list with the
    // direction and key kept from the last time.
    RefreshSoulSorting();
    return result;
}

void PopupDispatchSoulSetting::Close()
{
    // Empties the board's own list, not a copy. The board reloads it from the server once the
    // popup has closed, whether or not a team was sent. Dropping the pointer keeps a later sort
    // off that list; RefreshSoulSorting then uses an empty one.
    if (mList_SoulProtoID)
        mList_SoulProtoID->clear();
    mList_SoulProtoID = nullptr;
    mSlotSouls.assign(mSoulSlots.size(), nullptr);
    CloseWindow();
}

void PopupDispatchSoulSetting::RefreshSoulSorting()
{
    static const std::vector<int> kNone;
    mScrollView->Sort(mType, static_cast<SoulSortSubOrder>(mSubSortOrder), mDescending,
                      mList_SoulProtoID ? *mList_SoulProtoID : kNone);
}

void PopupDispatchSoulSetting::ShowSlot(int slot)
{
    const auto& soul = mSlotSouls[slot];
    if (soul)
        mSoulSlots[slot]->Setup(soul);
    else
        mSoulSlots[slot]->Clear();
    // There may be fewer bonus texts than slots, and a slot without one still shows its soul.
    if (slot < std::ssize(mText_SoulBonus))
    {
        Show(mText_SoulBonus[slot], soul != nullptr);
        if (soul)
            mText_SoulBonus[slot]->SetText(GetBonusValue(*soul));
    }
}

void PopupDispatchSoulSetting::RemoveSoul(const Shared<BaseSoulData>& soul)
{
    for (int slot = 0; slot < std::ssize(mSlotSouls); ++slot)
        if (mSlotSouls[slot] && mSlotSouls[slot]->ProtoID == soul->ProtoID)
        {
            mSlotSouls[slot] = nullptr;
            ShowSlot(slot);
        }
    mScrollView->UpdateSelection();
}

void PopupDispatchSoulSetting::OnClickCell(int index)
{
    const auto& souls = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(souls))
        return;
    const Shared<BaseSoulData> soul = souls[index];
    // Tested before the other rules, so a second click takes a placed soul off again without
    // running into the checks on busy souls or levels.
    if (std::ranges::any_of(mSlotSouls, [&](const auto& placed) { return placed && placed->ProtoID == soul->ProtoID; }))
        return RemoveSoul(soul);
    // The first rule that fails decides the message: away on a dispatch, then in an adventure
    // team, then below the level the mission asks for.
    if (soul->IsDispatched())
        return ToastManager::Show(kTextBusy, kToastSeconds);
    if (soul->IsAdventure())
        return ToastManager::Show(kTextInTeam, kToastSeconds);
    if (soul->Level < mProtoData->SoulLimitLev)
        return ToastManager::Show(StringTable::GetFormatString(kTextSoulLevel, {{"LEVEL", mProtoData->SoulLimitLev}}),
                                  kToastSeconds);
    soul->SetIsNewlyAdded(false);
    // The soul goes into the first empty place from the left. With a full team nothing is placed
    // and no message appears, though the soul has already lost its mark as newly added.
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

// Clears by position and not by soul, so clicking an empty slot is harmless.
void PopupDispatchSoulSetting::OnClickSubtractSoul(int slot)
{
    if (slot < 0 || slot >= std::ssize(mSlotSouls))
        return;
    mSlotSouls[slot] = nullptr;
    ShowSlot(slot);
    mScrollView->UpdateSelection();
}

void PopupDispatchSoulSetting::OnValueChangedTab(int tabIndex)
{
    if (tabIndex < 0 || tabIndex >= std::ssize(kTabElements))
        return;
    // The tab number indexes kTabElements, so the order of the tabs on the screen has to match
    // that array: tab 2 lists Fire.
    mType = kTabElements[tabIndex];
    RefreshSoulSorting();
}

void PopupDispatchSoulSetting::OnOrderChange(bool descending)
{
    // Open sets this flag while it writes the controls. Without the test the list would be sorted
    // there for each control, with settings only half restored.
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

bool PopupDispatchSoulSetting::IsCheckAllSetSoul() const
{
    // A single null entry makes the team incomplete, so a mission cannot start with fewer souls
    // than there are slots.
    return std::ranges::none_of(mSlotSouls, [](const auto& soul) { return soul == nullptr; });
}

// Looks up the bonus by the soul's element, the mission's type and the soul's default grade.
// Special missions and elements outside the map give an empty text.
std::string PopupDispatchSoulSetting::GetBonusValue(const BaseSoulData& soul) const
{
    const auto proto = soul.Proto();
    if (!proto || !mProtoData || mProtoData->Type == DispatchType::Special)
        return {};
    struct Bonus
    {
        // Position of the element in the settings' bonus table. This order, starting with Fire, is
        // not the order of the tabs.
        int Index;
        int Jewel;
        int Training;
    };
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
        const int grade = proto->iDefaultGrade;
        // Grades count from 1, so grade 3 reads values[2]. A grade or an element the table does
        // not cover leaves the value at 0, and the text is still shown.
        if (grade >= 1 && grade <= std::ssize(values))
            value = values[grade - 1];
    }
    return StringTable::GetFormatString(jewel ? bonus->second.Jewel : bonus->second.Training, {{"Count", value}});
}

void PopupDispatchSoulSetting::OnClickStart()
{
    if (!IsCheckAllSetSoul())
        return ToastManager::Show(kTextTeamIncomplete, kToastSeconds);
    // The points are checked here so that a start the player cannot pay for is refused before a
    // request goes out.
    if (InterfaceUtility::IsNotEnoughPoint(kBattlePoints, mProtoData->BattlePoint, User().BattlePoint.Current, false))
        return;
    Start(CoWaitForStart());
}

// Needs a complete team, because the ids are read from each slot without a null test; OnClickStart
// makes sure of that. When the request fails the popup stays open with its team in place, so the
// player can try again.
Routine PopupDispatchSoulSetting::CoWaitForStart()
{
    std::vector<int> ids;
    for (const auto& soul : mSlotSouls)
        ids.push_back(soul->ProtoID);
    // Ids and row are taken into locals before the wait, so what is recorded afterwards matches
    // what was sent even if the popup's own state changes in the meantime.
    const DispatchRow row = mProtoData;
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::DispatchStartRequest{
        .Type = NetworkMessages::DispatchTypeText(row->Type), .Level = row->Level, .List_Proto = ids});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    request.Result().Apply();
    AppTracker::Instance().Dispatch({row});
    for (const int id : ids)
        if (std::ranges::count(User().DispatchedSoulList, id) == 0)
            User().DispatchedSoulList.push_back(id);
    // Closing ends the wait in CoWaitSettingPopup, which then loads the list in which the new
    // mission appears as running.
    Close();
}

// The board.

void MainDispatchPanel::Describe(Members<MainDispatchPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mTabGroup)).Field(NAMED(mBtn_Notice));
    m.Field(NAMED(mBtn_NoticeDevelop)).Action(NAMED(OnValueChangedTab)).Action(NAMED(OnClickOpenDevelopArea));
    m.Action(NAMED(OnBackButton));
}

// Sorts the unlocked rows into one list for each tab; rows of other types appear in neither. The
// lists share their rows with the table, so a record attached to a table row later shows up in
// them without rebuilding.
void MainDispatchPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    for (const auto& row : DataManager::Dispatchs().Values())
    {
        if (row->SoulProtos.size() < 3)
            row->SoulProtos.resize(3);
        if (row->IsLock())
            continue;
        if (row->Type == DispatchType::Jewel)
            mList_Jewel.push_back(row);
        else if (row->Type == DispatchType::Training)
            mList_Training.push_back(row);
    }
    mScrollView->IsSelectedFunc = [this](const DispatchRow& row) { return row->Level > mCurrentLevel ? 1 : 0; };
}

WindowResult<> MainDispatchPanel::OpenPanel()
{
    const int unlock = DataManager::GameSettings().ContentsUnlockLevel_Dispatch;
    if (User().AccountLevel < unlock)
    {
        InterfaceUtility::ShowContentUnlockAccountLevelPopup(kTextLocked, unlock);
        WindowResult<> done;
        // The result is handed back already finished, so a caller waiting for the panel to close
        // goes on at once although nothing was opened.
        done.Finish();
        return done;
    }
    const WindowResult<> result = OpenWindow();
    // The badges stay hidden until the server's list arrives and SetNotice can judge them.
    for (const auto& badge : mBtn_Notice)
        badge->SetActive(false);
    Show(mBtn_NoticeDevelop, false);
    mCurrentType = DispatchType::Jewel;
    // The tab is moved without its callback, because ShowKind would otherwise fill the list before
    // the running records are known. SetTabInfo does that after the answer.
    mTabGroup->SelectTabWithoutCallback(0);
    Start(CoWaitForList());
    OnToRoot = [this] { return Close(); };
    return result;
}

bool MainDispatchPanel::Close()
{
    // Same clean-up as OnBackButton, but this path hides the canvas and finishes the result itself
    // instead of going through CloseWindow. It is the one given to OnToRoot, and it returns true.
    mList_SoulProtoID.clear();
    SetCanvasVisible(false);
    mResult.Finish();
    return true;
}

void MainDispatchPanel::OnBackButton()
{
    mList_SoulProtoID.clear();
    CloseWindow();
}

// Ties each running record to its table row by type and level, and returns the ids of all souls
// that are away. Records of other types are not attached, yet their souls still count as away and
// so are kept in the returned list.
std::vector<int> MainDispatchPanel::AttachListed(const std::vector<Shared<DispatchData>>& listed)
{
    // A row keeps what an earlier list attached until the player cancels or collects it here.
    std::vector<int> away;
    for (const auto& dispatch : listed)
    {
        std::ranges::copy(dispatch->List_ProtoID, std::back_inserter(away));
        if (dispatch->Type != DispatchType::Jewel && dispatch->Type != DispatchType::Training)
            continue;
        for (const auto& row : DataManager::Dispatchs().Values())
            if (row->Type == dispatch->Type && row->Level == dispatch->Level && !row->IsLock())
            {
                row->Data = dispatch;
                // A type and level name one row, so the search stops at the first match.
                break;
            }
    }
    return away;
}

Routine MainDispatchPanel::CoWaitForList()
{
    mLoaded = false;
    // The list is hidden while the request runs, so that rows with outdated records cannot be
    // clicked. After a failed request it stays hidden and mLoaded stays false until a later load
    // succeeds.
    mScrollView->Owner().SetActive(false);
    mList_SoulProtoID.clear();
    const auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::DispatchListRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const auto& answer = request.Result();
    // The server's time is set before the cells are drawn, since their countdowns and prices are
    // reckoned by that clock.
    NetworkManager::UpdateCurrentServerDate(answer.CurrentTime);
    Reminders::DispatchesListed()(answer.Dic_DispatchData);
    // Has to come before SetTabInfo, because the cells decide between idle and running by the Data
    // attached here.
    mList_SoulProtoID = AttachListed(answer.Dic_DispatchData);
    SetTabInfo();
    mLoaded = true;
}

void MainDispatchPanel::SetTabInfo()
{
    SetNotice();
    mScrollView->Owner().SetActive(true);
    mTabGroup->SelectTabWithoutCallback(mCurrentType == DispatchType::Training ? 1 : 0);
    ShowKind(mCurrentType == DispatchType::Training ? 1 : 0);
}

void MainDispatchPanel::ShowKind(int tabIndex)
{
    mCurrentType = tabIndex == 1 ? DispatchType::Training : DispatchType::Jewel;
    // The level has to be set before the cell data, as IsSelectedFunc compares each row with it to
    // decide which rows are covered. Reading it anew here also picks up a level gained in the
    // development panel.
    mCurrentLevel = mCurrentType == DispatchType::Jewel ? User().DispatchJewelLevel : User().DispatchTrainingLevel;
    mScrollView->SetCellData(mCurrentType == DispatchType::Jewel ? mList_Jewel : mList_Training);
    mScrollView->UpdateSelection();
}

void MainDispatchPanel::OnValueChangedTab(int tabIndex)
{
    if (tabIndex == 0 || tabIndex == 1)
        ShowKind(tabIndex);
}

void MainDispatchPanel::SetNotice()
{
    const NoticeManager& notices = NoticeManager::Instance();
    // In the order of the tabs, so that each badge lights for its own tab. A badge shows when a
    // team can be sent or a reward is waiting.
    const std::array kinds{DispatchType::Jewel, DispatchType::Training};
    for (size_t index = 0; index < kinds.size() && index < mBtn_Notice.size(); ++index)
        mBtn_Notice[index]->SetActive(notices.CanSendDispatches(kinds[index]) ||
                                      notices.CanReceiveReward(kinds[index]));
    Show(mBtn_NoticeDevelop, notices.IsDevelopableDispatch());
}

const std::vector<DispatchRow>* MainDispatchPanel::GetCurrentList() const
{
    if (mCurrentType == DispatchType::Jewel)
        return &mList_Jewel;
    return mCurrentType == DispatchType::Training ? &mList_Training : nullptr;
}

// Gives the first jewel row that carries a running record, or null when none does.
DispatchRow MainDispatchPanel::curDispatchDataJewel() const
{
    const auto found = std::ranges::find_if(mList_Jewel, [](const DispatchRow& row) { return row->Data != nullptr; });
    return found != mList_Jewel.end() ? *found : nullptr;
}

DispatchRow MainDispatchPanel::curDispatchDataTrain() const
{
    const auto found =
        std::ranges::find_if(mList_Training, [](const DispatchRow& row) { return row->Data != nullptr; });
    return found != mList_Training.end() ? *found : nullptr;
}

void MainDispatchPanel::OnClickOpenSoulSetting(DispatchListCell& cell)
{
    // A running row keeps its team, and a row above the player's level is only on view, so neither
    // opens the popup.
    if (!cell.CurrentData || cell.CurrentData->Data || cell.CurrentData->Level > mCurrentLevel)
        return;
    if (NoticeManager::Instance().CanSendDispatches(cell.CurrentData->Type))
        Start(CoWaitSettingPopup(cell.CurrentData));
    else
        PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE, kTextNoPlace);
}

Routine MainDispatchPanel::CoWaitSettingPopup(DispatchRow row)
{
    // The board's list is passed by reference and comes back empty when the popup closes. The
    // reload that follows fills it again, and it runs even if the player closed the popup without
    // sending anyone.
    co_await TeamPopup()->Open(mList_SoulProtoID, row);
    co_await CoWaitForList();
}

// Collects a finished mission, or ends a running one early for gems after a question. The
// arguments are taken by value because the routine outlives the click that started it, and the
// cell may show another row by the time an answer arrives.
Routine MainDispatchPanel::CoWaitForEnd(DispatchRow row, int gems, int minutes, bool immediate, std::string title)
{
    if (!row || !row->Data)
        co_return;
    // Holds the record on its own, so it stays valid through the waits even if the row's Data is
    // replaced or cleared.
    const Shared<DispatchData> running = row->Data;
    if (immediate)
    {
        const WindowResult<bool> answer =
            PopupManager::Instance()
                ->Open()
                .SetSampleYesNo(title, kTextFinishNow)
                .SetPrice(Enumerations::StorePaymentType::Gem, InterfaceUtility::FormatCurrency(gems))
                .AsyncResult();
        co_await answer;
        if (!answer.Value())
            co_return;
        // Checked only after the player agreed, so someone short of gems is led to the popup for
        // that instead of sending a request.
        if (InterfaceUtility::IsNotEnoughGem(gems))
        {
            PopupManager::Instance()->OpenLackGem();
            co_return;
        }
    }
    const auto request = NetworkManager::Instance().SendRequest(NetworkMessages::DispatchEndRequest{
        .ID = running->ID, .TotalMinutes = minutes, .ImmediateGem = immediate ? gems : 0});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const auto& answer = request.Result();
    AnalyticsHelper::LogCustomEvent(running->Type == DispatchType::Jewel ? "Nbuy_dispatch_jewer_comp_user"
                                                                         : "Nbuy_dispatch_barracks_comp_user");
    std::vector<Shared<BaseSoulData>> souls;
    // Collects the player's own records rather than those in the answer, because the result popup
    // needs the levels from before the gain. Souls the player does not own are skipped. Those
    // found are no longer counted as away.
    for (const auto& [id, soul] : answer.Dic_Souls)
        if (const auto own = ValueOr(User().AvailableSouls, id))
        {
            souls.push_back(own);
            RemoveAway(id);
        }
    // The bonus is measured against the row that was collected.
    const int held = User().CashGem + User().BonusGem - (immediate ? gems : 0);
    // Works out the gems the mission itself brought, by taking what the player should hold after
    // paying from the new total. With 600 gems, an early finish for 50 and a new total of 580, 550
    // were expected and 30 were gained. A purse missing from the answer counts as unchanged. This
    // has to run before Apply changes the balances.
    const int mined =
        std::max(answer.PaidGem.value_or(User().CashGem) + answer.BonusGem.value_or(User().BonusGem) - held, 0);
    co_await ResultPopup()->Open(answer.Dic_Items, souls, row->GetExp, row, mined);
    // Applied only after the popup has closed, as it draws from the records this call brings up to
    // date.
    answer.Apply();
    // The row has to be made idle by hand: the ids would otherwise still fill the slots of an idle
    // cell, and AttachListed does not remove the record of a mission missing from the new list.
    row->SoulProtos.assign(3, 0);
    row->Data = nullptr;
    co_await CoWaitForList();
}

Routine MainDispatchPanel::CoWaitCancel(DispatchRow row)
{
    if (!row || !row->Data)
        co_return;
    const auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::DispatchCancelRequest{.ID = row->Data->ID});
    co_await request;
    // A refusal that comes as an answer changes nothing either.
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    // These are the ids UpdateContent copied from the running record. Each soul is freed and its
    // place set to 0, so the row is drawn with empty slots after the reload.
    for (int& soul : row->SoulProtos)
    {
        RemoveAway(soul);
        soul = 0;
    }
    row->Data = nullptr;
    co_await CoWaitForList();
}

Routine MainDispatchPanel::CoWaitDevelop()
{
    if (ShellOpeners::HasHub())
        co_await SocialOpeners::MainDispatchDevelopPanel()->Open();
    // The player may have raised a level in the development panel, so the current tab is shown
    // again to uncover the rows that are now in reach.
    ShowKind(mCurrentType == DispatchType::Training ? 1 : 0);
}

void MainDispatchPanel::OnFocusIn(bool fromBackground)
{
    PanelWindow<>::OnFocusIn(fromBackground);
    // What the badges report can change while another window is in front, so they are judged again
    // on return.
    SetNotice();
}

// Development.

void DispatchDevelopListCell::Describe(Members<DispatchDevelopListCell>& m)
{
    m.Base<Recycling::RecyclingCell>().Optional(NAMED(mRaw_BG)).Field(NAMED(mText_Floor)).Field(NAMED(mText_Name));
    m.Field(NAMED(mObj_Current));
    m.Field(NAMED(mText_CurrentItemDesc)).Field(NAMED(mCurrentItems)).Field(NAMED(mCurrentItemPercents));
    m.Field(NAMED(mObj_Next)).Field(NAMED(mText_NextItemDesc)).Field(NAMED(mNextItems)).Field(NAMED(mNextItemPercents));
    m.Field(NAMED(mObj_OpenDue)).Field(NAMED(mText_NeedGold)).Field(NAMED(mText_Button)).Field(NAMED(mButton_Dispatch));
    m.Field(NAMED(mObj_NeedAccountLevel)).Field(NAMED(mText_NeedAccountLevel)).Action(NAMED(OnClickUpgrade));
}

// Draws a type's current level beside the next one, with the cost of getting there. Parts are
// hidden first and then turned on as the state allows, since the cell may have shown another type
// before.
void DispatchDevelopListCell::UpdateContent(const DispatchRow& row)
{
    CurrentData = row;
    if (mRaw_BG)
        InterfaceExtensionMethods::LoadImageAsync(this, mRaw_BG, kBackgrounds, row->ResourcesName + "_m");
    const bool locked = row->IsLock();
    mText_Floor->Owner().SetActive(!locked);
    mObj_Current->SetActive(!locked);
    mObj_Next->SetActive(!locked);
    mButton_Dispatch->Owner().SetActive(!locked);
    mObj_NeedAccountLevel->SetActive(false);
    for (const auto& slot : mCurrentItems)
        slot->Owner().SetActive(false);
    for (const auto& slot : mNextItems)
        slot->Owner().SetActive(false);
    mText_Name->SetTextId(row->Type == DispatchType::Jewel      ? kTextJewel
                          : row->Type == DispatchType::Training ? kTextTraining
                                                                : kTextSpecial);
    Show(mObj_OpenDue, locked);
    // A locked row shows its picture, its name and the locked mark; nothing below applies to it.
    if (locked)
        return;
    const int level = MainDispatchDevelopPanel::GetLevel(row->Type);
    const int most = MaxLevelOf(row->Type);
    const int desc = row->Type == DispatchType::Jewel      ? kTextJewelDesc
                     : row->Type == DispatchType::Training ? kTextTrainingDesc
                                                           : 0;
    if (desc != 0)
    {
        mText_CurrentItemDesc->SetTextId(desc);
        mText_NextItemDesc->SetText(StringTable::GetFormatString(kTextNextDesc, {{"Floor", level + 1}}) + "\n" +
                                    StringTable::GetString(desc));
    }
    // At level 0 the panel hands in the row of level 1, as there is none for 0. Its rewards are
    // not yet the player's, so the current half is hidden and the same row appears as the next
    // level: level 0 shows only row 1, while level 2 shows rows 2 and 3.
    if (level > 0)
    {
        mText_Button->SetTextId(kTextDevelop);
        ShowRewards(*row, mCurrentItems, mCurrentItemPercents);
    }
    else
    {
        mObj_Current->SetActive(false);
        mText_Button->SetTextId(kTextFirstDevelop);
    }
    mText_Floor->SetText(level < 1 ? StringTable::GetString(kTextUndeveloped)
                                   : StringTable::GetFormatString(kTextFloor, {{"FLOOR", level}}));
    const bool upgradable = level < most;
    mButton_Dispatch->Owner().SetActive(upgradable);
    mObj_Next->SetActive(upgradable);
    const DispatchRow next = RowAt(row->Type, level + 1);
    // At the highest level, or without a row for the next one, the cost stays unset. The button is
    // hidden only by the level test above, not by a missing row.
    if (!next || !upgradable)
        return;
    ShowRewards(*next, mNextItems, mNextItemPercents);
    mText_NeedGold->SetText(InterfaceUtility::FormatCurrency(next->UseGold));
    mText_NeedGold->SetColor(InterfaceUtility::SetColorByCondition(User().Gold, next->UseGold));
    // Gold decides first, then the account level below can only take the permission away, so both
    // have to be met. The price is read from the next row, not from the one on show.
    mButton_Dispatch->Interactable = User().Gold >= next->UseGold;
    if (User().AccountLevel < next->NeedAccountLevel)
    {
        mObj_NeedAccountLevel->SetActive(true);
        mText_NeedAccountLevel->SetText(
            StringTable::GetFormatString(kTextNeedLevel, {{"AccountLv", next->NeedAccountLevel}}));
        mButton_Dispatch->Interactable = false;
    }
}

void DispatchDevelopListCell::OnClickUpgrade()
{
    if (const auto panel = GetInParents<MainDispatchDevelopPanel>())
        panel->OnClickUpgrade(CurrentData);
}

void PopupDispatchDevelopResult::Describe(Members<PopupDispatchDevelopResult>& m)
{
    m.Base<WindowBase>().Field(NAMED(mCurrentFloor)).Field(NAMED(mText_CurrentTitle)).Field(NAMED(mText_CurrentDesc));
    m.Field(NAMED(mCurrentItems)).Field(NAMED(mCurrentItemPercents)).Field(NAMED(mText_NextTitle));
    m.Field(NAMED(mText_NextDesc)).Field(NAMED(mNextItems)).Field(NAMED(mNextItemPercents)).Field(NAMED(mObj_Arrow));
    m.Action(NAMED(Close));
}

namespace
{
std::string FloorTitle(DispatchType type, int level)
{
    // Level 0 comes before the types because both share the same text for it. Above that the rules
    // are those of TitleOf, so jewel level 1 reads the first entry of the array.
    if (level == 0)
        return StringTable::GetString(kTextUndeveloped);
    if (type == DispatchType::Training)
        return StringTable::GetFormatString(kTextTrainingTitle, {{"Floor", level}});
    if (type == DispatchType::Jewel)
        return StringTable::GetString(
            level >= 1 && level <= std::ssize(kJewelFloorTitles) ? kJewelFloorTitles[level - 1] : 0);
    return {};
}
} // namespace

// Reads the player's stored level as the old one and presents the level after it as the new one,
// so it has to open before the caller stores the gain. A rise from 2 to 3 shows 2 on the left and
// 3 on the right.
WindowResult<> PopupDispatchDevelopResult::Open(const DispatchRow& row)
{
    const WindowResult<> result = OpenWindow();
    const int old = MainDispatchDevelopPanel::GetLevel(row->Type);
    // Passing false only hides the slots. Both sides need it, since the calls further down are
    // conditional and could otherwise leave rewards from an earlier opening.
    ShowRewards(*row, mCurrentItems, mCurrentItemPercents, false);
    ShowRewards(*row, mNextItems, mNextItemPercents, false);
    if (const int desc = row->Type == DispatchType::Jewel      ? kTextJewelDesc
                         : row->Type == DispatchType::Training ? kTextTrainingDesc
                                                               : 0)
    {
        mText_CurrentDesc->SetTextId(desc);
        mText_NextDesc->SetTextId(desc);
    }
    // A first development has no earlier level to compare with, so the left half and the arrow are
    // left out.
    mCurrentFloor->SetActive(old > 0);
    mObj_Arrow->SetActive(old > 0);
    if (old > 0)
        ShowRewards(*row, mCurrentItems, mCurrentItemPercents);
    mText_CurrentTitle->SetText(FloorTitle(row->Type, old));
    mText_NextTitle->SetText(FloorTitle(row->Type, old + 1));
    if (const DispatchRow next = RowAt(row->Type, old + 1))
        ShowRewards(*next, mNextItems, mNextItemPercents);
    return result;
}

void MainDispatchDevelopPanel::Describe(Members<MainDispatchDevelopPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Action(NAMED(OnBackButton));
}

// Together with SetLevel, the one place that maps a type to its level in the user data; a new type
// has to be added to both. An unknown type counts as level 0.
int MainDispatchDevelopPanel::GetLevel(DispatchType kind)
{
    switch (kind)
    {
    case DispatchType::Jewel: return User().DispatchJewelLevel;
    case DispatchType::Training: return User().DispatchTrainingLevel;
    case DispatchType::Special: return User().DispatchSpecialLevel;
    }
    return 0;
}

void MainDispatchDevelopPanel::SetLevel(DispatchType kind, int level)
{
    switch (kind)
    {
    case DispatchType::Jewel: User().DispatchJewelLevel = level; break;
    case DispatchType::Training: User().DispatchTrainingLevel = level; break;
    case DispatchType::Special: User().DispatchSpecialLevel = level; break;
    }
}

WindowResult<> MainDispatchDevelopPanel::Open()
{
    const WindowResult<> result = OpenWindow();
    UpdateList();
    OnToRoot = [this] { return Close(); };
    return result;
}

bool MainDispatchDevelopPanel::Close()
{
    SetCanvasVisible(false);
    mResult.Finish();
    return true;
}

void MainDispatchDevelopPanel::OnBackButton()
{
    CloseWindow();
}

void MainDispatchDevelopPanel::OnFocusIn(bool fromBackground)
{
    PanelWindow<>::OnFocusIn(fromBackground);
    // Gold and account level may have changed behind another window, and the cells draw the
    // price's colour and the button from them.
    UpdateList();
}

void MainDispatchDevelopPanel::UpdateList()
{
    std::vector<DispatchRow> rows;
    for (const DispatchType kind : {DispatchType::Jewel, DispatchType::Training, DispatchType::Special})
    {
        // Level 0 has no row, so an undeveloped type is represented by its level 1 row, and the
        // cell tells the two cases apart by GetLevel. A type without a matching row is left out of
        // the list.
        const int level = std::max(GetLevel(kind), 1);
        for (const auto& row : DataManager::Dispatchs().Values())
            if (row->Type == kind && row->Level == level)
            {
                rows.push_back(row);
                break;
            }
    }
    // In table order.
    std::ranges::stable_sort(rows, {}, [](const DispatchRow& row) { return row->ID; });
    mScrollView->SetCellData(std::move(rows));
}

// Asks if wanted, sends the upgrade, shows the result and only then stores the new level. A
// missing row, a no, or a refusal ends it with the levels as they were.
Routine MainDispatchDevelopPanel::CoWaitForUpgrade(DispatchRow row, bool ask)
{
    if (!row)
        co_return;
    mProtoData = row;
    if (ask)
    {
        const int text = GetLevel(row->Type) == 0 ? kTextAskFirstDevelop : kTextAskDevelop;
        const WindowResult<bool> answer =
            PopupManager::Instance()
                ->Open()
                .SetSampleYesNo(
                    StringConstants::POPUP_TITLE_NOTICE,
                    StringTable::GetFormatString(text, {{"DisPatchName", StringTable::GetString(row->Name)}}))
                .AsyncResult();
        co_await answer;
        if (!answer.Value())
            co_return;
    }
    // Only the type is sent; the level reached is taken from the answer.
    const auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::DispatchUpgradeRequest{.Type = NetworkMessages::DispatchTypeText(row->Type)});
    co_await request;
    // A refusal that comes as an answer changes nothing either.
    if (!request.IsSucceeded() || !request.Result().Result)
        co_return;
    request.Result().Apply();
    co_await DevelopResultPopup()->Open(row);
    // Stored after the popup has closed, because it takes GetLevel as the old level and would
    // otherwise show one level too many. The list is then rebuilt, as the type now has a different
    // row.
    SetLevel(row->Type, request.Result().Level);
    UpdateList();
}

Routine MainDispatchDevelopPanel::TutoJewelUpgrade()
{
    // Picks the row as UpdateList does, with level 1 standing in for an undeveloped type, so the
    // upgrade gets the same row a click on the jewel cell would give it.
    const DispatchRow row = RowAt(DispatchType::Jewel, std::max(GetLevel(DispatchType::Jewel), 1));
    if (!row)
    {
        // Without a row the routine still waits one frame, so it does not finish within the call
        // that started it.
        co_await NextFrame();
        co_return;
    }
    // Passes false to leave out the question, so the upgrade starts without a yes from the player.
    co_await CoWaitForUpgrade(row, false);
}
