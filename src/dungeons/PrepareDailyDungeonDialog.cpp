/*
 * Prepares a battle in one weekday's temple: it shows a difficulty's drops, recommended power and
 * entry cost beside the player's team, and then starts the battle. `Open` stores the rows and
 * entry counts that the later refreshes read, so it has to run first; `RefreshTabInfo` then sets
 * the row that the start uses. A start passes through `OnClickBattleStart` for the checks,
 * `CoWaitForBattleStart` for the payment question and `CoBattleStart` for the request and the
 * change of scene. The team index is kept in the game save, so the next opening shows the same
 * team.
 */
#include "dungeons/PrepareDailyDungeonDialog.h"

#include "battle/handoff/AdventureBattleInfos.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/app/GameInstance.h"
#include "core/assets/BundleNames.h"
#include "core/assets/StaticResourceManager.h"
#include "core/data/records/ItemProto.h"
#include "core/state/DailyDungeonData.h"
#include "core/state/DataManager.h"
#include "core/state/ItemRepresentationExtension.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "core/text/StringConstants.h"
#include "core/text/StringIdTables.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "net/NetworkError.h"
#include "net/NetworkManager.h"
#include "net/messages/BattleStartMessages.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/TeamSoulSlotList.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/format/NumberFormats.h"
#include "ui/images/ImageLoading.h"
#include "ui/overlays/ToastManager.h"
#include "ui/popups/PopupBase.h"
#include "ui/popups/PopupManager.h"
#include "ui/rules/PlayerChecks.h"
#include "ui/widgets/ItemSlot.h"

using Enumerations::CharacterType;
using Enumerations::DailyDungeonType;
using Enumerations::DayOfWeek;
using Enumerations::ElementalType;
using Enumerations::StageDifficulty;
using Enumerations::StageType;
using ProtoData::SystemItemProto;

REGISTER_COMPONENT(RewardListCellWithMinmax);
REGISTER_COMPONENT(RewardScrollViewWithMinmax);
REGISTER_COMPONENT(BasePrepareDailyDungeonDialog);

namespace
{
// The network error's code doubles as a text id, so the dialog can show the message before any
// request is sent.
constexpr int kTextDispatched = NetworkErrorExtension::Code(NetworkError::DuplicatedSoulWithDispatch);
constexpr int kTextPayToEnter = 700115;
constexpr int kNoEntryLeft = 3231;

UserData& User()
{
    return *DataManager::UserData();
}

std::shared_ptr<Sprite> SystemIcon(int itemId)
{
    const auto item = DataManager::Items().Find(itemId);
    // An id without an item record gives a null sprite, which the callers hand to the image as it
    // is.
    return item ? StaticResourceManager::Instance()->GetSystemIcon(item->sIconName) : nullptr;
}

int Gems()
{
    // Bonus and cash gems count as one balance, in the payment question as in the check after it:
    // 30 and 70 together pay a price of 100.
    return User().BonusGem + User().CashGem;
}
} // namespace

// ---- Drops

void RewardListCellWithMinmax::Describe(Members<RewardListCellWithMinmax>& m)
{
    m.Base<Recycling::RecyclingCell>().Field(NAMED(mRewardSlot)).Field(NAMED(mText_Minmax));
    m.Optional(NAMED(mSelectMark));
}

// The count stands under the slot, and only there: the slot's own count would say it twice, or say 1 for a range.
void RewardListCellWithMinmax::UpdateContent(const ItemRepresentationWithMinmax& item)
{
    // A drop of 3 to 3 reads "3", one of 1 to 3 reads "1~3".
    if (item.Min == item.Max)
    {
        mText_Minmax->SetText(InterfaceUtility::FormatCurrency(item.Min));
        mRewardSlot->Setup(item.Representation);
    }
    else
    {
        mText_Minmax->SetText(Format("{0}~{1}", item.Min, item.Max));
        // The representation arrives with the drop's maximum as its count. The slot gets a changed
        // copy, so the list's own entry keeps that count.
        ItemRepresentation one = item.Representation;
        one.Count = 1;
        mRewardSlot->Setup(one);
    }
    mRewardSlot->SetCountVisible(false);
}

