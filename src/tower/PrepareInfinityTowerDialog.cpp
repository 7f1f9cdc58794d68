/*
 * Lets the player ready a team for a tower floor and start its battle. Ordinary floors use one of
 * the saved party slots; defence floors use a team of their own, edited place by place from a
 * sortable soul list. Both dialogs go through CanPay, then CoConfirmStart, then CoStartFloor,
 * which asks the server and changes the scene. The floor panel shows enemies and rewards, and the
 * tip popup explains the defence kinds. In the defence dialog mParties holds the ids being edited
 * and mTeamSoulHash the matching souls, so each edit must change both.
 */
#include "tower/PrepareInfinityTowerDialog.h"

#include "adventure/widgets/StageMonsterViewer.h"
#include "battle/handoff/AdventureBattleInfos.h"
#include "battle/rules/DefenceCosts.h"
#include "core/app/GameInstance.h"
#include "core/assets/StaticResourceManager.h"
#include "core/assets/UtilManager.h"
#include "core/data/records/ItemProto.h"
#include "core/data/records/MonsterProto.h"
#include "core/state/BaseSoulData.h"
#include "core/state/DataManager.h"
#include "core/state/OpenStageData.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkError.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleStartMessages.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/SoulScrollView.h"
#include "souls/widgets/SoulSlot.h"
#include "tower/DefenceTeam.h"
#include "tower/MainInfinityTowerPanel.h"
#include "tower/TowerTexts.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/lists/RewardScrollView.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"

#include <functional>

using Enumerations::CharacterType;
using Enumerations::SortOrder;
using Enumerations::StageType;
using Enumerations::SubStageType;
using ProtoData::SystemItemProto;

REGISTER_COMPONENT(InfinityTowerDungeonInfo);
REGISTER_COMPONENT(PrepareInfinityTowerDialog);
REGISTER_COMPONENT(PopupDefenseModeTip);
REGISTER_COMPONENT(PrepareInfinityTowerDialog_DefenseMode);

namespace
{
// This toast text's id is computed from a network error code, so the dialog's own check and that
// error share one number.
constexpr int kTextDispatched = NetworkErrorExtension::Code(NetworkError::DuplicatedSoulWithDispatch);
constexpr int kTextAlreadyPlaced = 650051;
constexpr int kTextNoCard = 700006;
constexpr int kAutoCandidates = 10;
constexpr int kMonsterViewWidth = 640;
constexpr int kMonsterViewHeight = 320;
// These two values serve both as tab positions in the tip popup and as the choice of which tip
// RefreshUI shows.
constexpr int kTipCharacterDefence = 0;
constexpr int kTipTowerDefence = 1;
constexpr const char* kBannerTowerDefence = "Defense_1";
constexpr const char* kBannerCharacterDefence = "Defense_2";
// The class tabs, in their order on the dialog.
constexpr CharacterType kClassTabs[] = {CharacterType::ALL,    CharacterType::Knight, CharacterType::Assassin,
                                        CharacterType::Archer, CharacterType::Wizard, CharacterType::Shaman,
                                        CharacterType::Priest};

UserData& User()
{
    return *DataManager::UserData();
}

// A sweep reward with id 0 is an unused entry and is left out, so the row holds none, one or two
// items.
void ShowFirstAndSweepRewards(const ProtoData::StageProto& floor, ItemSlot& first, RewardScrollView& sweep)
{
    first.SetupProtoItem(floor.FirstClearReward.ID, floor.FirstClearReward.Count);
    std::vector<ItemRepresentation> rewards;
    const auto& reward = floor.SweepClearReward;
    if (reward.Reward1ID != 0)
        rewards.push_back(ItemRepresentation::Prototype(reward.Reward1ID, reward.Reward1Count));
    if (reward.Reward2ID != 0)
        rewards.push_back(ItemRepresentation::Prototype(reward.Reward2ID, reward.Reward2Count));
    sweep.ShowRow(std::move(rewards));
}

// The checks that both dialogs make before they send the start: false once the player has been told why not.
bool CanPay(const ProtoData::StageProto& floor)
{
    // Battle points are tested before plays left, so a player short of both gets no message about
    // plays.
    if (InterfaceUtility::IsNotEnoughPoint(SystemItemProto::BATTLE_POINT, floor.BattlePoint, User().BattlePoint.Current,
                                           false))
        return false;
    if (User().TowerPlayCount < 1)
    {
        PopupManager::Instance()->Open().SetSample(TowerTexts::kNoPlaysTitle, TowerTexts::kNoPlaysLeft);
        return false;
    }
    return true;
}

// The inventory check and the weak-team warning; true to go on.
RoutineOf<bool> CoConfirmStart(int floorPower, int teamPower)
{
    // A full inventory ends the start before the power comparison, so the player isn't asked to
    // confirm a battle that can't begin.
    if (User().IsInventoryMax())
    {
        co_await PopupManager::Instance()->OpenMaxInventory();
        co_return false;
    }
    co_return co_await InterfaceUtility::CoConfirmTeamPower(floorPower, teamPower);
}

// Sends the start and changes to the floor's battle; false when the server refused. `onStarted` runs once the server
// has let the battle begin, before the scene changes.
RoutineOf<bool> CoStartFloor(TowerFloor floor, int teamIndex, std::function<void()> onStarted = {})
{
    // Team indexes count from 0 here and from 1 in the request, so index 2 is sent as team 3. The
    // floor is a by-value parameter, so the coroutine keeps its own handle on it while it waits.
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::InfinityTowerStartRequest{.TeamIndex = teamIndex + 1, .CurrentFloor = floor->Stage});
    co_await request;
    if (!request.IsSucceeded())
        co_return false;
    request.Result().Apply();
    // An empty callback is the default and is skipped. It has to run before the scene change,
    // while the dialog that supplied it is still there.
    if (onStarted)
        onStarted();
    GameInstance::SetBattleInfo(request.Result().ToTowerInfo(teamIndex, floor->ID));
    // Tower defence has a scene of its own; other kinds, character defence among them, are fought
    // in BattleScene.
    GameInstance::Get()->ChangeSceneAsync(floor->SubStageType == SubStageType::TOWERDEFENSE ? "BattleScene_TD"
                                                                                            : "BattleScene");
    co_return true;
}
} // namespace

