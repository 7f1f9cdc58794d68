/*
 * Keeps one selected soul and shows it through a sorted list, an info tab and whichever page tab
 * is open. Each way of opening the window sets the selection first, then sorts the list, then
 * opens the tabs, because the tabs are handed the selected soul. Clicking a cell goes through
 * SelectSoul, which passes the new soul to the same parts. Souls are compared by pointer, so when
 * the stored record of the shown soul is replaced, each holder of the old pointer has to be moved
 * to the new one. Sort order and sort key live in the game save, while the class filter starts
 * over at each opening.
 */
#include "souls/panel/MainSoulPanel.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringTable.h"
#include "engine/anim/Tween.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Math.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "items/ItemOpeners.h"
#include "net/NetworkManager.h"
#include "net/messages/FriendMessages.h"
#include "shell/lobby/LobbyOpeners.h"
#include "souls/growth/PopupSoulUpgrade.h"
#include "souls/panel/SoulCharacterViewer.h"
#include "souls/panel/SoulPageTabs.h"
#include "souls/panel/SoulTabInfo.h"
#include "souls/widgets/SoulListCell.h"
#include "souls/widgets/SoulScrollView.h"
#include "ui/controls/TabGroup.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/rules/NoticeManager.h"

using Enumerations::CharacterType;
using namespace OptionalParts;

REGISTER_COMPONENT(MainSoulPanel);

namespace
{
constexpr int kTextLeaderChanged = 700043;
constexpr float kToastSeconds = 1.0f;
constexpr float kArrowSeconds = 0.3f;
constexpr float kArrowOpenDegrees = 180;

GameSaveData& Save()
{
    return StoredRecords::Instance().GameSave;
}

} // namespace

void MainSoulPanel::Describe(Members<MainSoulPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mSoulTabs)).Field(NAMED(mMainTab));
    m.Field(NAMED(mSortingButtons)).Field(NAMED(mSortingButtonImg)).Field(NAMED(mOwnedSoulCountText));
    m.Field(NAMED(mSortOrderToggle)).Field(NAMED(mSubSortDropDown)).Field(NAMED(mSoulPageTabGroup));
    m.Field(NAMED(mSoulTypeTabGroup)).Field(NAMED(mImage_JobIcon)).Field(NAMED(mImage_NewIconUpgrade));
    m.Field(NAMED(mImage_NewIconSkill)).Field(NAMED(mGradeUpPopup)).Field(NAMED(mLimitBreakPopup));
    // RefreshTabs is overloaded, so the cast picks the version that takes a plain index.
    m.Action("RefreshTabs", static_cast<void (MainSoulPanel::*)(int)>(&MainSoulPanel::RefreshTabs));
    m.Action(NAMED(OnCharacterTypeChange)).Action(NAMED(OnOrderChange)).Action(NAMED(OnSubOrderChange));
    m.Action(NAMED(OnClickSortingButtons)).Action(NAMED(OnBackButton));
}

void MainSoulPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    OnToRoot = [this] { return Close(); };
    // The list asks this for each cell's marks. The flags combine, so a team member that is also
    // selected carries both. It reads the panel's members at the time of the call, so a changed
    // selection shows only after the list is told to update.
    mScrollView->IsSelectedFunc = [this](const Shared<BaseSoulData>& soul) {
        int flags = soul == mCurrentSelectedSoulData ? SoulListCell::Select : SoulListCell::None;
        if (mCustomTeam && std::ranges::count(*mCustomTeam, soul) > 0)
            flags |= SoulListCell::Team;
        return flags;
    };
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnCellClicked(index); });
    // The order of these texts has to match SoulSortSubOrder, because the chosen index is cast
    // straight to that enum and the stored enum is cast back to an index in Open.
    std::vector<std::string> sortKeys;
    for (const int text : SoulScrollView::kSortKeyTexts)
        sortKeys.push_back(StringTable::GetString(text));
    mSubSortDropDown->SetOptions(std::move(sortKeys));
}

