/*
 * Runs the tower window: it builds the floor list, picks the floor to start on, shows its details
 * and leads on to battle preparation or a sweep. OnCreate fills the static InfinityStages;
 * OpenPanel gives those rows to the scroll view and the starting one to InfinityTowerTabInfo. A
 * click on a cell moves mLastSelectedData, which the list marks and the preparation dialogs
 * receive. The user data decides what is open: the floor at MaxFloor can be prepared for battle,
 * those below it can be swept. A sweep asks first, sends its request, merges the answer into the
 * user data and redraws from there.
 */
#include "tower/MainInfinityTowerPanel.h"

#include "battle/handoff/AdventureBattleInfos.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/PriceRules.h"
#include "core/data/records/ProtoGameSettings.h"
#include "core/state/BaseSoulData.h"
#include "core/state/CustomerDatas.h"
#include "core/state/DataManager.h"
#include "core/state/PartyData.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "core/text/StringTable.h"
#include "engine/runtime/ScopeGuard.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberSigns.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkManager.h"
#include "net/messages/AdventureMessages.h"
#include "net/messages/Merges.h"
#include "net/messages/ResponseUtility.h"
#include "shell/ShellOpeners.h"
#include "tower/DefenceTeam.h"
#include "tower/PrepareInfinityTowerDialog.h"
#include "tower/TowerOpeners.h"
#include "tower/TowerTexts.h"
#include "ui/format/NumberFormats.h"
#include "ui/lists/RewardScrollView.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"

using Enumerations::SubStageType;
using ProtoData::SystemItemProto;

REGISTER_COMPONENT(InfinityTowerScrollView);
REGISTER_COMPONENT(InfinityTowerListCell);
REGISTER_COMPONENT(InfinityTowerFriendScrollView);
REGISTER_COMPONENT(InfinityTowerFriendListCell);
REGISTER_COMPONENT(InfinityTowerTabInfo);
REGISTER_COMPONENT(MainInfinityTowerPanel);

// Empty until a panel's OnCreate runs, which replaces the whole list.
std::vector<std::pair<int, TowerFloor>> MainInfinityTowerPanel::InfinityStages;

namespace
{
// Stage rows of this chapter are the tower's floors; the foot and top rows made in OnCreate carry
// it too.
constexpr int kTowerChapter = 11;
// The glide's t gains 4 per unit of Time::Delta(), so it spans about 0.25 of that unit whatever
// the frame rate.
constexpr float kFocusSpeed = 4;
constexpr int kTextUnlock = 600025;
constexpr int kTextFreeSweep = 700271;
constexpr int kTextPaidSweep = 700114;

const UserData& User()
{
    return *DataManager::UserData();
}

constexpr int kTextFree = 606;

bool NextSweepIsFree(const UserData& user)
{
    return PriceRules::IsSweepFree(user.TowerMaxSweepCount, user.TowerSweepCount);
}

// The gems that the next sweep costs, 0 for a free one.
int NextSweepPrice(const UserData& user)
{
    return PriceRules::SweepGems(DataManager::GameSettings(), user.TowerMaxSweepCount, user.TowerSweepCount);
}

// An ID of 0 marks an unused reward, so the row holds two, one or no items.
void ShowSweepRewards(RewardScrollView& list, const ProtoData::StageProto& floor)
{
    std::vector<ItemRepresentation> rewards;
    const auto& sweep = floor.SweepClearReward;
    if (sweep.Reward1ID != 0)
        rewards.push_back(ItemRepresentation::Prototype(sweep.Reward1ID, sweep.Reward1Count));
    if (sweep.Reward2ID != 0)
        rewards.push_back(ItemRepresentation::Prototype(sweep.Reward2ID, sweep.Reward2Count));
    list.ShowRow(std::move(rewards));
}
} // namespace

// A defeat that carries a tip leads to its help link; any other end of the battle returns to the
// tower window.
void InfinityTowerBattleInfo::MoveToMainContents()
{
    if (DefeatedTipType != Enumerations::DefeatedTip::NONE)
        return ShellOpeners::DefeatedHelpLink(DefeatedTipType);
    TowerOpeners::MainInfinityTowerPanel()->Open();
}