void RewardListCellWithMinmax::OnSelectionUpdate(int selected)
{
    // The mark is optional, so a cell without one ignores the selection.
    if (mSelectMark)
        mSelectMark->SetActive(selected == 1);
}

// ---- The dialog

void BasePrepareDailyDungeonDialog::Describe(Members<BasePrepareDailyDungeonDialog>& m)
{
    // Members listed as optional are tested for null before each use below. Those listed with
    // `Field` are used without a test, so moving one to `Optional` means adding a test wherever it
    // is used.
    m.Field(NAMED(mImage_BG)).Field(NAMED(mImage_Title)).Field(NAMED(mImage_NeedIcon));
    m.Field(NAMED(mGoldTitleSprite)).Field(NAMED(mExpTitleSprite)).Field(NAMED(mRandomTitleSprite));
    m.Field(NAMED(mText_TitleName)).Field(NAMED(mText_LeaderSkillDescription)).Field(NAMED(mText_RecommendBattlePower));
    m.Field(NAMED(mText_Tip)).Field(NAMED(mText_NeedBattlePoint)).Optional(NAMED(mText_FreeCount));
    m.Optional(NAMED(mText_PayCount)).Field(NAMED(mScrollView)).Field(NAMED(mObj_Enter)).Field(NAMED(mObj_NotEnter));
    m.Optional(NAMED(mText_NotEnter));
    m.Field(NAMED(mTeamSoulSlots)).Field(NAMED(mLeaderSkillSlot)).Field(NAMED(mTabGroup)).Field(NAMED(mButton_Start));
    m.Optional(NAMED(mTeamTabs));
    m.Action(NAMED(Close)).Action(NAMED(RefreshTeamInfo)).Action(NAMED(OnValueChangedDifficulty));
    m.Action(NAMED(OnClickTab)).Action(NAMED(OnClickTeamSettingButton)).Action(NAMED(OnClickBattleStart));
}

// The entry counts are read from the user data here and nowhere else in the dialog. All later
// refreshes work with these copies, so a changed count shows only after the next `Open`.
void BasePrepareDailyDungeonDialog::Open(DailyDungeonType kind, DayOfWeek day, std::vector<TempleRow> rows,
                                         StageDifficulty)
{
    SetActiveCanvas(true);
    mCurrentDungeonType = kind;
    const DailyDungeonData& dungeon = User().DailyDungeon;
    mTotalCount = dungeon.GetTotalCount(kind);
    mFreeCount = dungeon.GetFreeCount(kind);
    mList_CurrentStage = std::move(rows);

    const int maxDifficulty = DataManager::GameSettings().DDungeonMaxDifficulty;
    // The setting caps what the player has reached, so that no difficulty above the maximum counts
    // as available.
    mAvailableDifficulty = static_cast<StageDifficulty>(
        std::min(static_cast<int>(dungeon.GetAvailableDifficulty(kind, day)), maxDifficulty));
    // The dialog starts one below the highest available difficulty, but never below 1: with 5
    // available it shows 4, and with 1 available it shows 1.
    const int chosen = std::max(1, static_cast<int>(mAvailableDifficulty) - 1);
    // The row is found by its difficulty, not by its place in the list. It stays null when no row
    // matches; the texts are then left as they were and the entry is closed.
    TempleRow shown;
    for (const TempleRow& row : mList_CurrentStage)
    {
        if (static_cast<int>(row->Difficulty) == chosen)
            shown = row;
    }
    // On a day other than the one in the dungeon data, the start goes through the payment question
    // even while free entries are left.
    mAnotherDay = day != dungeon.DayOfWeek;

    mTabGroup->InteractableTab(maxDifficulty);
    // Tabs count from 0 and difficulties from 1, so difficulty 4 is tab 3. The callback is left
    // out because the row is filled in directly below.
    mTabGroup->SelectTabWithoutCallback(chosen - 1);
    if (shown)
    {
        // `RefreshTabInfo` ends with a `ShowEntry` of its own that admits paid entries too. The
        // stricter call further down has to come after it, or the paid ones would be offered on
        // opening.
        SetTitleIcon(shown);
        RefreshTabInfo(shown);
    }
    mTeamSoulSlots->SetTeamSoulAction([this](int index) { RefreshTeamInfo(index); });
    // The saved index needs no check here, since `RefreshTeamInfo` clamps it.
    RefreshTeamInfo(GameInstance::GameSave().DailyDungeonTeamIndex);

    // On opening, only a free entry lets the player in; a tab change offers the paid ones.
    ShowEntry(shown && DailyDungeonFreeEntriesLeft(kind) > 0 && DifficultyAllows(*shown), shown.get());
    if (mText_FreeCount)
        mText_FreeCount->Owner().SetActive(false);
    if (mText_PayCount)
        mText_PayCount->Owner().SetActive(false);
}

