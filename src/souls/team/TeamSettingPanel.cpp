/*
 * Edits the teams of one game mode in a window that shows a list of souls beside the slots of one
 * team. Open copies the player's stored teams into teamSettingBuffer; edits change the slots and
 * mTeamSoulHash, are copied back into the buffer under the shown team's key, and set mIsModified.
 * The stored teams stay as they are until a save succeeds. Closing goes through
 * CoApplyPartyAndClose, which saves with the mode's own SaveTeams or with SavePartyToServer, and
 * CleanUp then answers the shown team's index to whoever awaits Open. A new way to edit must keep
 * the slots, the hash, the buffer and the flag in step.
 */
#include "souls/team/TeamSettingPanel.h"
#include "net/NetworkError.h"

#include "clans/ClanOpeners.h"
#include "core/assets/BundleNames.h"
#include "core/state/DataManager.h"
#include "core/state/GameModes.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "core/storage/StoredRecords.h"
#include "core/text/StringConstants.h"
#include "core/text/StringTable.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Time.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "net/NetworkManager.h"
#include "net/messages/ClanWarMessages.h"
#include "net/messages/ColosseumMessages.h"
#include "net/messages/SoulMessages.h"
#include "shell/ShellOpeners.h"
#include "shell/lobby/LobbyOpeners.h"
#include "souls/SoulOpeners.h"
#include "souls/panel/MainSoulPanel.h"
#include "souls/team/SoulSynergyInfo.h"
#include "souls/team/TeamSoulSlot.h"
#include "souls/widgets/SkillSlot.h"
#include "souls/widgets/SoulScrollView.h"
#include "souls/widgets/SoulTooltip.h"
#include "ui/controls/TabGroup.h"
#include "ui/format/DescriptionStringHelper.h"
#include "ui/overlays/ToastManager.h"
#include "ui/parts/OptionalParts.h"
#include "ui/popups/PopupManager.h"
#include "ui/window/WindowManager.h"

REGISTER_COMPONENT(TeamSettingPanel);

using Enumerations::StageType;

namespace
{
constexpr int kTextSameSoul = 650051;
constexpr int kTextAutoFill = 3260;
constexpr int kTextTeamTitle = 700008;
constexpr int kArrowDown = 0;
constexpr int kArrowUp = 1;
constexpr float kCountSeconds = 0.8f;
constexpr float kArrowSeconds = 0.5f;
constexpr float kToastSeconds = 1.0f;

// An id of 0 marks a slot without a soul, so a team of zeros is empty. A team without entries
// counts as empty too, because all_of holds for an empty range.
bool IsEmpty(const TeamSettingPanel::Team& team)
{
    return std::ranges::all_of(team, [](int id) { return id == 0; });
}

// Id 0, an empty slot, gives null without a lookup, so callers test the result before they use it.
Shared<BaseSoulData> SoulOf(int protoId)
{
    return protoId == 0 ? nullptr : ValueOr(DataManager::UserData()->AvailableSouls, protoId);
}

GameSaveData& Save()
{
    return StoredRecords::Instance().GameSave;
}
} // namespace

// The two Optional parts may be absent, which is why ShowBattlePowerText and ShowDim test them
// before use.
void TeamSettingPanel::Describe(Members<TeamSettingPanel>& m)
{
    m.Base<WindowBase>().Field(NAMED(mScrollView)).Field(NAMED(mOwnedSoulCountText)).Field(NAMED(mSortOrderToggle));
    m.Field(NAMED(mSubSortDropDown)).Field(NAMED(mTeamSoulSlots)).Field(NAMED(mLeaderSkillSlot));
    m.Field(NAMED(mLeaderSkillDescription)).Field(NAMED(mTeamIndexTabGroup)).Field(NAMED(mSoulTypeTabGroup));
    m.Field(NAMED(mSynergyInfo)).Field(NAMED(mToggleLeaderChange)).Field(NAMED(txtCompose));
    m.Field(NAMED(selectedSlotsParent)).Field(NAMED(slotsForSelected)).Field(NAMED(dimForSelected));
    m.Field(NAMED(soulToolTip)).Field(NAMED(battlePowersText)).Field(NAMED(battlePowerArrow));
    m.Field(NAMED(slotForDrag)).Optional(NAMED(battlePowerCaption)).Optional(NAMED(mSoulListArea));
    m.Action(NAMED(OnTeamIndexChange)).Action(NAMED(OnCharacterTypeChange)).Action(NAMED(OnOrderChange));
    m.Action(NAMED(OnSubOrderChange)).Action(NAMED(OnCellClicked)).Action(NAMED(OnPartyCellClicked));
    m.Action(NAMED(OnClickSelectedSlot)).Action(NAMED(OnClickRemovePartyMember)).Action(NAMED(OnClickDim));
    m.Action(NAMED(OnClickAssignToTeam)).Action(NAMED(OnCloseSoulToolTipInfo)).Action(NAMED(OnClickSelectedSoulInfo));
    m.Action(NAMED(OnClickTeamSoulInfo)).Action(NAMED(OnClickSynergy)).Action(NAMED(OnClickLeaderChange));
    m.Action(NAMED(OnClickAutoInsert)).Action(NAMED(OnclickedSoulPieceUpgrade)).Action(NAMED(OnBackButton));
    m.Action(NAMED(OnTutorialBackBtn));
}