// ---- Floor cells

void InfinityTowerListCell::Describe(Members<InfinityTowerListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mImage_Bottom)).Field(NAMED(mImage_Middle)).Field(NAMED(mImage_Top));
    m.Field(NAMED(mImage_BackgroundDim)).Field(NAMED(mObj_Light)).Field(NAMED(mObj_Lock)).Field(NAMED(mText_Floor));
    m.Field(NAMED(mButton_Current)).Field(NAMED(mObj_Selected)).Optional(NAMED(mObj_Defence));
}

// Leaves exactly one of the three backgrounds on: floor 0 gets the bottom, 9999 the top, and the
// rest the middle.
bool InfinityTowerListCell::IsBottomOrTop(int floor)
{
    const bool isBottom = floor == 0;
    const bool isTop = floor == INFINITY_TOP_COUNT;
    mImage_Bottom->SetActive(isBottom);
    mImage_Top->SetActive(isTop);
    mImage_Middle->SetActive(!isBottom && !isTop);
    return isBottom || isTop;
}

// A cell is reused for other rows, so each branch sets again what the other may have left behind:
// the foot and top switch off text, button, light and lock, and a real floor sets them anew. With
// MaxFloor at 12, floor 12 is lit, 13 is locked but can be clicked, and 14 is locked, dimmed and
// closed to clicks.
void InfinityTowerListCell::UpdateContent(const TowerFloor& item)
{
    mImage_BackgroundDim->SetActive(false);
    const int floor = item->Stage;
    OptionalParts::Show(mObj_Defence, false);
    if (IsBottomOrTop(floor))
    {
        mText_Floor->Owner().SetActive(false);
        mButton_Current->Interactable = false;
        mObj_Light->SetActive(false);
        mObj_Lock->SetActive(false);
        return;
    }
    const int current = User().MaxFloor;
    mButton_Current->Interactable = true;
    mText_Floor->Owner().SetActive(true);
    mText_Floor->SetText(TowerTexts::Floor(floor));
    mObj_Light->SetActive(floor == current);
    mObj_Lock->SetActive(floor > current);
    OptionalParts::Show(mObj_Defence, item->SubStageType != SubStageType::NONE);
    if (floor > current + 1)
    {
        mImage_BackgroundDim->SetActive(true);
        mButton_Current->Interactable = false;
    }
}

void InfinityTowerListCell::OnSelectionUpdate(int selected)
{
    mObj_Selected->SetActive(selected == 1);
}

void InfinityTowerFriendListCell::Describe(Members<InfinityTowerFriendListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mImage_NationFlag)).Field(NAMED(mText_UserName));
}

void InfinityTowerFriendListCell::UpdateContent(const Shared<FriendData>& item)
{
    mText_UserName->SetText(StringTable::GetFormatString(
        TowerTexts::kClimber, {{"Level", NumberSigns::Write(ToText(item->Level))}, {"Name", item->Name}}));
    mImage_NationFlag->SetSprite(StaticResourceManager::GetNationIcon(item->Nation));
}

// ---- The floor's tab

void InfinityTowerTabInfo::Describe(Members<InfinityTowerTabInfo>& m)
{
    m.Field(NAMED(mText_RecommendBattlePower)).Field(NAMED(mText_BattlePower)).Field(NAMED(mText_Floor));
    m.Field(NAMED(mText_SweepCount)).Field(NAMED(mText_PlayCount)).Field(NAMED(mFriendScrollView));
    m.Field(NAMED(mClearRewardSlot)).Field(NAMED(mSweepRewardScrollView)).Field(NAMED(mButton_PrepareBattle));
    m.Field(NAMED(mButton_Sweep)).Field(NAMED(mText_Empty)).Action(NAMED(OnClickSweep));
    m.Field(NAMED(mObj_NextSweep)).Field(NAMED(mObj_NextSweepGem)).Field(NAMED(mText_NextSweep));
}

// The friends arrive later than the rest. RefreshItems draws with the friend map at hand, if there
// is one, and the coroutine draws the friend list again once the answer is in.
void InfinityTowerTabInfo::Open(const TowerFloor& floor)
{
    mText_Empty->SetActive(false);
    RefreshSweepCount();
    Start(CoWaitForFriendData(floor));
    RefreshItems(floor);
}