// ---- The floor panel

void InfinityTowerDungeonInfo::Describe(Members<InfinityTowerDungeonInfo>& m)
{
    m.Field(NAMED(mMonsterTags)).Field(NAMED(mEnemyNames)).Field(NAMED(mText_Level)).Field(NAMED(mImage_Attribute));
    m.Field(NAMED(mRecommandAttackText)).Field(NAMED(mFirstRewardSlot)).Field(NAMED(mFirstRewardComplete));
    m.Field(NAMED(mRewardScrollView)).Field(NAMED(mMonsterImage));
}

void InfinityTowerDungeonInfo::Open(const TowerFloor& floor)
{
    // Only the id is kept. Refresh looks the floor up again, which lets CoWaitForTeamSetting
    // redraw the panel without passing a floor.
    CurrentStageIndex = floor->ID;
    Refresh();
}

void InfinityTowerDungeonInfo::Refresh()
{
    const auto floor = DataManager::Stages().Find(CurrentStageIndex);
    if (!floor)
        return;
    mRecommandAttackText->SetText(InterfaceUtility::FormatCurrency(StatusHelper::GetBattlePower(*floor)));
    // The loop runs over the panel's labels, not the floor's monsters, so that spare tags are
    // hidden. With three labels and two monsters, entry 2 gets null and its tag goes off. The
    // level and attribute arrays need at least as many entries as mEnemyNames.
    for (size_t entry = 0; entry < mEnemyNames.size(); ++entry)
    {
        const auto monster =
            entry < floor->ShowMonsterIndexes.size() ? ShownStageMonster(*floor, static_cast<int>(entry)) : nullptr;
        mMonsterTags.at(entry)->SetActive(monster != nullptr);
        if (!monster)
            continue;
        mEnemyNames[entry]->SetText(StringTable::GetString(monster->iName));
        mText_Level[entry]->SetText(InterfaceUtility::FormatLevel(monster->iLevel));
        mImage_Attribute[entry]->SetSprite(StaticResourceManager::Instance()->AttributeBGs[monster->Elemental]);
    }
    // A floor with no entry in the player's open stages counts as not cleared.
    const Shared<OpenStageData> open = ValueOr(User().OpenStages, floor->ID);
    mFirstRewardComplete->SetActive(open && open->IsCleared);
    ShowFirstAndSweepRewards(*floor, *mFirstRewardSlot, *mRewardScrollView);

    // Whatever soul the lobby's model stage draws gives way.
    SoulOpeners::HideCostumePreview();
    // The render target is made on first use and kept for later refreshes, so moving between
    // floors doesn't allocate a new one.
    if (!mRenderTexture)
        mRenderTexture = std::make_shared<RenderTarget>(kMonsterViewWidth, kMonsterViewHeight);
    mMonsterImage->SetTexture(mRenderTexture);
    if (const Ref<StageMonsterViewer> viewer = StageMonsterViewer::Instance())
        viewer->Show(floor, mRenderTexture);
}