void TeamSettingPanel::OnCreate()
{
    PanelWindow<int>::OnCreate();
    // The answer tells whether the window let itself be closed: false keeps it open for an empty
    // arena team.
    OnToRoot = [this] {
        if (KeepsEmptyArenaTeam())
            return false;
        Close();
        return true;
    };
    // The list asks this function which rows to mark, and it answers from mTeamSoulHash. A change
    // to the hash therefore shows only after UpdateSelection, which RefreshAll calls.
    mScrollView->IsSelectedFunc = [this](const Shared<BaseSoulData>& soul) {
        return std::ranges::count(mTeamSoulHash, soul) > 0 ? SoulListCell::Select | SoulListCell::Team
                                                           : SoulListCell::None;
    };
    mScrollView->CellClicked.Subscribe(this, [this](int index) { OnCellClicked(index); });
    soulToolTip->showDetailInfo.Subscribe(this, [this](Shared<BaseSoulData> soul) { OnClickSoulDetailInfo(soul); });
    soulToolTip->onClose.Subscribe(this, [this] { OnCloseSoulToolTipInfo(); });
    slotForDrag->Owner().SetActive(false);
    std::vector<std::string> sortKeys;
    for (const int text : SoulScrollView::kSortKeyTexts)
        sortKeys.push_back(StringTable::GetString(text));
    mSubSortDropDown->SetOptions(std::move(sortKeys));
}

WindowResult<int> TeamSettingPanel::Open(int startTeamIndex, StageType stageType)
{
    const GameMode& mode = GameModes::Of(stageType);
    mIsModified = false;
    // An index outside the mode's teams is pulled to the nearest one: with three teams, 5 becomes
    // 2 and -1 becomes 0.
    mCurrentTeamIndex = std::clamp(startTeamIndex, 0, mode.TeamCount - 1);
    mStageType = stageType;
    mToggleLeaderChange->SetOnSilently(false);
    DeselectTeamSlot();
    CloseToolTip();

    mTeamIndexTabGroup->SetMaxTabCount(mode.TeamCount);
    teamSettingBuffer.clear();
    for (const auto& [key, party] : mode.TeamsOf(*DataManager::UserData()))
    {
        // The team starts with kSlotCount zeros. A shorter stored party leaves the remaining slots
        // at 0, and a longer one is cut off instead of writing past the end.
        Team& team = teamSettingBuffer[key] = Team(PartyData::kSlotCount);
        if (party)
            std::copy_n(party->SoulIDs.begin(), std::min<size_t>(party->SoulIDs.size(), team.size()), team.begin());
    }

    const auto& souls = DataManager::UserData()->AvailableSouls;
    // AvailableSouls also holds souls that the player does not own, so HasSoul decides the first
    // number: 12 owned of 40 reads "12/40".
    const auto owned = std::ranges::count_if(souls, [](const auto& entry) { return entry.second->HasSoul(); });
    mOwnedSoulCountText->SetText(ToText(owned) + "/" + ToText(std::ssize(souls)));

    mSoulTypeTabGroup->SelectTabWithoutCallback(static_cast<int>(Save().SoulCharacterTypeOrder));
    // Setting these two controls can run their change handlers, which would write the setting back
    // and sort the list before the team is in place. The flag makes both handlers return at once.
    mIgnoreSortingButtons = true;
    mSortOrderToggle->SetOn(Save().SoulSortOrder == Enumerations::SortOrder::Descending);
    mSubSortDropDown->SetValue(static_cast<int>(Save().SoulSortSubOrder));
    mIgnoreSortingButtons = false;

    // The slots may still show the team of the last visit. Passing true keeps them from being
    // copied over the buffer that was just filled.
    TeamIndexChange(mCurrentTeamIndex, true);
    mTeamIndexTabGroup->SelectTabWithoutCallback(mCurrentTeamIndex);
    RefreshSoulSorting();

    OpenWindow();
    // With -1 as the former value, the power is written at once instead of counting up while the
    // window opens.
    battlePower = -1;
    InitTeamBattlePower();
    RefreshButtons();
    mResultIndex = WindowResult<int>::Create();
    return mResultIndex;
}

bool TeamSettingPanel::IsFullTeam() const
{
    return std::ranges::all_of(mTeamSoulSlots, [](const auto& slot) { return slot->SoulData != nullptr; });
}

void TeamSettingPanel::TeamIndexChange(int newIndex, bool initial)
{
    // The slots still belong to the team at mCurrentTeamIndex, so they are stored before that
    // index moves on. An initial call skips this and takes the buffer as it stands.
    if (!initial)
        CopySlotDataToTempTeamArray();
    // The lookup adds a team that the player has never stored, and resize fills it with zeros, so
    // the loop below can read each slot.
    Team& team = teamSettingBuffer[KeyOf(newIndex)];
    team.resize(PartyData::kSlotCount);

    mTeamSoulHash.clear();
    for (int slot = 0; slot < PartyData::kSlotCount; ++slot)
    {
        const auto soul = SoulOf(team[slot]);
        SetupSlot(slot, soul);
        if (soul)
            mTeamSoulHash.push_back(soul);
    }
    mCurrentTeamIndex = newIndex;
    // The new team's power has nothing to do with the former team's, so it appears at once without
    // a count or an arrow.
    battlePower = -1;
    RefreshAll();
}