Ref<SoulTabInfo> MainSoulPanel::InfoTab() const
{
    return mMainTab ? mMainTab->Owner().Get<SoulTabInfo>() : nullptr;
}

WindowResult<> MainSoulPanel::Open(std::optional<Souls> team, std::string titleName, Shared<BaseSoulData> selectedSoul)
{
    const WindowResult<> result = OpenWindow();
    mCustomTeam = std::move(team);
    // Only a team that is not empty changes the selection here. Otherwise the soul selected
    // earlier stays, which is how OpenWithStatTab, OpenWithTab and OpenWithEnchantPopup hand in
    // theirs before calling Open.
    if (mCustomTeam && !mCustomTeam->empty())
        mCurrentSelectedSoulData = selectedSoul ? selectedSoul : mCustomTeam->front();

    const auto& souls = DataManager::UserData()->AvailableSouls;
    // AvailableSouls also holds entries the player does not own, so owned ones are counted apart:
    // 12 owned of 40 entries reads "12/40".
    const auto owned = std::ranges::count_if(souls, [](const auto& entry) { return entry.second->HasSoul(); });
    mOwnedSoulCountText->SetText(ToText(owned) + "/" + ToText(std::ssize(souls)));

    OpenSortingButtons(false);
    currentCharacterType = CharacterType::ALL;
    // Selected without the callback, since the filter was reset just above and the list is sorted
    // once below.
    mSoulTypeTabGroup->SelectTabWithoutCallback(0);
    Show(mImage_JobIcon, false);
    RefreshSoulSorting();
    // While this is set, OnOrderChange and OnSubOrderChange return at once. Putting the stored
    // values into the controls therefore neither writes the save again nor sorts the list a second
    // time.
    mIgnoreSortingButtons = true;
    mSortOrderToggle->SetOn(Save().SoulSortOrder == Enumerations::SortOrder::Descending);
    mSubSortDropDown->SetValue(static_cast<int>(Save().SoulSortSubOrder));
    mIgnoreSortingButtons = false;

    // With nothing selected yet, the first soul of the sorted list is taken, which is why the
    // sorting has to come earlier. If the list is empty, the first owned soul serves; with none
    // owned the selection stays null.
    if (!mCurrentSelectedSoulData)
    {
        if (!mScrollView->CellData().empty())
            mCurrentSelectedSoulData = mScrollView->CellData().front();
        else if (const auto first =
                     std::ranges::find_if(souls, [](const auto& entry) { return entry.second->HasSoul(); });
                 first != souls.end())
            mCurrentSelectedSoulData = first->second;
    }
    SetNewIcon(mCurrentSelectedSoulData);
    mMainTab->Open(mCurrentSelectedSoulData);
    mScrollView->UpdateSelection();

    // The first opening starts on the stats page. Later ones keep the page that was last open and
    // only give it the current soul.
    if (!mOpenedTab)
    {
        mTabType = TabType::Stats;
        RefreshTabs(TabType::Stats, false);
    }
    else
        mOpenedTab->Open(mCurrentSelectedSoulData);
    return result;
}

WindowResult<> MainSoulPanel::OpenWithStatTab(Shared<BaseSoulData> soul)
{
    // Must be set before Open, which keeps an existing selection and would otherwise pick a soul
    // itself.
    mCurrentSelectedSoulData = std::move(soul);
    WindowResult<> result = Open();
    mTabType = TabType::Stats;
    RefreshTabs(TabType::Stats, false);
    return result;
}

WindowResult<> MainSoulPanel::OpenWithTab(int tabIndex)
{
    // If the player's souls have no such entry this is null, and Open falls back to the first soul
    // it can find.
    mCurrentSelectedSoulData = ValueOr(DataManager::UserData()->AvailableSouls, HERMAN_ID);
    WindowResult<> result = Open();
    RefreshTabs(tabIndex);
    return result;
}