// A difficulty must have been reached. Once the free entries are used up it must also lie above
// `DDungeonFreeDifficulty`: with that setting at 2 and no free entry left, difficulty 2 is refused
// and 3 is allowed if reached.
bool BasePrepareDailyDungeonDialog::DifficultyAllows(const ProtoData::TempleProto& row) const
{
    return row.Difficulty <= mAvailableDifficulty &&
           (mFreeCount != 0 || static_cast<int>(row.Difficulty) > DataManager::GameSettings().DDungeonFreeDifficulty);
}

// The button and the two objects switch together, so the start can be pressed only while the enter
// object is shown. The reason is written only for a refusal.
void BasePrepareDailyDungeonDialog::ShowEntry(bool allowed, const ProtoData::TempleProto* row)
{
    mButton_Start->Interactable = allowed;
    mObj_Enter->SetActive(allowed);
    mObj_NotEnter->SetActive(!allowed);
    if (!mText_NotEnter || allowed)
        return;
    // The locked difficulty is tested first, so it is the reason given even when the entries are
    // used up as well. A null row gets the text for no entry left.
    if (row && row->Difficulty > mAvailableDifficulty)
        mText_NotEnter->SetText(LockedDifficultyText(row->Difficulty));
    else
        mText_NotEnter->SetTextId(kNoEntryLeft);
}

std::string BasePrepareDailyDungeonDialog::LockedDifficultyText(StageDifficulty difficulty) const
{
    // The stages' text names a stage, which a temple has not: left empty, it would leave a gap in every language, and
    // a broken sentence in some.
    const auto below = static_cast<StageDifficulty>(static_cast<int>(difficulty) - 1);
    // The text names the difficulty below the given one, so for 4 it names 3. The given difficulty
    // therefore needs one below it in `STAGE_DIFFICULTIES`.
    return StringTable::GetFormatString(
        StringConstants::TOAST_TEMPLE_DIFFICULTY_CLOSE,
        {{"Difficulty", StringTable::GetString(StringConstants::STAGE_DIFFICULTIES.at(below))}});
}

void BasePrepareDailyDungeonDialog::Close()
{
    SetActiveCanvas(false);
}