// Writes the shown slots into the buffer, with 0 for an empty slot. It relies on the slots and
// mCurrentTeamIndex meaning the same team; called between a change of one and the other, it would
// overwrite the wrong team.
void TeamSettingPanel::CopySlotDataToTempTeamArray()
{
    Team& team = teamSettingBuffer[KeyOf(mCurrentTeamIndex)];
    team.resize(PartyData::kSlotCount);
    for (int slot = 0; slot < PartyData::kSlotCount; ++slot)
        team[slot] = mTeamSoulSlots[slot]->SoulData ? mTeamSoulSlots[slot]->SoulData->ProtoID : 0;
}

void TeamSettingPanel::SetupSlot(int slot, Shared<BaseSoulData> soul)
{
    mTeamSoulSlots[slot]->Setup(std::move(soul), mStageType);
}

void TeamSettingPanel::OnTeamIndexChange(int index)
{
    if (mIgnoreSortingButtons || index == mCurrentTeamIndex)
        return;
    DeselectTeamSlot();
    CloseToolTip();
    TeamIndexChange(index, false);
    // This follows TeamIndexChange because both the exclusions and the team handed to Sort are
    // looked up with the new mCurrentTeamIndex.
    RefreshSoulSorting();
}

void TeamSettingPanel::OnCharacterTypeChange(int index)
{
    Save().SoulCharacterTypeOrder = static_cast<Enumerations::CharacterType>(index);
    RefreshSoulSorting();
}

void TeamSettingPanel::OnOrderChange(bool descending)
{
    if (mIgnoreSortingButtons)
        return;
    Save().SoulSortOrder = descending ? Enumerations::SortOrder::Descending : Enumerations::SortOrder::Ascending;
    RefreshSoulSorting();
}

void TeamSettingPanel::OnSubOrderChange(int subOrder)
{
    if (mIgnoreSortingButtons)
        return;
    Save().SoulSortSubOrder = static_cast<SoulSortSubOrder>(subOrder);
    RefreshSoulSorting();
}

// Lists the souls that the other teams hold, in a mode where a soul may stand in one team only. If
// the one other team holds 11, 0 and 14, the result is 11 and 14. It reads the buffer, so edits
// that are not saved yet count as well.
std::vector<int> TeamSettingPanel::ExcludedSoulIds() const
{
    std::vector<int> ids;
    if (!GameModes::Of(mStageType).SoulInOneTeamOnly)
        return ids;
    for (const auto& [key, team] : teamSettingBuffer)
        if (key != KeyOf(mCurrentTeamIndex))
            std::ranges::copy_if(team, std::back_inserter(ids), [](int id) { return id != 0; });
    return ids;
}

void TeamSettingPanel::RefreshSoulSorting()
{
    mScrollView->InitExcludeSoulIds();
    mScrollView->SetExcludeSoulIds(ExcludedSoulIds());
    // The tab group still holds the previous tab while its handler runs; the stored filter is already the new one.
    const Enumerations::CharacterType type = Save().SoulCharacterTypeOrder;
    const bool descending = mSortOrderToggle->IsOn();
    const auto subOrder = static_cast<SoulSortSubOrder>(mSubSortDropDown->Value());
    // find does not add an entry for a missing key. An entry added here would travel with the
    // buffer into the next save.
    const auto shown = teamSettingBuffer.find(KeyOf(mCurrentTeamIndex));
    if (shown != teamSettingBuffer.end())
        mScrollView->Sort(type, subOrder, descending, mStageType, shown->second);
    else
        mScrollView->Sort(type, subOrder, descending, mStageType);
}

// Redraws what follows from the slots and mTeamSoulHash, so callers update both first. The list is
// not sorted again here; a handler that changes which souls may be listed also calls
// RefreshSoulSorting.
void TeamSettingPanel::RefreshAll()
{
    RefreshLeaderSkill();
    RefreshSynergyAndBattlePower();
    RefreshButtons();
    mScrollView->UpdateSelection();
}

void TeamSettingPanel::RefreshLeaderSkill()
{
    // The soul in slot 0 is the leader. Without a soul there, or without a leader skill, the
    // description is emptied.
    const auto& leader = mTeamSoulSlots[0]->SoulData;
    const auto skill = leader ? leader->LeaderSkill() : nullptr;
    mLeaderSkillSlot->ShowIfAny(skill);
    mLeaderSkillDescription->SetText(skill ? DescriptionStringHelper::GetDescription(*skill) : std::string());
}

std::vector<Shared<BaseSoulData>> TeamSettingPanel::TeamSouls() const
{
    std::vector<Shared<BaseSoulData>> souls;
    for (const auto& slot : mTeamSoulSlots)
        if (slot->SoulData)
            souls.push_back(slot->SoulData);
    return souls;
}

void TeamSettingPanel::RefreshSynergyAndBattlePower()
{
    const auto team = TeamSouls();
    const SynergyMap synergies = StatusHelper::GetAvailableSynergies(team);
    // An empty team is passed on as -1, which ShowBattlePower takes as no value.
    ShowBattlePower(team.empty() ? -1 : StatusHelper::GetTeamBattlePower(team, &synergies));
    for (const auto& slot : mTeamSoulSlots)
        slot->SetupSynergyInfo(&synergies);
}