void InfinityTowerTabInfo::RefreshSweepCount()
{
    mText_SweepCount->SetText(ToText(User().TowerSweepCount) + "/" + ToText(User().TowerMaxSweepCount));
    // Only the day's first sweep is free: the tag says what the next one costs.
    const bool isFree = NextSweepIsFree(User());
    // TowerSweepCount is what is left, so at 0 there is no next sweep to put a price on.
    mObj_NextSweep->SetActive(User().TowerSweepCount > 0);
    mObj_NextSweepGem->SetActive(!isFree);
    mText_NextSweep->SetText(isFree ? StringTable::GetString(kTextFree)
                                    : InterfaceUtility::FormatCurrency(NextSweepPrice(User())));
    mText_PlayCount->SetText(ToText(User().TowerPlayCount));
}

// Also called alone when another cell is clicked. That needs no new friend request, because the
// map is keyed by floor and already holds the other floors' friends.
void InfinityTowerTabInfo::RefreshItems(const TowerFloor& floor)
{
    // Set before SetSweepInteractable, which judges the floor held here.
    mProtoData = floor;
    // Only the floor at MaxFloor can be prepared: with MaxFloor at 12, floor 11 is already passed
    // and 13 is just a preview.
    mButton_PrepareBattle->Interactable = floor->Stage == User().MaxFloor;
    SetSweepInteractable();
    mText_Floor->SetText(TowerTexts::Floor(floor->Stage));
    mText_RecommendBattlePower->SetText(InterfaceUtility::FormatCurrency(StatusHelper::GetBattlePower(*floor)));
    mClearRewardSlot->SetupProtoItem(floor->FirstClearReward.ID, floor->FirstClearReward.Count);
    ShowSweepRewards(*mSweepRewardScrollView, *floor);

    std::vector<Shared<BaseSoulData>> souls;
    // The saved index counts from 0 and the parties' keys from 1, so index 0 looks up "1".
    const int teamKey = GameInstance::GameSave().InfinityTowerTeamIndex + 1;
    if (const Shared<PartyData> team = ValueOr(User().Parties, ToText(teamKey)))
    {
        for (const int id : team->SoulIDs)
        {
            // Empty places and ids with no soul in AvailableSouls are left out of the power. With
            // no party under the key, the power is that of an empty team.
            if (const auto soul = id != 0 ? ValueOr(User().AvailableSouls, id) : nullptr)
                souls.push_back(soul);
        }
    }
    mText_BattlePower->SetText(InterfaceUtility::FormatCurrency(StatusHelper::GetTeamBattlePower(souls)));
    SetupFriendList(floor->Stage);
}

// Needs a sweep left and a floor below MaxFloor: at MaxFloor 12, floor 11 can be swept and 12
// cannot. Until a floor is set the button stays off. Call it again after a change to the count or
// the floor.
void InfinityTowerTabInfo::SetSweepInteractable()
{
    mButton_Sweep->Interactable = User().TowerSweepCount != 0 && mProtoData && mProtoData->Stage < User().MaxFloor;
}

// The floor is taken by value because the coroutine resumes after Open has returned, when a
// reference to the caller's row might no longer hold.
Routine InfinityTowerTabInfo::CoWaitForFriendData(TowerFloor floor)
{
    auto request =
        NetworkManager::Instance().SendRequest(NetworkMessages::InfinityTowerFriendRequest{}, {.Background = true});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // Filled aside and moved in whole. A failed request has returned by now, so the map from an
    // earlier answer stays in use.
    FloorFriends friends;
    for (const auto& [number, list] : request.Result().Dic_Friend)
        friends[number] = list;
    mDic_FriendData = std::move(friends);
    SetupFriendList(floor->Stage);
}