// Hiding the panel also stops the monster view, whichever way the panel was closed. The viewer is
// tested because the instance may be absent.
void InfinityTowerDungeonInfo::OnDisable()
{
    CanvasBehaviour::OnDisable();
    if (const Ref<StageMonsterViewer> viewer = StageMonsterViewer::Instance())
        viewer->Hide();
}

// ---- Ordinary floors

void PrepareInfinityTowerDialog::Describe(Members<PrepareInfinityTowerDialog>& m)
{
    m.Field(NAMED(mText_TitleName)).Field(NAMED(mTeamTabs)).Field(NAMED(mTeamSoulSlots)).Field(NAMED(mText_TeamPower));
    m.Field(NAMED(mLeaderSkillSlot)).Field(NAMED(mText_LeaderSkillDescription)).Field(NAMED(mDungeonInfo));
    m.Field(NAMED(mText_NeedBattlePoint));
    // The tower window hands the dialog its floor tab.
    m.Optional(NAMED(mTabInfo)).Action(NAMED(RefreshTeamInfo)).Action(NAMED(OnClickTeamSettingButton));
    m.Action(NAMED(OnClickBattleStart)).Action(NAMED(Close));
}

void PrepareInfinityTowerDialog::Open(const TowerFloor& floor)
{
    SetActiveCanvas(true);
    mCurrentStageProto = floor;
    mText_TitleName->SetText(StringTable::GetFormatString(floor->Name, {{"FLOOR", floor->Stage}}));
    mDungeonInfo->Open(floor);
    mText_NeedBattlePoint->SetText(InterfaceUtility::FormatCurrency(floor->BattlePoint));
    // The saved index is forced into the range of party slots before it selects a tab: a saved -1
    // becomes 0, and one past the end becomes the last slot.
    const int team = std::clamp(GameInstance::GameSave().InfinityTowerTeamIndex, 0, PartyData::kSlotCount - 1);
    // The tab is selected without its callback, so the team has to be loaded by the explicit call
    // that follows.
    mTeamTabs->SelectTabWithoutCallback(team);
    RefreshTeamInfo(team);
}

// The floor tab is refreshed for the current floor before the canvas goes off. A dialog that was
// never opened has no floor and skips that step.
void PrepareInfinityTowerDialog::Close()
{
    if (mCurrentStageProto)
        mTabInfo->RefreshItems(mCurrentStageProto);
    SetActiveCanvas(false);
    if (const Ref<StageMonsterViewer> viewer = StageMonsterViewer::Instance())
        viewer->Hide();
}

// Rebuilds the slots, the team and its power from a saved party. It runs on Open, on a tab change
// and after team setting, so it clamps the index itself. It also makes the index the current one
// and writes it to the game save, which is where a restart from the result popup finds it.
void PrepareInfinityTowerDialog::RefreshTeamInfo(int teamIndex)
{
    teamIndex = std::clamp(teamIndex, 0, PartyData::kSlotCount - 1);
    // Parties are keyed by the slot number as text, counted from 1: tab 0 reads the party stored
    // under "1".
    const Shared<PartyData> team = ValueOr(User().Parties, ToText(teamIndex + 1));
    mTeam.clear();
    Shared<BaseSoulData> leader;
    for (size_t place = 0; place < mTeamSoulSlots.size(); ++place)
    {
        // A missing party, a short id list and an id of 0 all mean an empty place. An id the
        // player has no available soul for also clears the slot, so mTeam holds real souls and can
        // be shorter than the slots.
        const int id = team && place < team->SoulIDs.size() ? team->SoulIDs[place] : 0;
        const Shared<BaseSoulData> soul = id != 0 ? ValueOr(User().AvailableSouls, id) : nullptr;
        if (soul)
        {
            mTeamSoulSlots[place]->Setup(soul);
            mTeam.push_back(soul);
        }
        else
            mTeamSoulSlots[place]->Clear();
        // The leader is whoever stands in the first place. If that place is empty there is no
        // leader skill, even when other places are filled.
        if (place == 0)
            leader = soul;
    }
    mText_TeamPower->SetText(InterfaceUtility::FormatCurrency(StatusHelper::GetTeamBattlePower(mTeam)));
    const auto skill = leader ? leader->LeaderSkill() : nullptr;
    mLeaderSkillSlot->SetSkill(skill);
    mText_LeaderSkillDescription->SetText(skill ? DescriptionStringHelper::GetDescription(*skill) : std::string());
    mCurrentTeamIndex = teamIndex;
    GameInstance::GameSave().InfinityTowerTeamIndex = teamIndex;
}