void BasePrepareDailyDungeonDialog::SetTitleIcon(const TempleRow& row)
{
    const StaticResourceManager& art = *StaticResourceManager::Instance();
    const bool isAttribute = row->StageType == DailyDungeonType::Attribute;
    // Other kinds of temple leave the title image as it is.
    if (row->StageType != DailyDungeonType::Piece && row->StageType != DailyDungeonType::Class && !isAttribute)
        return;
    std::shared_ptr<Sprite> icon;
    // An attribute temple shows an element from Monday to Thursday and the gold or exp sprite on
    // Friday and Saturday. The other two kinds show a class on all six days, and Sunday has one
    // sprite for all three kinds.
    switch (row->DayOfWeek)
    {
    case DayOfWeek::Sunday: icon = mRandomTitleSprite; break;
    case DayOfWeek::Monday:
        icon = isAttribute ? art.AttributeSprites[ElementalType::Water] : art.ClassIcons[CharacterType::Knight];
        break;
    case DayOfWeek::Tuesday:
        icon = isAttribute ? art.AttributeSprites[ElementalType::Fire] : art.ClassIcons[CharacterType::Assassin];
        break;
    case DayOfWeek::Wednesday:
        icon = isAttribute ? art.AttributeSprites[ElementalType::Leaf] : art.ClassIcons[CharacterType::Archer];
        break;
    case DayOfWeek::Thursday:
        icon = isAttribute ? art.AttributeSprites[ElementalType::Earth] : art.ClassIcons[CharacterType::Wizard];
        break;
    case DayOfWeek::Friday: icon = isAttribute ? mGoldTitleSprite : art.ClassIcons[CharacterType::Shaman]; break;
    case DayOfWeek::Saturday: icon = isAttribute ? mExpTitleSprite : art.ClassIcons[CharacterType::Priest]; break;
    // A value that is no weekday returns before the image is touched, so it does not clear the
    // sprite.
    default: return;
    }
    mImage_Title->SetSprite(icon);
}

void BasePrepareDailyDungeonDialog::RefreshTabInfo(const TempleRow& row)
{
    // Without a stage record nothing changes: the texts and `mCurrentData` both stay with the
    // previous row, so what is shown and what would be started still agree.
    const auto stage = DataManager::Stages().Find(row->StageID);
    if (!stage)
        return;
    InterfaceExtensionMethods::LoadImageAsync(this, mImage_BG, BundleNames::Interface_BG, row->ResourcesName + "_s");
    mText_TitleName->SetText(StringTable::GetString(stage->Name));
    mText_Tip->SetTextId(row->Tip);
    mText_RecommendBattlePower->SetText(InterfaceUtility::FormatCurrency(row->AttackPower));
    // This row is the one a start uses. It is set for a locked difficulty too; there the
    // `ShowEntry` at the end disables the start button.
    mCurrentData = row;

    const auto& settings = DataManager::GameSettings();
    const int max = DailyDungeonEntriesPerDay(mCurrentDungeonType);
    if (mAnotherDay)
    {
        mImage_NeedIcon->SetSprite(SystemIcon(SystemItemProto::GEM));
        mText_NeedBattlePoint->SetText(InterfaceUtility::FormatCurrency(mDungeonCashCost));
    }
    else
    {
        const int free = settings.DDungeonFreeEnterCnt;
        // This is the place of the next paid entry in the price list. With 1 free entry, 5 a day
        // and 3 counted, it is 2, the third price; with none counted, -1 is raised to 0, and with
        // 5 counted, 4 is lowered to 3. The inner `max` keeps the upper bound from falling below
        // 0, which `std::clamp` does not permit.
        const int paid = std::clamp(mTotalCount - free, 0, std::max(0, max - free - 1));
        const std::vector<int>& prices = settings.DDungeonCashEnterCnt;
        mDungeonCashCost = static_cast<size_t>(paid) < prices.size() ? prices[paid] : 0;
        // A free entry still costs the stage's battle points; only when none is left are the icon
        // and the number those of gems.
        const bool isFree = mFreeCount != 0;
        mImage_NeedIcon->SetSprite(SystemIcon(isFree ? SystemItemProto::BATTLE_POINT : SystemItemProto::GEM));
        mText_NeedBattlePoint->SetText(
            InterfaceUtility::FormatCurrency(isFree ? stage->BattlePoint : mDungeonCashCost));
    }

    // The list is handed over even when the stage has no drop group, so that the drops of the
    // previous tab disappear.
    std::vector<ItemRepresentationWithMinmax> drops;
    const auto& table = DataManager::AdventureItemDrops();
    if (table.HasGroup(stage->DropGroupID))
    {
        for (const auto& drop : table.GetWithGroupID(stage->DropGroupID))
            drops.push_back(
                {.Representation = ItemRepresentationExtension::GetItemRepresentation(*drop, drop->DropNumMax),
                 .Min = drop->DropNumMin,
                 .Max = drop->DropNumMax});
    }
    mScrollView->SetCellData(std::move(drops));

    // Here paid entries count as well: with 5 a day, 4 counted entries still let the player in and
    // 5 do not.
    ShowEntry(mTotalCount < max && DifficultyAllows(*row), row.get());
}