// Works like RefreshSynergyAndBattlePower but takes the team from the buffer instead of the slots,
// and leaves the slots' synergy badges alone.
void TeamSettingPanel::InitTeamBattlePower()
{
    const auto shown = teamSettingBuffer.find(KeyOf(mCurrentTeamIndex));
    if (shown == teamSettingBuffer.end())
    {
        ShowBattlePower(-1);
        return;
    }
    std::vector<Shared<BaseSoulData>> team;
    for (const int id : shown->second)
        if (const auto soul = SoulOf(id))
            team.push_back(soul);
    const SynergyMap synergies = StatusHelper::GetAvailableSynergies(team);
    ShowBattlePower(team.empty() ? -1 : StatusHelper::GetTeamBattlePower(team, &synergies));
}

// Shows a team's power, with -1 for none. A step between two real values counts with an arrow,
// such as 1200 to 1500 with the upward one; a step from or to -1 writes the number at once. The
// text is hidden for values of 0 and below.
void TeamSettingPanel::ShowBattlePower(int value)
{
    // battlePower takes the new target at once, not when the count ends. A change that comes
    // during a count therefore starts from the former target, not from the number on screen.
    const int previous = std::exchange(battlePower, value);
    if (previous == value && changingValueSeq.IsDone())
    {
        ShowBattlePowerText(value > 0);
        return;
    }
    changingValueSeq.Stop();
    // A count turns its arrow off in its own last step, which a stopped one never reaches, so the
    // arrows are cleared here.
    for (const auto& arrow : battlePowerArrow)
        arrow->SetActive(false);
    ShowBattlePowerText(value > 0);
    if (previous == -1 || value == -1)
    {
        battlePowersText->SetText(Format("{0:#,##0}", std::max(value, 0)));
        return;
    }
    changingValueSeq = Start(CoCountBattlePower(previous, value, value >= previous ? kArrowUp : kArrowDown));
}

void TeamSettingPanel::ShowBattlePowerText(bool visible)
{
    battlePowersText->Owner().SetActive(visible);
    if (battlePowerCaption)
        battlePowerCaption->SetActive(visible);
}

Routine TeamSettingPanel::CoCountBattlePower(int from, int to, int arrow)
{
    battlePowerArrow.at(arrow)->SetActive(true);
    for (float elapsed = 0; elapsed < kCountSeconds; elapsed += Time::Delta())
    {
        // The text follows the share of time that has passed: from 1000 to 1600, after 0.4 of 0.8
        // seconds, the share is 0.5 and the text reads 1,300. The sum is done in double because a
        // float cannot hold each whole number above 16,777,216.
        const float share = elapsed / kCountSeconds;
        battlePowersText->SetText(
            Format("{0:#,##0}", static_cast<int>(std::lround(from + (to - from) * static_cast<double>(share)))));
        co_await NextFrame();
    }
    // The loop ends on the first frame past the time, so the last number it wrote can fall short
    // of the target. This line puts the exact value there.
    battlePowersText->SetText(Format("{0:#,##0}", to));
    co_await Seconds(kArrowSeconds);
    battlePowerArrow.at(arrow)->SetActive(false);
}

void TeamSettingPanel::RefreshButtons()
{
    // The label must match what OnClickAutoInsert does: it empties a full team and fills one that
    // has room.
    txtCompose->SetTextId(IsFullTeam() ? StringConstants::INVENTORY_ALL_DESELECT : kTextAutoFill);
}

bool TeamSettingPanel::RefusesDispatched() const
{
    return !GameModes::Of(mStageType).TakesDispatchedSouls;
}

// A tap on a row has two meanings. With no team slot selected it opens the tooltip for that soul;
// with one selected it puts the soul into that slot.
void TeamSettingPanel::OnCellClicked(int listIndex)
{
    const auto& souls = mScrollView->CellData();
    if (listIndex < 0 || listIndex >= std::ssize(souls))
        return;
    const Shared<BaseSoulData> soul = souls[listIndex];

    if (!IsTeamSlotSelected())
    {
        if (listIndex == selectedSoulIndex)
            return;
        selectedSoulIndex = listIndex;
        soulToolTip->Owner().SetActive(true);
        soulToolTip->Setup(soul, mStageType, std::ranges::count(mTeamSoulHash, soul) > 0);
        ShowDim();
        return;
    }

    const Ref<TeamSoulSlot> selected = mTeamSoulSlots[selectedTeamSlotIndex];
    // Souls are compared by ProtoID here, so a tap on the soul that already fills the slot only
    // shows a message.
    if (selected->SoulData && selected->SoulData->ProtoID == soul->ProtoID)
        return ToastManager::Show(kTextSameSoul, kToastSeconds);
    if (RefusesDispatched() && soul->IsDispatched())
        return ToastManager::Show(NetworkErrorExtension::Code(NetworkError::DuplicatedSoulWithDispatch), kToastSeconds);

    // A soul already in the team trades places with the selected slot, so it cannot stand there
    // twice: with A, B, C, slot 0 selected and C tapped, the team becomes C, B, A. The members
    // stay the same then, so mTeamSoulHash changes only in the other branch. If the selected slot
    // is empty, the erase finds nothing, since the hash holds no null.
    if (const auto holder = std::ranges::find(mTeamSoulSlots, soul, &TeamSoulSlot::SoulData);
        holder != mTeamSoulSlots.end())
        SetupSlot(static_cast<int>(holder - mTeamSoulSlots.begin()), selected->SoulData);
    else
    {
        std::erase(mTeamSoulHash, selected->SoulData);
        mTeamSoulHash.push_back(soul);
    }
    // The selected slot is overwritten last, because both branches above still read its former
    // soul.
    SetupSlot(selectedTeamSlotIndex, soul);
    CopySlotDataToTempTeamArray();
    DeselectTeamSlot();
    RefreshAll();
    mIsModified = true;
}