void PrepareInfinityTowerDialog::OnClickTeamSettingButton()
{
    Start(CoWaitForTeamSetting());
}

Routine PrepareInfinityTowerDialog::CoWaitForTeamSetting()
{
    // The monster view is hidden while the team window is up. Refreshing the panel afterwards
    // brings it back, but only if the panel is still active.
    if (const Ref<StageMonsterViewer> viewer = StageMonsterViewer::Instance())
        viewer->Hide();
    const WindowResult<int> chosen = SoulOpeners::OpenTeamSetting(mCurrentTeamIndex, StageType::INFINITY_);
    co_await chosen;
    if (mDungeonInfo->Owner().IsActiveInScene())
        mDungeonInfo->Refresh();
    // The window may return a different slot from the one it was opened with, so both the tab and
    // the team follow its value.
    mTeamTabs->SelectTabWithoutCallback(chosen.Value());
    RefreshTeamInfo(chosen.Value());
}

// The cheap local checks come first, in order: an empty team, a soul away on dispatch, then the
// costs. Each one ends the attempt with its own message.
void PrepareInfinityTowerDialog::OnClickBattleStart()
{
    if (mTeam.empty())
        return ToastManager::Show(StringConstants::TOAST_TEAM_EMPTY);
    if (std::ranges::any_of(mTeam, [](const auto& soul) { return soul->IsDispatched(); }))
        return ToastManager::Show(kTextDispatched);
    if (!CanPay(*mCurrentStageProto))
        return;
    Start(CoWaitForStart());
}

Routine PrepareInfinityTowerDialog::CoWaitForStart()
{
    // The floor is copied before the wait, so the battle that starts is on the floor whose power
    // was confirmed, even if the member changes meanwhile.
    const TowerFloor floor = mCurrentStageProto;
    const bool confirmed =
        co_await CoConfirmStart(StatusHelper::GetBattlePower(*floor), StatusHelper::GetTeamBattlePower(mTeam));
    if (confirmed)
        co_await CoStartFloor(floor, mCurrentTeamIndex);
}

// ---- Tips

void PopupDefenseModeTip::Describe(Members<PopupDefenseModeTip>& m)
{
    m.Base<WindowBase>().Field(NAMED(mTopTabGroup)).Optional(NAMED(mCharDefenseTip)).Optional(NAMED(mTowerDefenseTip));
    m.Action(NAMED(OnclickedTopTab)).Action(NAMED(Close));
}

WindowResult<> PopupDefenseModeTip::Open(int tabIndex)
{
    // The window is opened before its tab is chosen, and the caller gets the result handle without
    // waiting for the popup to close.
    const WindowResult<> result = OpenWindow();
    OnclickedTopTab(tabIndex);
    return result;
}

void PopupDefenseModeTip::OnclickedTopTab(int tabIndex)
{
    // Choosing the tab already shown changes nothing; any other choice updates the index first,
    // because RefreshUI reads it.
    if (tabIndex == mTopTabIndex)
        return;
    mTopTabIndex = tabIndex;
    mTopTabGroup->SelectTabWithoutCallback(tabIndex);
    RefreshUI();
}

void PopupDefenseModeTip::RefreshUI()
{
    // Both tips are optional fields, so each is tested before use. An index that matches neither
    // constant hides both.
    if (mCharDefenseTip)
        mCharDefenseTip->SetActive(mTopTabIndex == kTipCharacterDefence);
    if (mTowerDefenseTip)
        mTowerDefenseTip->SetActive(mTopTabIndex == kTipTowerDefence);
}