// The empty text stands for three cases: no answer yet, an answer without any floors, and a floor
// with no friends on it.
void InfinityTowerTabInfo::SetupFriendList(int floor)
{
    mText_Empty->SetActive(false);
    if (mDic_FriendData && !mDic_FriendData->empty())
    {
        mFriendScrollView->Owner().SetActive(false);
        if (const auto found = mDic_FriendData->find(floor); found != mDic_FriendData->end() && !found->second.empty())
        {
            mFriendScrollView->Owner().SetActive(true);
            mFriendScrollView->SetCellData(found->second);
            return;
        }
    }
    mFriendScrollView->Owner().SetActive(false);
    mText_Empty->SetActive(true);
}

void InfinityTowerTabInfo::OnClickSweep()
{
    Start(CoWaitForAskSweep());
}

// The price goes into TowerSweepUseGem before the popup opens, since CoWaitForSweep reads it there
// to tell a paid sweep from a free one. A refusal leaves the value behind, but the next question
// writes it anew. The title needs mProtoData, so RefreshItems must have run before.
Routine InfinityTowerTabInfo::CoWaitForAskSweep()
{
    UserData& user = *DataManager::UserData();
    const std::string title = TowerTexts::Floor(mProtoData->Stage);
    const bool isFree = NextSweepIsFree(user);
    PopupBase& popup = PopupManager::Instance()->Open();
    if (isFree)
    {
        user.TowerSweepUseGem = 0;
        popup.SetSampleYesNo(title, StringTable::GetFormatString(kTextFreeSweep, {{"Count", "1"}}));
    }
    else
    {
        user.TowerSweepUseGem = NextSweepPrice(user);
        // "Gem" is what the player owns, bonus and cash gems together; the price itself goes to
        // SetPrice.
        const std::string contents = StringTable::GetFormatString(
            kTextPaidSweep, {{"Count", user.TowerSweepCount},
                             {"MaxCount", user.TowerMaxSweepCount},
                             {"Gem", InterfaceUtility::FormatCurrency(user.BonusGem + user.CashGem)}});
        popup.SetSampleYesNo(title, contents)
            .SetPrice(Enumerations::StorePaymentType::Gem, ToText(user.TowerSweepUseGem));
    }
    const WindowResult<bool> answer = popup.AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return;
    // Checked after the yes and before the request: a player short of gems gets the lack-of-gems
    // popup and nothing is sent.
    if (!isFree && InterfaceUtility::IsNotEnoughGem(user.TowerSweepUseGem))
    {
        PopupManager::Instance()->OpenLackGem();
        co_return;
    }
    co_await CoWaitForSweep();
}

// Type is 1 for a paid sweep and 0 for a free one, taken from the price that the question stored.
// On failure it returns before any merge, so the counts and gems shown stay as they were.
Routine InfinityTowerTabInfo::CoWaitForSweep()
{
    UserData& user = *DataManager::UserData();
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::InfinityTowerSweepRequest{.Type = user.TowerSweepUseGem != 0 ? 1 : 0});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    const NetworkMessages::InfinityTowerSweepResponse& answer = request.Result();
    ResponseUtility::ApplyToUserData(answer.Dic_Quest);
    ResponseUtility::ApplyToUserData(answer.ModifiedAchievements);
    Merges::Gold(answer.Gold);
    Merges::Gems(answer.CashGem, answer.BonusGem);

    // Gold and gems enter the reward popup's list first, and only when some were gained;
    // UpdateItems then receives the same list along with the items.
    std::vector<ItemRepresentation> shown;
    if (answer.GetGold > 0)
        shown.push_back(ItemRepresentation::Prototype(SystemItemProto::GOLD, answer.GetGold));
    if (answer.GetBonusGem > 0)
        shown.push_back(ItemRepresentation::Prototype(SystemItemProto::GEM, answer.GetBonusGem));
    Merges::UpdateItems(answer.Items, shown);
    Merges::IfSent(user.TowerSweepCount, answer.TowerSweepCount);
    Merges::IfSent(user.TowerSweepFreeCount, answer.TowerSweepFreeCount);
    Merges::IfSent(user.TowerSweepUseGem, answer.TowerSweepUseGem);
    // Both read the user data, so they must follow the merges. After the last sweep the count is
    // 0, which turns the button off and hides the price tag.
    SetSweepInteractable();
    RefreshSweepCount();
    PopupManager::Instance()->OpenReward().SetRewardItem(std::move(shown));
}