WindowResult<> MainSoulPanel::OpenWithEnchantPopup()
{
    mCurrentSelectedSoulData = ValueOr(DataManager::UserData()->AvailableSouls, HERMAN_ID);
    // Equipment worn by this soul, found by going through the whole inventory. When the soul is
    // missing the list stays empty, and the window opens on the equipment page without the enchant
    // popup.
    std::vector<Shared<ItemData>> worn;
    if (mCurrentSelectedSoulData)
        for (const auto& [id, item] : DataManager::UserData()->Items)
            if (item->Proto() && item->Proto()->eType == Enumerations::ItemType::EQUIPMENT &&
                item->EquippedSoulID == HERMAN_ID)
                worn.push_back(item);
    WindowResult<> result = Open();
    RefreshTabs(static_cast<int>(TabType::Equipment));
    if (!worn.empty())
        ItemOpeners::OpenEnchant(worn.front());
    return result;
}

bool MainSoulPanel::Close()
{
    StopAllRoutines();
    CloseWindow();
    return true;
}

void MainSoulPanel::OnBackButton()
{
    // The open page gets the back button first; only when it does not handle the press does the
    // window close.
    if (mOpenedTab && mOpenedTab->HadleBackButton())
        return;
    Close();
}

void MainSoulPanel::OnTutorialOff()
{
    Close();
}

void MainSoulPanel::OnFocusIn(bool fromBackground)
{
    PanelWindow<>::OnFocusIn(fromBackground);
    SetNewIcon(mCurrentSelectedSoulData);
    // The viewer rebuilds its model here. The null texture leaves its camera drawing into the
    // target it already has.
    if (const auto viewer = SoulCharacterViewer::Instance(); viewer && mCurrentSelectedSoulData)
        viewer->Show(mCurrentSelectedSoulData, nullptr, nullptr);
    TurnArrow(0, 0);
}

void MainSoulPanel::RefreshTabs(int index)
{
    // Indices outside the page list are ignored: with five pages, -1 and 5 change nothing and 0 to
    // 4 switch.
    if (index < 0 || index >= std::ssize(mSoulTabs))
        return;
    mTabType = static_cast<TabType>(index);
    RefreshTabs(mTabType, false);
}

// Closes each page but the chosen one and remembers that one as open. With skipOpen the page
// becomes the current one without being given the soul, so its Open is left to the caller. The tab
// group is set without its callback so that the switch does not call back into this method.
void MainSoulPanel::RefreshTabs(TabType type, bool skipOpen)
{
    const auto index = static_cast<size_t>(type);
    mSoulPageTabGroup->SelectTabWithoutCallback(static_cast<int>(index));
    if (const auto info = InfoTab())
        info->ClearItemSelectedMark();
    for (size_t tab = 0; tab < mSoulTabs.size(); ++tab)
    {
        if (tab != index)
        {
            mSoulTabs[tab]->Close();
            continue;
        }
        mOpenedTab = mSoulTabs[tab];
        if (!skipOpen)
            mOpenedTab->Open(mCurrentSelectedSoulData);
    }
}

void MainSoulPanel::RefreshSoulSorting()
{
    const bool descending = Save().SoulSortOrder == Enumerations::SortOrder::Descending;
    const SoulSortSubOrder key = Save().SoulSortSubOrder;
    if (mCustomTeam && !mCustomTeam->empty())
    {
        // Team entries may be null, as for an empty place, so only the ids of real souls are
        // handed to the list.
        std::vector<int> ids;
        for (const auto& soul : *mCustomTeam)
            if (soul)
                ids.push_back(soul->ProtoID);
        mScrollView->Sort(currentCharacterType, key, descending, Enumerations::StageType::NONE, ids);
    }
    else
        mScrollView->Sort(currentCharacterType, key, descending);
}

void MainSoulPanel::OnOrderChange(bool descending)
{
    if (mIgnoreSortingButtons)
        return;
    // The setting is stored before sorting because RefreshSoulSorting reads the order from the
    // save, not from an argument.
    Save().SoulSortOrder = descending ? Enumerations::SortOrder::Descending : Enumerations::SortOrder::Ascending;
    StoredRecords::Instance().Save();
    RefreshSoulSorting();
}