// ---- Defence floors

void PrepareInfinityTowerDialog_DefenseMode::Describe(Members<PrepareInfinityTowerDialog_DefenseMode>& m)
{
    m.Field(NAMED(mScrollView)).Field(NAMED(mText_TitleName)).Field(NAMED(mTeamSoulSlots)).Field(NAMED(mCostMarks));
    m.Field(NAMED(mCostTexts))
        .Field(NAMED(mText_NeedBattlePoint))
        .Field(NAMED(mText_TeamPower))
        .Field(NAMED(mText_RecommendPower));
    // The tower window hands the dialog its floor tab.
    m.Optional(NAMED(mTabInfo)).Field(NAMED(mSoulTypeTabGroup)).Field(NAMED(mIcon_CD)).Field(NAMED(mIcon_TD));
    m.Field(NAMED(mBannerImage));
    m.Field(NAMED(mSubSortDropDown)).Field(NAMED(mSortOrderToggle)).Field(NAMED(mPopupDefenseModeTip));
    m.Action(NAMED(OnSubOrderChange));
    m.Action(NAMED(OnCharacterTypeChange)).Action(NAMED(OnCellClicked)).Action(NAMED(OnPartyCellClicked));
    m.Action(NAMED(OnClickedResetParty)).Action(NAMED(OnOrderChange)).Action(NAMED(OnClickedAutoInsert));
    m.Action(NAMED(OnClickBattleStart)).Action(NAMED(OnClickShowTip)).Action(NAMED(Close));
}

// False when no floor is set, so PlaceSoul can ask without testing the floor itself.
bool PrepareInfinityTowerDialog_DefenseMode::IsTowerDefence() const
{
    return mCurrentStageProto && mCurrentStageProto->SubStageType == SubStageType::TOWERDEFENSE;
}

void PrepareInfinityTowerDialog_DefenseMode::Open(const TowerFloor& floor)
{
    mCurrentStageProto = floor;
    UserData& user = User();
    const bool isCharacterDefence = floor->SubStageType == SubStageType::CHARDEFENSE;
    // A reference to the player's own record, so that the repaired team below is written back to
    // it. Anything but character defence uses the tower defence team.
    Shared<PartyData>& edited = isCharacterDefence ? user.CharacterDefenseParties : user.TowerDefenseParties;
    std::string_view bannerName;
    if (floor->SubStageType == SubStageType::TOWERDEFENSE)
    {
        mIcon_CD->SetActive(true);
        mIcon_TD->SetActive(false);
        bannerName = kBannerTowerDefence;
    }
    else if (isCharacterDefence)
    {
        mIcon_CD->SetActive(false);
        mIcon_TD->SetActive(true);
        bannerName = kBannerCharacterDefence;
    }
    // A floor of neither defence kind leaves the name empty, and the banner is hidden instead of
    // loading a sprite.
    mBannerImage->Owner().SetActive(!bannerName.empty());
    if (!bannerName.empty())
        mBannerImage->SetSprite(UtilManager::AssetLoadLocalizedUISprite(bannerName));
    // A team from an older store, or one read before the souls changed, is made ten places of owned souls again.
    edited = edited ? DefenceTeam::Read(DefenceTeam::Write(*edited)) : DefenceTeam::Empty();
    // The dialog edits its own copy; changes reach the player's record through StoreTeam.
    mParties = MakeShared<PartyData>(*edited);

    // The list asks this function which cells to mark. It reads mTeamSoulHash at the time of the
    // call, so a change to the team shows once UpdateSelection runs.
    mScrollView->IsSelectedFunc = [this](const Shared<BaseSoulData>& soul) {
        return mTeamSoulHash.contains(soul) ? 1 : 0;
    };
    SetActiveCanvas(true);
    mText_TitleName->SetText(StringTable::GetFormatString(floor->Name, {{"FLOOR", floor->Stage}}));
    mText_NeedBattlePoint->SetText(InterfaceUtility::FormatCurrency(floor->BattlePoint));
    mSoulTypeTabGroup->SelectTabWithoutCallback(0);
    RefreshSoulSorting();
    RefreshTeamInfo();
    // While the flag is set, OnOrderChange and OnSubOrderChange return at once, so filling in the
    // controls can't overwrite the saved order or sort the list again.
    mIgnoreSortingButtons = true;
    std::vector<std::string> sortKeys;
    for (const int text : SoulScrollView::kSortKeyTexts)
        sortKeys.push_back(StringTable::GetString(text));
    mSubSortDropDown->SetOptions(std::move(sortKeys));
    mSubSortDropDown->SetValueSilently(static_cast<int>(GameInstance::GameSave().SoulSortSubOrder));
    mSortOrderToggle->SetOnSilently(GameInstance::GameSave().SoulSortOrder == SortOrder::Descending);
    mIgnoreSortingButtons = false;

    GameSaveData& save = GameInstance::GameSave();
    // The tip for a defence kind opens by itself until its flag is set. OnClickShowTip sets the
    // flag, so the next Open for that kind goes without it.
    if ((floor->SubStageType == SubStageType::TOWERDEFENSE && !save.ShowDefenseModeTip_TD) ||
        (isCharacterDefence && !save.ShowDefenseModeTip_CD))
        OnClickShowTip();
}