// ---- The window

void MainInfinityTowerPanel::Describe(Members<MainInfinityTowerPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTowerInfo)).Field(NAMED(mPrepareDialog)).Field(NAMED(mPrepareDialog_Defense));
    m.Field(NAMED(mScrollView)).Action(NAMED(OnClickCell)).Action(NAMED(OnClickOpenPrepare));
}

void MainInfinityTowerPanel::OnCreate()
{
    PanelWindow<>::OnCreate();
    // Ordered from the highest floor down, which is the order the list shows and the index
    // searches below rely on. Two stages with one number leave a single row, the later one.
    std::map<int, TowerFloor, std::greater<>> floors;
    for (const auto& stage : DataManager::Stages().Values())
    {
        if (stage->Chapter == kTowerChapter && stage->LockType == Enumerations::ProtoLockType::Unlocked)
            floors[stage->Stage] = stage;
    }
    // Added after the real floors, so these rows would replace a stage numbered 0 or 9999. With
    // floors 1 to 3, InfinityStages runs 9999, 3, 2, 1, 0.
    for (const int decoration : {0, INFINITY_TOP_COUNT})
    {
        auto row = MakeShared<ProtoData::StageProto>();
        row->Chapter = kTowerChapter;
        row->Stage = decoration;
        floors[decoration] = row;
    }
    InfinityStages.assign(floors.begin(), floors.end());
    // The 1 returned here is the value that OnSelectionUpdate takes as selected. The list's rows
    // and mLastSelectedData both come from InfinityStages, so they can be compared directly.
    mScrollView->IsSelectedFunc = [this](const TowerFloor& row) { return row == mLastSelectedData ? 1 : 0; };
}

// Below the unlock level only the popup shows, and the caller gets a default result with the
// window left unopened.
WindowResult<> MainInfinityTowerPanel::OpenPanel()
{
    const int unlockLevel = DataManager::GameSettings().ContentsUnlockLevel_InfinityTower;
    if (User().AccountLevel < unlockLevel)
    {
        InterfaceUtility::ShowContentUnlockAccountLevelPopup(kTextUnlock, unlockLevel);
        return WindowResult<>();
    }
    const WindowResult<> result = OpenWindow();
    std::vector<TowerFloor> rows;
    for (const auto& [floor, row] : InfinityStages)
        rows.push_back(row);
    mScrollView->SetCellData(std::move(rows));

    // Skips the foot and top, so a MaxFloor of 0 does not select the foot.
    const auto find = [](int floor) -> TowerFloor {
        for (const auto& [number, row] : InfinityStages)
        {
            if (number == floor && number != 0 && number != INFINITY_TOP_COUNT)
                return row;
        }
        return nullptr;
    };
    mLastSelectedData = find(User().MaxFloor);
    // Covers a MaxFloor one past the last listed floor: with floors 1 to 3 and MaxFloor 4, floor 3
    // is chosen.
    if (!mLastSelectedData)
        mLastSelectedData = find(User().MaxFloor - 1);
    // The last entry is the foot, so the one before it is the lowest real floor: in 9999, 3, 2, 1,
    // 0 that is index 3, floor 1. A size of 2 means foot and top alone, and then nothing is
    // selected and the tab is not opened.
    if (!mLastSelectedData)
        mLastSelectedData = InfinityStages.size() > 2 ? InfinityStages[InfinityStages.size() - 2].second : nullptr;
    if (mLastSelectedData)
        mTowerInfo->Open(mLastSelectedData);
    Start(CoFocusCurrentFloor());
    mScrollView->UpdateSelection();
    OnToRoot = [this] { return Close(); };
    return result;
}

