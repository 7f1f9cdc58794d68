/*
 * Lets the player choose a leader for each slot from the owned souls, and saves the choice on
 * closing. Opening records the present leaders; a pick then goes straight into the user's
 * LeaderSoulInfos as well as onto the card. Closing compares the ids there with the recorded ones,
 * sends a request only if they differ, and puts recorded leaders back if it fails. A slot's number
 * doubles as a CharacterType value, which ties the cards, the list's filter and the leader map
 * together.
 */
#include "shell/profile/MainProfileSettingPanel.h"

#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkManager.h"
#include "net/messages/FriendMessages.h"
#include "shell/ShellOpeners.h"
#include "shell/lobby/LobbyOpeners.h"
#include "shell/settings/PopupInputText.h"
#include "souls/widgets/SoulScrollView.h"
#include "souls/widgets/SoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"
#include "ui/widgets/ProgressBar.h"

REGISTER_COMPONENT(MainProfileSettingPanel);

using Enumerations::CharacterType;
using Enumerations::MainPanelType;
using SubOrder = MainProfileSettingPanel::SoulSortSubOrder;

namespace
{
// "Account Lv.50" as one text, since languages put the level's word before or after "account".
constexpr int kTextAccountLevel = 1160045;
constexpr int kTextChangeName = 852;
constexpr int kTextNameChanged = 381;
// Caps the automatic choice, however many cards the layout binds.
constexpr size_t kSlots = 7;
// Newest, grade, level and health, in the order of the sort keys.
constexpr int kSortKeyTexts[] = {1170002, 1170004, 1170005, 1170006};

// Dereferenced unchecked, so the panel may only run while user data is loaded.
UserData& User()
{
    return *DataManager::UserData();
}

::SoulSortSubOrder ListOrderOf(SubOrder order)
{
    switch (order)
    {
    case SubOrder::Grade: return ::SoulSortSubOrder::Grade;
    case SubOrder::Level: return ::SoulSortSubOrder::Level;
    case SubOrder::Health: return ::SoulSortSubOrder::Health;
    default: return ::SoulSortSubOrder::GetTime;
    }
}

// AvailableSouls also has entries that the player does not own, so HasSoul decides; ALL lets
// through souls of any class.
std::vector<Shared<BaseSoulData>> OwnedSouls(CharacterType type)
{
    std::vector<Shared<BaseSoulData>> souls;
    for (const auto& [id, soul] : User().AvailableSouls)
    {
        if (soul && soul->HasSoul() && (type == CharacterType::ALL || soul->Proto()->eClassType == type))
            souls.push_back(soul);
    }
    return souls;
}

// Slot 2 reads the leader stored under the type whose value is 2. The answer can be null, which
// callers treat as id 0.
Shared<SimpleSoulData> LeaderAt(size_t slot)
{
    return ValueOr(User().LeaderSoulInfos, static_cast<CharacterType>(slot));
}
} // namespace

void MainProfileSettingPanel::Describe(Members<MainProfileSettingPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mSouls)).Field(NAMED(mSouls_Select)).Field(NAMED(mImage_Nation));
    m.Field(NAMED(mText_Name)).Field(NAMED(mText_Level)).Field(NAMED(mProgress_Exp)).Field(NAMED(mText_Progress));
    m.Field(NAMED(mText_HasSoulCount))
        .Field(NAMED(mScrollView))
        .Field(NAMED(mDropdown_Sort))
        .Field(NAMED(mToggle_Sort));
    m.Field(NAMED(mButton_NicknameChange)).Field(NAMED(mText_NicknameChange)).Action(NAMED(OnClickSettingSouls));
    m.Action(NAMED(OnClickCell)).Action(NAMED(OnOrderChange)).Action(NAMED(OnOrderToggle));
    m.Action(NAMED(OnSubOrderChange)).Action(NAMED(OnClickAutoSetting)).Action(NAMED(OnClickChangeNickName));
}

void MainProfileSettingPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnClickCell(index); });
    mScrollView->IsSelectedFunc = [](const Shared<BaseSoulData>&) { return 1; };
    std::vector<std::string> keys;
    for (const int text : kSortKeyTexts)
        keys.push_back(StringTable::GetString(text));
    // Filling the options may raise a change event; the flag makes the sorting handlers ignore it,
    // so that it neither alters the order nor rebuilds the list.
    mIgnoreSortingButtons = true;
    mDropdown_Sort->SetOptions(std::move(keys));
    mIgnoreSortingButtons = false;
}