void PrepareInfinityTowerDialog_DefenseMode::Close()
{
    // The team is saved on closing whether or not a battle was started, so edits survive a visit
    // that ends without one.
    SavePartyData();
    if (mCurrentStageProto)
        mTabInfo->RefreshItems(mCurrentStageProto);
    SetActiveCanvas(false);
}

void PrepareInfinityTowerDialog_DefenseMode::OnClickShowTip()
{
    if (!mCurrentStageProto)
        return;
    GameSaveData& save = GameInstance::GameSave();
    if (mCurrentStageProto->SubStageType == SubStageType::TOWERDEFENSE)
    {
        mPopupDefenseModeTip->Open(kTipTowerDefence);
        save.ShowDefenseModeTip_TD = true;
    }
    else if (mCurrentStageProto->SubStageType == SubStageType::CHARDEFENSE)
    {
        mPopupDefenseModeTip->Open(kTipCharacterDefence);
        save.ShowDefenseModeTip_CD = true;
    }
}

// Sorts by the class held in the dialog and the order held in the game save, so callers must
// update those first.
void PrepareInfinityTowerDialog_DefenseMode::RefreshSoulSorting()
{
    const GameSaveData& save = GameInstance::GameSave();
    mScrollView->InitExcludeSoulIds();
    mScrollView->Sort(mCurrentSoulTabCharacterType, save.SoulSortSubOrder, save.SoulSortOrder == SortOrder::Descending,
                      StageType::INFINITY_);
}

void PrepareInfinityTowerDialog_DefenseMode::OnCharacterTypeChange(int tab)
{
    // Valid tabs are 0 to 6, one for each entry of kClassTabs; tab 2, for example, gives Assassin.
    // Any other index is ignored.
    if (tab < 0 || tab >= std::ssize(kClassTabs))
        return;
    mCurrentSoulTabCharacterType = kClassTabs[tab];
    RefreshSoulSorting();
    RefreshAll();
}

void PrepareInfinityTowerDialog_DefenseMode::OnOrderChange(bool descending)
{
    if (mIgnoreSortingButtons)
        return;
    GameInstance::GameSave().SoulSortOrder = descending ? SortOrder::Descending : SortOrder::Ascending;
    RefreshSoulSorting();
    RefreshAll();
}

void PrepareInfinityTowerDialog_DefenseMode::OnSubOrderChange(int choice)
{
    if (mIgnoreSortingButtons)
        return;
    GameInstance::GameSave().SoulSortSubOrder = static_cast<SoulSortSubOrder>(choice);
    RefreshSoulSorting();
    RefreshAll();
}

// Changes the slot and its cost mark and nothing else; callers keep mParties and mTeamSoulHash in
// step. The cost appears for a filled place on a tower defence floor and is hidden otherwise, so
// clearing a place removes its mark too.
void PrepareInfinityTowerDialog_DefenseMode::PlaceSoul(size_t place, const Shared<BaseSoulData>& soul)
{
    if (soul)
        mTeamSoulSlots[place]->Setup(soul);
    else
        mTeamSoulSlots[place]->Clear();
    const bool showsCost = IsTowerDefence() && soul;
    mCostMarks.at(place)->SetActive(showsCost);
    if (showsCost)
        mCostTexts.at(place)->SetText(ToText(DefenceCosts::TowerDefence(*soul)));
}