// Glides the list to the selected floor, starting two rows above it, or at the top row when fewer
// lie above. With no selection it uses index 0.
Routine MainInfinityTowerPanel::CoFocusCurrentFloor()
{
    // The list holds the top first, so the current floor's data index counts down from there.
    const auto indexOf = [](int floor) {
        for (size_t index = 0; index < InfinityStages.size(); ++index)
        {
            if (InfinityStages[index].first == floor)
                return static_cast<int>(index);
        }
        return 0;
    };
    const int current = mLastSelectedData ? indexOf(mLastSelectedData->Stage) : 0;
    // OpenPanel has only just handed over the cells, so the positions are read a frame later.
    co_await NextFrame();
    // The list reads its shares from the top, and the scroll view counts its positions from the bottom.
    const float from = 1 - mScrollView->GetNormalizedPosition(std::max(current - 2, 0));
    const float to = 1 - mScrollView->GetNormalizedPosition(current);
    LockInput();
    // Input is unlocked however the coroutine ends, even if it is destroyed while waiting for a
    // frame; otherwise the lock would outlast the glide.
    const ScopeGuard unlock([this] { UnlockInput(); });
    for (float t = 0; t <= 1; t += kFocusSpeed * static_cast<float>(Time::Delta()))
    {
        // Eases in and out: t of 0.25 gives about 0.16, 0.5 gives 0.5, and 1 gives 1.
        const float eased = t * t * (3 - 2 * t);
        mScrollView->SetNormalizedPosition(std::clamp(from + eased * (to - from), 0.f, 1.f));
        co_await NextFrame();
    }
    // The loop ends once t has passed 1, mostly without a step at exactly 1, so the end position
    // is set here.
    mScrollView->SetNormalizedPosition(std::clamp(to, 0.f, 1.f));
}

// Closes an open preparation dialog before the window itself, unlike OnBackButton, which goes back
// one layer at a time.
bool MainInfinityTowerPanel::Close()
{
    if (mPrepareDialog->IsActiveAndEnabled())
        mPrepareDialog->Close();
    if (mPrepareDialog_Defense->IsActiveAndEnabled())
        mPrepareDialog_Defense->Close();
    CloseWindow();
    return true;
}

// An open preparation dialog takes the press and the window stays; the next press closes the
// window.
void MainInfinityTowerPanel::OnBackButton()
{
    if (mPrepareDialog->IsActiveAndEnabled())
        return mPrepareDialog->Close();
    if (mPrepareDialog_Defense->IsActiveAndEnabled())
        return mPrepareDialog_Defense->Close();
    Close();
}

// Refuses the same rows whose button UpdateContent turns off: the foot, the top and floors more
// than one above MaxFloor. One floor above can still be selected to look at.
void MainInfinityTowerPanel::OnClickCell(int index)
{
    const std::vector<TowerFloor>& rows = mScrollView->CellData();
    if (index < 0 || index >= std::ssize(rows))
        return;
    const TowerFloor& row = rows[index];
    if (row->Stage == 0 || row->Stage == INFINITY_TOP_COUNT || row->Stage > User().MaxFloor + 1)
        return;
    mLastSelectedData = row;
    mScrollView->UpdateSelection();
    mTowerInfo->RefreshItems(row);
}

// An ordinary floor opens its dialog at once. A defence floor first loads the custom data, and the
// window may be gone when that arrives, so self is tested before use.
void MainInfinityTowerPanel::OnClickOpenPrepare()
{
    if (!mLastSelectedData)
        return;
    if (mLastSelectedData->SubStageType == SubStageType::NONE)
        return mPrepareDialog->Open(mLastSelectedData);
    GameInstance::Get()->LoadCustomData(Enumerations::CustomDataType::ReadAll, [self = Ref(this)](auto data) {
        if (self)
            self->OpenPrepareDefenseDialog(std::move(data));
    });
}

// Without a saved party the teams in the user data stay as they are, and the dialog still opens.
void MainInfinityTowerPanel::OpenPrepareDefenseDialog(Shared<CustomerDatas> data)
{
    if (data && data->InfinityTowerDefenseParty)
    {
        UserData& user = *DataManager::UserData();
        // Read is called twice so that each mode gets a team object of its own; with one shared
        // object, a change to either team would show in both.
        user.CharacterDefenseParties = DefenceTeam::Read(data->InfinityTowerDefenseParty->strData);
        user.TowerDefenseParties = DefenceTeam::Read(data->InfinityTowerDefenseParty->strData);
    }
    mPrepareDialog_Defense->Open(mLastSelectedData);
}