void MainSoulPanel::OnSubOrderChange(int selectedIndex)
{
    if (mIgnoreSortingButtons)
        return;
    Save().SoulSortSubOrder = static_cast<SoulSortSubOrder>(selectedIndex);
    StoredRecords::Instance().Save();
    RefreshSoulSorting();
}

void MainSoulPanel::OnCharacterTypeChange(int characterType)
{
    // Unlike the order and the key, the class filter is not saved. It has to be set before the
    // sorting, which reads it.
    currentCharacterType = static_cast<CharacterType>(characterType);
    RefreshSoulSorting();
    Show(mImage_JobIcon, currentCharacterType != CharacterType::ALL);
    // The icon is looked up only for a real class; under ALL the image is hidden above and keeps
    // its old sprite.
    if (currentCharacterType != CharacterType::ALL)
        SetSprite(mImage_JobIcon, StaticResourceManager::Instance()->ClassIcons[currentCharacterType]);
}

void MainSoulPanel::OnClickSortingButtons()
{
    OpenSortingButtons(!mSortingButtons->IsActive());
}

void MainSoulPanel::OpenSortingButtons(bool open)
{
    TurnArrow(open ? kArrowOpenDegrees : 0, kArrowSeconds);
    mSortingButtons->SetActive(open);
}

// Turns the arrow from wherever it stands, not from a fixed end. Closing while it is at 90 degrees
// runs from 90 down to 0, passing 45 at half the time, so a quick second click does not make it
// jump.
void MainSoulPanel::TurnArrow(float to, float seconds)
{
    // A turn still running has to end first, or two of them would write mArrowAngle in turn.
    Tween::KillAll(*mSortingButtonImg);
    const float from = mArrowAngle;
    Tween::Start(*mSortingButtonImg, seconds, [this, from, to](float share) {
        mArrowAngle = from + (to - from) * share;
        mSortingButtonImg->SetLocalRotation(Math::FromEuler({0, 0, mArrowAngle}));
    });
}

void MainSoulPanel::OnCellClicked(int index)
{
    const auto& souls = mScrollView->CellData();
    // A click on the soul already shown is ignored, which spares opening its tabs again.
    if (index >= 0 && index < std::ssize(souls) && souls[index] != mCurrentSelectedSoulData)
        SelectSoul(souls[index]);
}

// Selects by prototype id rather than by position, so the current sorting does not matter. A soul
// that the filter has left out of the list is not found, and nothing happens.
void MainSoulPanel::OnCellClickedTutoChar(int protoId)
{
    const auto& souls = mScrollView->CellData();
    const auto found = std::ranges::find_if(souls, [&](const auto& soul) { return soul->ProtoID == protoId; });
    if (found != souls.end())
        SelectSoul(*found);
}

// The soul must not be null, as it is used at once. The selection has to change before the cells
// update, since their marks compare against it.
void MainSoulPanel::SelectSoul(Shared<BaseSoulData> soul)
{
    mCurrentSelectedSoulData = std::move(soul);
    mCurrentSelectedSoulData->SetIsNewlyAdded(false);
    mScrollView->UpdateSelection();
    if (mOpenedTab)
        mOpenedTab->Open(mCurrentSelectedSoulData);
    mMainTab->Open(mCurrentSelectedSoulData);
    SetNewIcon(mCurrentSelectedSoulData);
}