void TeamSettingPanel::OnPartyCellClicked(int slot)
{
    if (IsTeamSlotSelected() || slot < 0 || slot >= std::ssize(mTeamSoulSlots))
        return;
    // CloseToolTip hides the dim while no slot is selected, so it has to run before ShowDim below.
    CloseToolTip();
    selectedSlotsParent->SetActive(true);
    // Card i of the overlay copies slot i of the team, so the overlay may not have more cards than
    // the team row has slots.
    for (int i = 0; i < std::ssize(slotsForSelected); ++i)
    {
        // The overlay covers the team row card for card.
        mTeamSoulSlots[i]->GetRect().RebuildLayout();
        slotsForSelected[i]->Owner().SetPosition(mTeamSoulSlots[i]->Owner().Position());
        slotsForSelected[i]->Setup(mTeamSoulSlots[i]->SoulData, mStageType);
        slotsForSelected[i]->SetSelected(i == slot);
        slotsForSelected[i]->Glow(i == slot);
    }
    ShowDim();
    selectedTeamSlotIndex = slot;
}

void TeamSettingPanel::ShowDim()
{
    // The dim ends where the list begins, as wide as the screen's shape has made the list.
    UiRect& dim = *dimForSelected->Get<UiRect>();
    UiRect* holder = dim.ParentRect();
    if (mSoulListArea && holder)
    {
        const Rect room = holder->ScreenRect();
        const Rect list = mSoulListArea->Get<UiRect>()->ScreenRect();
        if (room.Size().x > 0)
        {
            Insets margin = dim.Margin();
            // The distance from the list's left edge to the holder's right edge is measured on
            // screen and turned into the holder's own units. If the holder spans 0 to 2000 on
            // screen, is 1000 units wide and the list begins at 1400, the margin is 600 * 1000 /
            // 2000 = 300. A list that begins beyond the holder gives 0, not a negative margin.
            margin.Right = std::max(room.Max.x - list.Min.x, 0.f) * holder->LocalRect().Size().x / room.Size().x;
            dim.SetMargin(margin);
        }
    }
    dimForSelected->SetActive(true);
}

// Ends the slot selection and also turns the leader toggle off, without running
// OnClickLeaderChange. The dim goes in any case, so callers that want the tooltip gone as well
// call CloseToolTip too.
void TeamSettingPanel::DeselectTeamSlot()
{
    dimForSelected->SetActive(false);
    selectedSlotsParent->SetActive(false);
    selectedTeamSlotIndex = -1;
    mToggleLeaderChange->SetOnSilently(false);
}

void TeamSettingPanel::CloseToolTip()
{
    selectedSoulIndex = -1;
    soulToolTip->Owner().SetActive(false);
    // The tooltip and the slot selection share one dim, which stays as long as a slot is selected.
    if (!IsTeamSlotSelected())
        dimForSelected->SetActive(false);
}

void TeamSettingPanel::OnClickSelectedSlot(int slot)
{
    // A second slot trades souls with the selected one. A tap on the selected slot itself only
    // ends the selection.
    if (IsTeamSlotSelected() && slot != selectedTeamSlotIndex)
    {
        SwapTeamSlots(selectedTeamSlotIndex, slot);
        selectedSlotsParent->SetActive(false);
        mIsModified = true;
        RefreshAll();
    }
    DeselectTeamSlot();
}

void TeamSettingPanel::SwapTeamSlots(int first, int second)
{
    // The first soul is kept in its own variable, since the next line replaces it in its slot.
    // Either slot may be empty, in which case the soul simply moves. The members do not change, so
    // mTeamSoulHash needs no update.
    const auto firstSoul = mTeamSoulSlots[first]->SoulData;
    SetupSlot(first, mTeamSoulSlots[second]->SoulData);
    SetupSlot(second, firstSoul);
    CopySlotDataToTempTeamArray();
    RefreshLeaderSkill();
}

void TeamSettingPanel::OnClickLeaderChange(bool on)
{
    if (!on)
        return;
    // OnPartyCellClicked does nothing while a slot is selected, so the old selection goes first.
    // That also turns the toggle off, which is why it is set on again at the end.
    DeselectTeamSlot();
    OnPartyCellClicked(0);
    mToggleLeaderChange->SetOnSilently(true);
}

void TeamSettingPanel::OnClickRemovePartyMember()
{
    if (!IsTeamSlotSelected())
        return;
    // The soul is held here because clearing its slot drops the slot's reference, and the erase
    // from mTeamSoulHash still needs it.
    const auto removed = mTeamSoulSlots[selectedTeamSlotIndex]->SoulData;
    if (removed)
    {
        for (int slot = 0; slot < std::ssize(mTeamSoulSlots); ++slot)
            if (mTeamSoulSlots[slot]->SoulData && mTeamSoulSlots[slot]->SoulData->ProtoID == removed->ProtoID)
                SetupSlot(slot, nullptr);
        std::erase(mTeamSoulHash, removed);
        CopySlotDataToTempTeamArray();
        RefreshAll();
        mIsModified = true;
    }
    DeselectTeamSlot();
}

void TeamSettingPanel::OnClickDim()
{
    DeselectTeamSlot();
    CloseToolTip();
}