void PrepareInfinityTowerDialog_DefenseMode::RefreshTeamInfo()
{
    // The set is emptied and rebuilt from the ids in mParties. An id with no available soul shows
    // as an empty place and adds nothing to the set.
    mTeamSoulHash.clear();
    for (size_t place = 0; place < mTeamSoulSlots.size(); ++place)
    {
        const int id = place < mParties->SoulIDs.size() ? mParties->SoulIDs[place] : 0;
        const Shared<BaseSoulData> soul = id != 0 ? ValueOr(User().AvailableSouls, id) : nullptr;
        PlaceSoul(place, soul);
        if (soul)
            mTeamSoulHash.insert(soul);
    }
    RefreshAll();
}

void PrepareInfinityTowerDialog_DefenseMode::RefreshAll()
{
    // Every change to the team or the sorting ends here: the list's marks and the power labels
    // both depend on mTeamSoulHash, so it must be up to date before this call.
    mScrollView->UpdateSelection();
    RefreshBattlePower();
}

int PrepareInfinityTowerDialog_DefenseMode::GetTeamBattlePower() const
{
    // The power is taken from the set, so neither the place a soul stands in nor an empty place
    // matters.
    return StatusHelper::GetTeamBattlePower({mTeamSoulHash.begin(), mTeamSoulHash.end()});
}

void PrepareInfinityTowerDialog_DefenseMode::RefreshBattlePower()
{
    // Both in plain digits, where the other floors group theirs.
    mText_TeamPower->SetText(ToText(GetTeamBattlePower()));
    mText_RecommendPower->SetText(mCurrentStageProto ? ToText(StatusHelper::GetBattlePower(*mCurrentStageProto)) : "");
}

bool PrepareInfinityTowerDialog_DefenseMode::IsFullTeam() const
{
    // An id of 0 marks an empty place, so a team of ten with nine ids and one 0 is neither full
    // nor empty. A list without places would pass both this test and IsEmptyTeam.
    return std::ranges::none_of(mParties->SoulIDs, [](int id) { return id == 0; });
}

bool PrepareInfinityTowerDialog_DefenseMode::IsEmptyTeam() const
{
    return std::ranges::all_of(mParties->SoulIDs, [](int id) { return id == 0; });
}

// The player's team takes a copy of each change, so that a record already handed out stays as it was.
void PrepareInfinityTowerDialog_DefenseMode::StoreTeam()
{
    UserData& user = User();
    // Picks the record by the same rule as Open, so an edit returns to the team it was read from.
    const bool isCharacterDefence = mCurrentStageProto && mCurrentStageProto->SubStageType == SubStageType::CHARDEFENSE;
    (isCharacterDefence ? user.CharacterDefenseParties : user.TowerDefenseParties) = MakeShared<PartyData>(*mParties);
}

void PrepareInfinityTowerDialog_DefenseMode::OnCellClicked(int index)
{
    const auto& souls = mScrollView->CellData();
    // The full-team test also guarantees that the search below finds a 0, so the iterator it
    // returns can be written through.
    if (IsFullTeam() || index < 0 || index >= std::ssize(souls))
        return;
    const Shared<BaseSoulData>& soul = souls[index];
    if (mTeamSoulHash.contains(soul))
        return ToastManager::Show(kTextAlreadyPlaced);
    // The first gap is filled, not the end of the team: ids 5, 0, 9, 0 put the new soul in place
    // 1.
    const auto empty = std::ranges::find(mParties->SoulIDs, 0);
    const size_t place = empty - mParties->SoulIDs.begin();
    mTeamSoulHash.insert(soul);
    PlaceSoul(place, soul);
    *empty = soul->ProtoID;
    StoreTeam();
    RefreshAll();
}

void PrepareInfinityTowerDialog_DefenseMode::OnPartyCellClicked(int place)
{
    if (place < 0 || place >= std::ssize(mParties->SoulIDs) || mParties->SoulIDs[place] == 0)
        return;
    // The soul is looked up while its id is still in mParties; once the id is 0, nothing would say
    // which soul to take out of the set.
    if (const auto soul = ValueOr(User().AvailableSouls, mParties->SoulIDs[place]))
        mTeamSoulHash.erase(soul);
    PlaceSoul(place, nullptr);
    mParties->SoulIDs[place] = 0;
    StoreTeam();
    RefreshAll();
}