// Opening, a change in the slot list and the team window all come through here, which keeps the
// slots, leader skill, tab and saved index in step.
void BasePrepareDailyDungeonDialog::RefreshTeamInfo(int teamIndex)
{
    teamIndex = std::clamp(teamIndex, 0, PartyData::kSlotCount - 1);
    // The slot list takes the team's number as text counted from 1, so index 0 becomes "1".
    mTeamSoulSlots->RefreshMyTeamInfo(ToText(teamIndex + 1), StageType::DAILY);
    // The first slot holds the leader. When it is empty the skill is null, and the description is
    // set to an empty text so that the previous leader's does not remain.
    const Shared<BaseSoulData> leader = mTeamSoulSlots->SoulAt(0);
    const auto skill = leader ? leader->LeaderSkill() : nullptr;
    mLeaderSkillSlot->ShowIfAny(skill);
    mText_LeaderSkillDescription->SetText(skill ? DescriptionStringHelper::GetDescription(*skill) : std::string());
    // The callback is left out so that moving the tab cannot start another refresh.
    if (mTeamTabs)
        mTeamTabs->SelectTabWithoutCallback(teamIndex);
    mCurrentTeamIndex = teamIndex;
    GameInstance::GameSave().DailyDungeonTeamIndex = teamIndex;
}

// Rows are taken by position here, so the caller has to pass them in order of difficulty, starting
// at 1: tab 2 shows the row of difficulty 3. A tab without a row leaves the content alone but can
// still bring up a message.
void BasePrepareDailyDungeonDialog::OnValueChangedDifficulty(int tabIndex)
{
    if (tabIndex >= 0 && static_cast<size_t>(tabIndex) < mList_CurrentStage.size())
        RefreshTabInfo(mList_CurrentStage[tabIndex]);
    // The tab's own touch: a difficulty not yet reached says why it cannot be entered.
    OnClickTab(tabIndex + 1);
}

// The number counts from 1. With 3 available and a maximum of 5, a tap on 3 says nothing, 4 brings
// the toast and 6 the notice popup.
void BasePrepareDailyDungeonDialog::OnClickTab(int difficulty)
{
    if (difficulty <= static_cast<int>(mAvailableDifficulty))
        return;
    if (difficulty > DataManager::GameSettings().DDungeonMaxDifficulty)
    {
        PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                                   StringConstants::POPUP_CONTENTS_DEVELOPE);
        return;
    }
    ToastManager::Show(LockedDifficultyText(static_cast<StageDifficulty>(difficulty)));
}

void BasePrepareDailyDungeonDialog::OnClickTeamSettingButton()
{
    Start(CoWaitForTeamSetting());
}

Routine BasePrepareDailyDungeonDialog::CoWaitForTeamSetting()
{
    const WindowResult<int> chosen = SoulOpeners::OpenTeamSetting(mCurrentTeamIndex, StageType::DAILY);
    co_await chosen;
    // The refresh is needed even when the same index comes back, since the team's souls may have
    // changed in the window.
    RefreshTeamInfo(chosen.Value());
}