void TeamSettingPanel::OnClickAssignToTeam()
{
    if (selectedSoulIndex < 0 || selectedSoulIndex >= std::ssize(mScrollView->CellData()))
        return;
    const auto empty = std::ranges::find(mTeamSoulSlots, nullptr, &TeamSoulSlot::SoulData);
    if (empty == mTeamSoulSlots.end())
        return ToastManager::Show(StringConstants::TOAST_TEAM_FULL, kToastSeconds);
    // The soul is taken from the list before CloseToolTip, which sets selectedSoulIndex back to
    // -1.
    const auto soul = mScrollView->CellData()[selectedSoulIndex];
    SetupSlot(static_cast<int>(empty - mTeamSoulSlots.begin()), soul);
    mTeamSoulHash.push_back(soul);
    CopySlotDataToTempTeamArray();
    CloseToolTip();
    RefreshAll();
    mIsModified = true;
}

void TeamSettingPanel::OnCloseSoulToolTipInfo()
{
    CloseToolTip();
}

void TeamSettingPanel::OnClickSoulDetailInfo(Shared<BaseSoulData> soul)
{
    Start(CoWaitShowSoulDetailWindow(std::move(soul)));
}

void TeamSettingPanel::OnClickSelectedSoulInfo()
{
    if (IsTeamSlotSelected())
        OnClickSoulDetailInfo(mTeamSoulSlots[selectedTeamSlotIndex]->SoulData);
}

void TeamSettingPanel::OnClickTeamSoulInfo()
{
    // Null opens the detail window for the whole team in slot order, with no soul put first.
    OnClickSoulDetailInfo(nullptr);
}

Routine TeamSettingPanel::CoWaitShowSoulDetailWindow(Shared<BaseSoulData> soul)
{
    // The buffer is brought up to date because TeamIndexChange rebuilds the slots from it once the
    // detail window has closed.
    CopySlotDataToTempTeamArray();
    std::vector<Shared<BaseSoulData>> team;
    // The chosen soul leads and the others follow in slot order: with A, B, C in the slots and C
    // chosen, the window gets C, A, B. A chosen soul from outside the team is shown in front of
    // the team.
    if (soul)
        team.push_back(soul);
    for (const Ref<TeamSoulSlot>& slot : mTeamSoulSlots)
        if (slot->SoulData && slot->SoulData != soul)
            team.push_back(slot->SoulData);
    const std::string title =
        StringTable::GetFormatString(kTextTeamTitle, {{"PARTYINDEX", std::to_string(mCurrentTeamIndex + 1)}});
    // The window is awaited, and the slots and the list are then set up again, so that they show
    // the souls as that window left them.
    co_await SoulOpeners::SoulPanel()->Open(std::move(team), title, soul);
    TeamIndexChange(mCurrentTeamIndex, true);
    RefreshSoulSorting();
    co_return;
}

void TeamSettingPanel::OnClickSynergy()
{
    Start(CoWaitForSynergy());
}

Routine TeamSettingPanel::CoWaitForSynergy()
{
    CloseToolTip();
    DeselectTeamSlot();
    const auto choice = mSynergyInfo->Open();
    co_await choice;
    const std::optional<SynergyChoice> picked = choice.Value();
    if (!picked)
        co_return;

    const std::vector<int> excluded = ExcludedSoulIds();
    std::vector<Shared<BaseSoulData>> souls;
    // Souls already in this team are skipped, and so are those in other teams if the mode allows a
    // soul only one team.
    for (const auto& soul : picked->List)
        if (std::ranges::count(mTeamSoulHash, soul) == 0 && std::ranges::count(excluded, soul->ProtoID) == 0)
            souls.push_back(soul);
    if (souls.empty())
        co_return;
    const auto emptySlots = std::ranges::count(mTeamSoulSlots, nullptr, &TeamSoulSlot::SoulData);
    // The group is placed whole or not at all: three souls for two empty slots leave the team as
    // it was. This check also guarantees that the search in the loop below finds an empty slot
    // each time.
    if (emptySlots < std::ssize(souls))
    {
        ToastManager::Show(StringConstants::TOAST_TEAM_FULL, kToastSeconds);
        co_return;
    }
    for (const auto& soul : souls)
    {
        const auto empty = std::ranges::find(mTeamSoulSlots, nullptr, &TeamSoulSlot::SoulData);
        SetupSlot(static_cast<int>(empty - mTeamSoulSlots.begin()), soul);
        mTeamSoulHash.push_back(soul);
    }
    CopySlotDataToTempTeamArray();
    mIsModified = true;
    RefreshAll();
}