// Swaps the shown soul's old record for the one now stored under the same prototype id. It does
// nothing when there is no such entry or the record is still the same object.
void MainSoulPanel::FollowStoredSoul()
{
    if (!mCurrentSelectedSoulData)
        return;
    // A copy of the old pointer is needed after the selection has moved on, to find that record in
    // the team and in the list.
    const Shared<BaseSoulData> shown = mCurrentSelectedSoulData;
    const Shared<BaseSoulData> stored = ValueOr(DataManager::UserData()->AvailableSouls, shown->ProtoID);
    if (!stored || stored == shown)
        return;
    mCurrentSelectedSoulData = stored;
    if (mCustomTeam)
        std::ranges::replace(*mCustomTeam, shown, stored);
    std::ranges::replace(mScrollView->CellData(), shown, stored);
    // Comes after the selection, the team and the list data have all been moved; otherwise the
    // marks would be worked out from a mix of old and new pointers.
    mScrollView->UpdateCells();
    for (const Ref<SoulTabBase>& tab : mSoulTabs)
        if (tab)
            tab->Follow(stored);
    if (mMainTab)
        mMainTab->Follow(stored);
    if (const auto viewer = SoulCharacterViewer::Instance())
        viewer->Follow(stored);
}

void MainSoulPanel::RefreshAfterItemModification(bool newWeapon)
{
    // Has to come first, so that the info tab and the open page read the items of the current
    // record.
    FollowStoredSoul();
    if (const auto info = InfoTab())
        info->RefreshItems(newWeapon);
    if (!mOpenedTab)
        return;
    // The open page is told apart by the component it carries. The stats and skill pages match
    // none of these and are left as they are.
    if (const auto equip = mOpenedTab->Owner().Get<SoulTabEquip>())
        equip->OpenWithoutSelectionChange(false, false);
    else if (const auto rune = mOpenedTab->Owner().Get<SoulTabRune>())
        rune->OpenWithoutSelectionChange(false, false);
    else if (const auto costume = mOpenedTab->Owner().Get<SoulTabCostume>())
        costume->OpenWithoutSelectionChange(false, false);
}

void MainSoulPanel::SetNewIcon(const Shared<BaseSoulData>& soul)
{
    if (!soul)
        return;
    Show(mImage_NewIconUpgrade, soul->IsGradeUpgradable());
    // One mark stands for all three skills: it shows as soon as the passive or either active skill
    // can be raised.
    Show(mImage_NewIconSkill,
         soul->IsUpgradPassiveSkill() || soul->IsUpgradActiveSkill_1() || soul->IsUpgradActiveSkill_2());
}

void MainSoulPanel::SoulGradeUpPopup(Shared<BaseSoulData> soul)
{
    mGradeUpPopup->Open(std::move(soul), Enumerations::PopupSoulCollectType::GRADEUP);
}

void MainSoulPanel::SetCallbackOnSoulGradeUpPopup(std::function<void()> callback)
{
    mGradeUpPopup->SetCallback(std::move(callback));
}

void MainSoulPanel::SoulLimitBreakPopup(Shared<BaseSoulData> soul)
{
    mLimitBreakPopup->Open(std::move(soul), Enumerations::PopupSoulCollectType::GRADEUP);
}

bool MainSoulPanel::HasUpgradableSoul()
{
    // The lobby's souls button shows the same rule through its notice.
    return NoticeManager::Instance().HasUpgradeSoul();
}

void MainSoulPanel::ChangeLeader(Shared<BaseSoulData> soul)
{
    Start(CoChangeLeader(std::move(soul)));
}

// The soul is taken by value, so the routine keeps it alive while the request is under way, even
// if the selection changes meanwhile.
Routine MainSoulPanel::CoChangeLeader(Shared<BaseSoulData> soul)
{
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::SoulSetRequest{.Dic_SkinIds = {{static_cast<int>(CharacterType::ALL), soul->ProtoID}}},
        {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return; // The pipeline has already told the player.

    // The server has changed the leader whichever soul is shown by now; only the marks belong to the shown one.
    DataManager::UserData()->UpdateLeaderSoulInfos(CharacterType::ALL, *soul);
    // The user data is updated before this, so the lobby is refreshed with the new leader already
    // in place.
    LobbyOpeners::Refresh();
    ToastManager::Show(kTextLeaderChanged, kToastSeconds);
    if (const auto info = InfoTab(); info && soul == mCurrentSelectedSoulData)
        info->OnLeaderImage(true);
}