void BasePrepareDailyDungeonDialog::OnClickBattleStart()
{
    // The row is null when `Open` found none to show; that case shares the message of the empty
    // team.
    if (!mCurrentData || mTeamSoulSlots->SoulSlotCount() == 0)
        return ToastManager::Show(StringConstants::TOAST_TEAM_EMPTY);
    if (mTeamSoulSlots->HasDispathedSoul())
        return ToastManager::Show(kTextDispatched);
    const auto stage = DataManager::Stages().Find(mCurrentData->StageID);
    if (!stage)
        return;
    // With no free entry left the price is in gems, so battle points are not asked for.
    if (mFreeCount != 0 && InterfaceUtility::IsNotEnoughPoint(SystemItemProto::BATTLE_POINT, stage->BattlePoint,
                                                              User().BattlePoint.Current, false))
        return;
    Start(CoWaitForBattleStart());
}

Routine BasePrepareDailyDungeonDialog::CoWaitForBattleStart()
{
    // Only a free entry on the current day skips the question.
    if (mFreeCount != 0 && !mAnotherDay)
    {
        co_await CoBattleStart(false);
        co_return;
    }
    const auto stage = DataManager::Stages().Find(mCurrentData->StageID);
    const auto answer = PopupManager::Instance()
                            ->Open()
                            .SetSampleYesNo(StringTable::GetString(stage->Name),
                                            StringTable::GetFormatString(
                                                kTextPayToEnter, {{"Gem", InterfaceUtility::FormatCurrency(Gems())}}))
                            .SetPrice(Enumerations::StorePaymentType::Gem, ToText(mDungeonCashCost))
                            .AsyncResult();
    co_await answer;
    if (!answer.Value())
        co_return;
    // The balance is compared after the player's yes, so the price is seen even by someone who
    // cannot pay it. In that case no request is sent.
    if (Gems() < mDungeonCashCost)
    {
        PopupManager::Instance()->OpenLackGem();
        co_return;
    }
    co_await CoBattleStart(true);
}

// `paid` reaches only the analytics; the request does not carry it.
Routine BasePrepareDailyDungeonDialog::CoBattleStart(bool paid)
{
    // The row is held in a local because `mCurrentData` may move to another tab while the routine
    // waits.
    const TempleRow row = mCurrentData;
    const auto stage = DataManager::Stages().Find(row->StageID);
    if (!co_await InterfaceUtility::CoConfirmTeamPower(StatusHelper::GetBattlePower(*stage),
                                                       mTeamSoulSlots->GetTeamBattlePower()))
        co_return;
    // The index stays counted from 0 for the battle info, while the request counts from 1: team 0
    // is sent as 1.
    const int teamIndex = mCurrentTeamIndex;
    const DailyDungeonType kind = mCurrentDungeonType;
    auto request = NetworkManager::Instance().SendRequest(
        NetworkMessages::DailyDungeonStartRequest{.TeamIndex = teamIndex + 1,
                                                  .DayOfWeek = static_cast<int>(row->DayOfWeek),
                                                  .DifficultyType = static_cast<int>(row->Difficulty),
                                                  .Kind = static_cast<int>(kind)});
    co_await request;
    if (!request.IsSucceeded())
        co_return;
    // The reply is applied only after a success; a failed request ends above without a log entry
    // or a battle.
    request.Result().Apply();
    AnalyticsHelper::LogTempleStart(kind, row->Difficulty, row->DayOfWeek, paid);
    if (kind == DailyDungeonType::None)
        co_return;
    // The battle info is set before the scene change, so that it is in place when the new scene
    // starts.
    GameInstance::SetBattleInfo(
        request.Result().ToDailyInfo(teamIndex, row->StageID, kind, row->DayOfWeek, row->Difficulty));
    GameInstance::Get()->ChangeSceneAsync("BattleScene");
}