// One button does two jobs: it empties a full team, and otherwise fills the empty slots with the
// strongest souls of the list. Souls already in the team keep their slots.
void TeamSettingPanel::OnClickAutoInsert()
{
    DeselectTeamSlot();
    CloseToolTip();
    if (IsFullTeam())
    {
        for (int slot = 0; slot < std::ssize(mTeamSoulSlots); ++slot)
            SetupSlot(slot, nullptr);
        mTeamSoulHash.clear();
        battlePower = -1;
        RefreshAll();
        mIsModified = true;
        return;
    }

    std::vector<Shared<BaseSoulData>> candidates;
    // Only the souls the list shows now are considered, so the type tab and the exclusions limit
    // the choice. Souls in the team are left out, and so are dispatched ones if the mode refuses
    // them.
    for (const auto& soul : mScrollView->CellData())
        if (std::ranges::count(mTeamSoulHash, soul) == 0 && !(RefusesDispatched() && soul->IsDispatched()))
            candidates.push_back(soul);
    // The strongest come first, and the stable sort keeps the list's own order between souls of
    // equal power.
    std::ranges::stable_sort(candidates, std::greater{},
                             [](const auto& soul) { return StatusHelper::GetBattlePower(*soul); });
    if (candidates.size() > PartyData::kSlotCount)
        candidates.resize(PartyData::kSlotCount);
    if (candidates.empty())
        return;

    auto next = candidates.begin();
    // Filled slots are passed over without using up a candidate. If slot 0 is taken, slots 1 and 2
    // are empty and the candidates have powers 900, 700 and 500, then slot 1 gets 900 and slot 2
    // gets 700. Fewer candidates than empty slots leave the rest empty.
    for (int slot = 0; slot < std::ssize(mTeamSoulSlots) && next != candidates.end(); ++slot)
    {
        if (mTeamSoulSlots[slot]->SoulData)
            continue;
        Save().NewlyAddedSoul.erase((*next)->ProtoID);
        mTeamSoulHash.push_back(*next);
        // The iterator moves on only here, after the two lines above have used the same soul.
        SetupSlot(slot, *next++);
    }
    CopySlotDataToTempTeamArray();
    RefreshAll();
    mIsModified = true;
}

void TeamSettingPanel::OnclickedSoulPieceUpgrade()
{
    SoulOpeners::OpenSoulPieceUpgrade();
}

void TeamSettingPanel::OnFocusOut(bool toBackground)
{
    DeselectTeamSlot();
    CloseToolTip();
    PanelWindow<int>::OnFocusOut(toBackground);
}

// A drag starts only on a slot with a soul and while no slot is selected. pointingSlot comes from
// EnterSlot and ExitSlot; draggingSlot stays set until OnEndDrag and keeps clicks from being
// handled meanwhile.
void TeamSettingPanel::OnBeginDrag(const PointerEvent& event)
{
    if (draggingSlot || !pointingSlot || !pointingSlot->SoulData || IsTeamSlotSelected())
        return;
    draggingSlot = pointingSlot;
    draggingSlot->Grayscale(true);
    slotForDrag->Setup(draggingSlot->SoulData, mStageType);
    slotForDrag->Owner().SetActive(true);
    // The drag card is moved to the pointer at once, or it would first appear where the last drag
    // ended.
    OnDrag(event);
}

void TeamSettingPanel::OnDrag(const PointerEvent& event)
{
    if (draggingSlot)
        slotForDrag->Owner().SetPosition(Vec3(event.Position, 0));
}

void TeamSettingPanel::OnEndDrag(const PointerEvent&)
{
    if (!draggingSlot)
        return;
    slotForDrag->Owner().SetActive(false);
    draggingSlot->Grayscale(false);
    // Let go outside the slots or over its own slot, the soul stays where it was. Over another
    // slot, the two trade places, and an empty target simply takes the soul.
    if (pointingSlot && pointingSlot != draggingSlot)
    {
        const auto from = std::ranges::find(mTeamSoulSlots, draggingSlot) - mTeamSoulSlots.begin();
        const auto to = std::ranges::find(mTeamSoulSlots, pointingSlot) - mTeamSoulSlots.begin();
        SwapTeamSlots(static_cast<int>(from), static_cast<int>(to));
        pointingSlot->Glow(false);
    }
    draggingSlot = nullptr;
    RefreshAll();
    mIsModified = true;
}

void TeamSettingPanel::EnterSlot(Ref<TeamSoulSlot> slot)
{
    pointingSlot = slot;
    if (draggingSlot && slot != draggingSlot)
        slot->Glow(true);
}

void TeamSettingPanel::ExitSlot(Ref<TeamSoulSlot> slot)
{
    // The pointer may enter the next slot before it is reported to leave this one. The test keeps
    // that newer slot from being wiped.
    if (pointingSlot == slot)
        pointingSlot = nullptr;
    if (draggingSlot)
        slot->Glow(false);
}

void TeamSettingPanel::OnPointerClickTeamSlot(Ref<TeamSoulSlot>, int index)
{
    if (draggingSlot)
        return;
    if (IsTeamSlotSelected())
        DeselectTeamSlot();
    else
        OnPartyCellClicked(index);
}

// The arena fights with its one team: emptied, it is not left but said so, and the window stays for a soul.
bool TeamSettingPanel::KeepsEmptyArenaTeam()
{
    // The rule concerns the arena alone. It also steps aside while a save is running and when no
    // result is awaited, so the notice does not appear then.
    if (mStageType != StageType::ARENA || mClosing.IsRunning() || !mResultIndex)
        return false;
    // The slots are copied first, because emptying the team with the auto button does not write
    // the buffer.
    CopySlotDataToTempTeamArray();
    if (!IsEmpty(teamSettingBuffer["1"]))
        return false;
    PopupManager::Instance()->Open().SetSample(StringConstants::POPUP_TITLE_NOTICE,
                                               StringConstants::ARENA_NOT_ENOUGH_PARTY);
    return true;
}