void PrepareInfinityTowerDialog_DefenseMode::OnClickedResetParty()
{
    // Only filled places need clearing. The set is emptied once after the loop, and the team is
    // stored once instead of after each place.
    for (size_t place = 0; place < mParties->SoulIDs.size(); ++place)
    {
        if (mParties->SoulIDs[place] == 0)
            continue;
        mTeamSoulSlots[place]->Clear();
        mCostMarks.at(place)->SetActive(false);
        mParties->SoulIDs[place] = 0;
    }
    mTeamSoulHash.clear();
    StoreTeam();
    RefreshAll();
}

void PrepareInfinityTowerDialog_DefenseMode::OnClickedAutoInsert()
{
    if (IsFullTeam())
        return;
    std::vector<Shared<BaseSoulData>> candidates;
    // Candidates come from the list as it stands, so the chosen class tab limits who can be added.
    // Souls already in the team are left out.
    for (const Shared<BaseSoulData>& soul : mScrollView->CellData())
    {
        if (!mTeamSoulHash.contains(soul))
            candidates.push_back(soul);
    }
    // Strongest first; the stable sort keeps souls of equal power in the order the list shows
    // them.
    std::ranges::stable_sort(candidates, std::greater<>(),
                             [](const Shared<BaseSoulData>& soul) { return StatusHelper::GetBattlePower(*soul); });
    if (candidates.size() > kAutoCandidates)
        candidates.resize(kAutoCandidates);
    // Gaps are filled from the front while candidates last. With ids 5, 0, 0 and candidates of
    // power 900 and 700, the 900 goes to place 1 and the 700 to place 2. Souls the player placed
    // are not moved.
    for (size_t place = 0; place < mParties->SoulIDs.size() && !candidates.empty(); ++place)
    {
        if (mParties->SoulIDs[place] != 0)
            continue;
        // A place in the record with no slot on the dialog ends the fill. The souls placed so far
        // are stored before the toast.
        if (place >= mTeamSoulSlots.size() || !mTeamSoulSlots[place])
        {
            StoreTeam();
            return ToastManager::Show(kTextNoCard);
        }
        const Shared<BaseSoulData> soul = candidates.front();
        candidates.erase(candidates.begin());
        soul->SetIsNewlyAdded(false);
        mTeamSoulHash.insert(soul);
        PlaceSoul(place, soul);
        mParties->SoulIDs[place] = soul->ProtoID;
    }
    StoreTeam();
    RefreshAll();
}

void PrepareInfinityTowerDialog_DefenseMode::OnClickBattleStart()
{
    // Tested on the ids in mParties, before any cost check, so an empty team gets the toast and
    // nothing else.
    if (IsEmptyTeam())
        return ToastManager::Show(StringConstants::TOAST_TEAM_EMPTY);
    if (!CanPay(*mCurrentStageProto))
        return;
    Start(CoWaitForStart());
}

// Defence floors don't use the party slots, so the team index is fixed at 0, which CoStartFloor
// sends as team 1.
Routine PrepareInfinityTowerDialog_DefenseMode::CoWaitForStart()
{
    const TowerFloor floor = mCurrentStageProto;
    const bool confirmed = co_await CoConfirmStart(StatusHelper::GetBattlePower(*floor), GetTeamBattlePower());
    if (!confirmed)
        co_return;
    // The team is stored once the battle has begun; a refused start leaves it to the dialog's closing.
    co_await CoStartFloor(floor, 0, [this] { SavePartyData(); });
}

void PrepareInfinityTowerDialog_DefenseMode::SavePartyData()
{
    // Nothing is written before a floor and a team are set, so closing an unopened dialog leaves
    // the stored team alone. DefenceTeam::Write gives the form that Open reads back through
    // DefenceTeam::Read.
    if (!mCurrentStageProto || mCurrentStageProto->SubStageType == SubStageType::NONE || !mParties)
        return;
    GameInstance::Get()->SaveCustomData(Enumerations::CustomDataType::InfinityTowerDefenseMode,
                                        DefenceTeam::Write(*mParties));
}