WindowResult<> MainProfileSettingPanel::Open()
{
    const WindowResult<> result = OpenWindow();
    // Both lists are refilled at each opening, one entry per card: the ids to detect a change, the
    // records to undo it.
    mList_ProtoIds.clear();
    mSaved.clear();
    for (size_t slot = 0; slot < mSouls.size(); ++slot)
    {
        const Shared<SimpleSoulData> leader = LeaderAt(slot);
        const int id = leader ? leader->ProtoID : 0;
        // Id 0 means no leader, and a null soul empties and hides the card.
        ShowCard(slot, id != 0 ? ValueOr(User().AvailableSouls, id) : nullptr);
        mList_ProtoIds.push_back(id);
        mSaved.push_back(leader);
    }
    OnToRoot = [this] { return Close(); };

    // Counts owned souls against all entries, owned or not, as in "12/80".
    const auto owned = std::ranges::count_if(User().AvailableSouls,
                                             [](const auto& soul) { return soul.second && soul.second->HasSoul(); });
    mText_HasSoulCount->SetText(Format("{0}/{1}", owned, User().AvailableSouls.size()));
    mImage_Nation->SetSprite(StaticResourceManager::GetNationIcon(DataManager::AccountNation));
    mText_Name->SetText(User().UserName);
    mText_Level->SetText(StringTable::GetFormatString(
        kTextAccountLevel, {{"Level", InterfaceUtility::FormatCurrency(User().AccountLevel)}}));
    const int required = User().TotalExpRequired();
    // A requirement of zero gives an empty bar instead of a division by zero. The casts matter: 30
    // of 120 is 0.25, where whole numbers would give 0.
    const float ratio = required > 0 ? static_cast<float>(User().Exp) / static_cast<float>(required) : 0;
    mProgress_Exp->SetFillAmount(ratio);
    mText_Progress->SetText(Format("{0:P}", ratio));

    // The controls are brought in line with the remembered order, and the flag keeps that from
    // counting as a player's change.
    mIgnoreSortingButtons = true;
    mDropdown_Sort->SetValue(static_cast<int>(mSubSortOrder));
    mToggle_Sort->SetOnSilently(mIsDescending);
    mIgnoreSortingButtons = false;

    // With a limit of 1, a count of 0 still allows a change and a count of 1 disables the button.
    const bool canRename = User().ChangeNameCount < DataManager::GameSettings().FreeNickNameChangeMaxCount;
    mButton_NicknameChange->Interactable = canRename;
    mText_NicknameChange->SetTextId(canRename ? kTextChangeName : kTextNameChanged);
    // Selects the first slot and thereby fills the list, with the sort order set above.
    OnClickSettingSouls(0);
    return result;
}

void MainProfileSettingPanel::ShowCard(size_t slot, const Shared<BaseSoulData>& soul)
{
    // A slot without a card is ignored, so callers need not check the range.
    if (slot >= mSouls.size())
        return;
    if (soul)
    {
        mSouls[slot]->Owner().SetActive(true);
        mSouls[slot]->Setup(soul);
    }
    else
    {
        mSouls[slot]->Clear();
        mSouls[slot]->Owner().SetActive(false);
    }
}

void MainProfileSettingPanel::OnSelectedSettingSouls(int index)
{
    for (size_t slot = 0; slot < mSouls_Select.size(); ++slot)
        mSouls_Select[slot]->SetActive(static_cast<int>(slot) == index);
}

void MainProfileSettingPanel::OnClickSettingSouls(int index)
{
    OnSelectedSettingSouls(index);
    // Stored before the rebuild, which reads it as the class to list.
    mLastSelectedSettingSoulIndex = index;
    Rebuild();
}

void MainProfileSettingPanel::Rebuild()
{
    RefreshSoulSorting(static_cast<CharacterType>(mLastSelectedSettingSoulIndex), mSubSortOrder, mIsDescending);
}

void MainProfileSettingPanel::RefreshSoulSorting(CharacterType type, SubOrder subOrder, bool isDescending)
{
    // Filters first, then sorts. The resulting order is the one that OnClickCell's index refers
    // to.
    mScrollView->SetCellData(SoulScrollView::SortInternal(OwnedSouls(type), type, ListOrderOf(subOrder), isDescending));
}

// A new record, so that whoever keeps the old one keeps it unchanged.
void MainProfileSettingPanel::Choose(size_t slot, const BaseSoulData& soul)
{
    // The subscript adds an entry for a slot that had no leader. Only local data changes here; the
    // server hears of it when the panel closes.
    User().LeaderSoulInfos[static_cast<CharacterType>(slot)] =
        MakeShared<SimpleSoulData>(SimpleSoulData{.Level = soul.Level, .Grade = soul.Grade, .ProtoID = soul.ProtoID});
}