// A shown team without a soul saves nothing, whatever was edited; the caller still hears which team was shown.
void TeamSettingPanel::Close()
{
    // A second press during the save finds mClosing running and does nothing, so the teams are not
    // sent twice.
    if (mClosing.IsRunning() || !mResultIndex || KeepsEmptyArenaTeam())
        return;
    // The window leaves the stack at once, so that the lobby shows the team while the save is on its way.
    if (WindowManager::Instance()->IsUpmostWindow(this))
        UntrackWindow();
    LobbyOpeners::ShowTeam(mCurrentTeamIndex);
    if (mTeamSoulHash.empty())
        return CleanUp(true);
    mClosing = Start(CoApplyPartyAndClose(true));
}

// Saves and closes for a caller that waits until it is done. Unlike Close, it leaves taking the
// window off the stack to CleanUp.
Routine TeamSettingPanel::ApplyPartyAndClose()
{
    co_await Start(CoApplyPartyAndClose(false));
}

Routine TeamSettingPanel::CoApplyPartyAndClose(bool isToHome)
{
    CopySlotDataToTempTeamArray();
    // ApplyPartyAndClose does not pass through KeepsEmptyArenaTeam, so the empty team is caught
    // here too. The routine waits for the notice and ends without CleanUp: the window stays open
    // and its result unanswered.
    if (mStageType == StageType::ARENA && IsEmpty(teamSettingBuffer["1"]))
    {
        co_await PopupManager::Instance()
            ->Open()
            .SetSample(StringConstants::POPUP_TITLE_NOTICE, StringConstants::ARENA_NOT_ENOUGH_PARTY)
            .AsyncResult();
        co_return;
    }
    // Without an edit nothing is sent, and the window goes straight to CleanUp.
    if (mIsModified)
    {
        TeamEdits edits{.Mode = mStageType, .Teams = teamSettingBuffer, .ShownKey = KeyOf(mCurrentTeamIndex)};
        const GameMode& mode = GameModes::Of(mStageType);
        // A mode may bring its own way to save, as the colosseum and the clan battle do. The save
        // routines just return when the request fails, so the window closes either way, with the
        // stored teams unchanged after a failure.
        if (mode.SaveTeams)
            co_await mode.SaveTeams(std::move(edits));
        else
            co_await SavePartyToServer(std::move(edits));
    }
    CleanUp(isToHome);
}

Routine TeamSettingPanel::SavePartyToServer(TeamEdits edits)
{
    const GameMode& mode = GameModes::Of(edits.Mode);
    PartyMap& stored = mode.TeamsOf(*DataManager::UserData());
    NetworkMessages::SetPartyRequest request{.PartyType = std::string(mode.PartyType)};
    for (const auto& [key, team] : edits.Teams)
    {
        const Shared<PartyData> party = ValueOr(stored, key);
        // Only teams that differ from the stored ones are sent. The comparison covers order and
        // length, so two souls that traded places count as a change, and so does a stored party
        // with fewer entries than the padded team.
        if (!party || party->SoulIDs != team)
            request.Parties[key] = team;
    }
    // Edits that were undone again leave nothing to send, and no request is made.
    if (request.Parties.empty())
        co_return;

    const auto sent = NetworkManager::Instance().SendRequest(request);
    co_await sent;
    if (!sent.IsSucceeded())
        co_return;
    // The stored teams change only after the request has succeeded, and the lobby is refreshed
    // after that so that it reads the new ones.
    request.Apply(stored);
    LobbyOpeners::UpdateTeam();
}

Routine TeamSettingPanel::SaveColosseumPartyToServer(TeamEdits edits)
{
    NetworkMessages::SetColosseumPartyRequest request;
    // Here the teams all go out together, changed or not.
    for (const auto& [key, team] : edits.Teams)
        request.Parties[key] = team;
    const auto sent = NetworkManager::Instance().SendRequest(request);
    co_await sent;
    // Two things must hold: the request itself got through, and the answer carries a true Result.
    if (!sent.IsSucceeded() || !sent.Result().Result)
        co_return;
    request.Apply(GameModes::Of(edits.Mode).TeamCount);
}

Routine TeamSettingPanel::ClanPartySave(TeamEdits edits)
{
    // Only the shown team is saved, whatever else the buffer holds.
    NetworkMessages::RequestClanWarSetParty request{.Party = edits.Teams[edits.ShownKey]};
    std::vector<Shared<BaseSoulData>> team;
    // Empty slots stay in the request as 0 but are left out of the team whose synergies and power
    // are worked out for Cp.
    for (const int id : request.Party)
        if (const auto soul = SoulOf(id))
            team.push_back(soul);
    const SynergyMap synergies = StatusHelper::GetAvailableSynergies(team);
    request.Cp = StatusHelper::GetTeamBattlePower(team, &synergies);
    const auto sent = NetworkManager::Instance().SendRequest(request);
    co_await sent;
    if (!sent.IsSucceeded())
        co_return;
    request.Apply();
    // The clan view is refreshed only if a hub exists; the saved team has been applied by then in
    // either case.
    if (ShellOpeners::HasHub())
        ClanOpeners::RefreshClanWarTeam();
}

void TeamSettingPanel::CleanUp(bool isToHome)
{
    SetCanvasVisible(false);
    // Close has already taken the window off the stack when isToHome is true. Otherwise it is done
    // here, and only if no other window lies on top.
    if (!isToHome && WindowManager::Instance()->IsUpmostWindow(this))
        UntrackWindow();
    // The result comes last, so whoever awaited Open goes on with the canvas already hidden, and
    // gets the shown team's index even if nothing was saved.
    mResultIndex.Finish(mCurrentTeamIndex);
}