void MainProfileSettingPanel::OnClickCell(int index)
{
    const auto& souls = mScrollView->CellData();
    // An index outside the present list, as when it is empty, changes nothing.
    if (index < 0 || static_cast<size_t>(index) >= souls.size())
        return;
    // A copy of the pointer, not a reference into the list, keeps the soul alive until the choice
    // is stored.
    const Shared<BaseSoulData> soul = souls[static_cast<size_t>(index)];
    const auto slot = static_cast<size_t>(mLastSelectedSettingSoulIndex);
    ShowCard(slot, soul);
    Choose(slot, *soul);
    mScrollView->UpdateSelection();
}

void MainProfileSettingPanel::OnOrderChange()
{
    if (mIgnoreSortingButtons)
        return;
    // This handler is given no direction and so flips the present one, while OnOrderToggle takes
    // the toggle's own value.
    mIsDescending = !mIsDescending;
    Rebuild();
}

void MainProfileSettingPanel::OnOrderToggle(bool isDescending)
{
    if (mIgnoreSortingButtons)
        return;
    mIsDescending = isDescending;
    Rebuild();
}

void MainProfileSettingPanel::OnSubOrderChange(int index)
{
    if (mIgnoreSortingButtons)
        return;
    // The clamp keeps the cast within known orders: -1 becomes 0, and anything past the end
    // becomes Health.
    mSubSortOrder = static_cast<SubOrder>(std::clamp(index, 0, static_cast<int>(SubOrder::Health)));
    Rebuild();
}

void MainProfileSettingPanel::OnClickAutoSetting()
{
    for (size_t slot = 0; slot < std::min(kSlots, mSouls.size()); ++slot)
    {
        const std::vector<Shared<BaseSoulData>> candidates = OwnedSouls(static_cast<CharacterType>(slot));
        // A slot for which the player owns no fitting soul keeps its present leader.
        if (candidates.empty())
            continue;
        // The upper bound counts as exclusive, so three candidates give index 0, 1 or 2. The list
        // is not empty here, so there is one to draw.
        const Shared<BaseSoulData>& soul =
            candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
        ShowCard(slot, soul);
        Choose(slot, *soul);
    }
    mScrollView->UpdateSelection();
}

void MainProfileSettingPanel::OnClickChangeNickName()
{
    Start(CoWaitForChangeNickname());
}

Routine MainProfileSettingPanel::CoWaitForChangeNickname()
{
    co_await ShellOpeners::InputTextPopup()->StartChangeNickname(false);
    // Name and count are read again from the user data, which serves whether or not the popup
    // changed them.
    mText_Name->SetText(User().UserName);
    mButton_NicknameChange->Interactable =
        User().ChangeNameCount < DataManager::GameSettings().FreeNickNameChangeMaxCount;
}

bool MainProfileSettingPanel::Close()
{
    // A second call while closing is under way starts nothing, so the request is not sent twice.
    // True is returned at once, before the routine has finished.
    if (!mClosing.IsRunning())
        mClosing = Start(CoClose());
    return true;
}

void MainProfileSettingPanel::OnBackButton()
{
    UntrackWindow();
    Close();
}

// Has one id per recorded slot, in the same order, so that comparing the two vectors compares slot
// by slot.
std::vector<int> MainProfileSettingPanel::ChosenIds() const
{
    std::vector<int> ids;
    for (size_t slot = 0; slot < mList_ProtoIds.size(); ++slot)
    {
        const Shared<SimpleSoulData> leader = LeaderAt(slot);
        ids.push_back(leader ? leader->ProtoID : 0);
    }
    return ids;
}

Routine MainProfileSettingPanel::CoClose()
{
    // Only ids count: picking another soul and then the first one again sends nothing.
    if (ChosenIds() != mList_ProtoIds)
        co_await CoWaitForChangeSoul();
    SetCanvasVisible(false);
    // Reached after the request has ended either way, so whoever waits on Open finds the leaders
    // saved or put back.
    mResult.Finish();
}

Routine MainProfileSettingPanel::CoWaitForChangeSoul()
{
    NetworkMessages::SoulSetRequest message;
    size_t position = 0;
    // An entry without a leader is sent as 0, the value that also means "none" in the recorded
    // ids.
    for (const auto& [type, leader] : User().LeaderSoulInfos)
        message.Dic_SkinIds[static_cast<int>(position++)] = leader ? leader->ProtoID : 0;
    auto request = NetworkManager::Instance().SendRequest(std::move(message));
    co_await request;
    if (request.IsSucceeded())
    {
        // The lobby is refreshed only once the server has accepted the new leaders.
        LobbyOpeners::Refresh();
        co_return;
    }
    // What the server still holds, so that the choice is not taken for saved.
    for (size_t slot = 0; slot < mSaved.size(); ++slot)
    {
        if (mSaved[slot])
            User().LeaderSoulInfos[static_cast<CharacterType>(slot)] = mSaved[slot];
    }
}
