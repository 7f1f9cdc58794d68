/*
 * Shows a team in a row of slots and answers questions about it. For the player's team, a key
 * picks the party, its ids become souls by place, and these fill the slots, the synergies, the
 * battle power and the name. Another player's team goes straight into the slots. The soul queries
 * read what the slots hold, while the battle power is worked out from the list that the last
 * refresh of the player's own team left.
 */
#include "souls/widgets/TeamSoulSlotList.h"

#include "core/state/DataManager.h"
#include "core/state/GameModes.h"
#include "core/state/UserData.h"
#include "core/stats/StatusHelper.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "souls/team/TeamSoulSlot.h"
#include "ui/format/NumberFormats.h"
#include "ui/parts/OptionalParts.h"

REGISTER_COMPONENT(TeamSoulSlotList);

using Enumerations::StageType;

namespace
{
constexpr int kFirstTeamNameText = 700009;
// Gives exactly kSlotCount ids, with 0 for an empty place, so a team without a record reads as an
// empty team.
std::vector<int> IdsOf(const PartyMap& teams, const std::string& key)
{
    const Shared<PartyData> team = ValueOr(teams, key);
    std::vector<int> ids = team ? team->SoulIDs : std::vector<int>();
    ids.resize(PartyData::kSlotCount);
    return ids;
}
} // namespace

void TeamSoulSlotList::Describe(Members<TeamSoulSlotList>& m)
{
    m.Field(NAMED(mTeamSoulSlots)).Optional(NAMED(mTeamDropDown)).Optional(NAMED(mText_BattlePower));
    m.Optional(NAMED(mText_TeamName)).Optional(NAMED(mObj_UpEffect)).Optional(NAMED(mObj_UpImage));
    m.Optional(NAMED(mObj_DownEffect)).Optional(NAMED(mObj_DownImage));
}

int TeamSoulSlotList::TeamNameTextId(const std::string& teamKey)
{
    // Text that is not a number becomes 0 in atoi, and the clamp raises it to 1. Key "3" gives
    // 700009 + 3 - 1 = 700011, and "9" is held to 5 and gives 700013.
    return kFirstTeamNameText + std::clamp(std::atoi(teamKey.c_str()), 1, 5) - 1;
}

void TeamSoulSlotList::RefreshMyTeamInfo(int teamIndex, StageType stageType, bool illust, bool stand)
{
    if (mTeamDropDown)
        mTeamDropDown->SetValueSilently(teamIndex);
    // The chooser counts from 0 and the keys from 1, so index 0 shows team "1".
    RefreshMyTeamInfo(std::to_string(teamIndex + 1), stageType, illust, stand);
}

void TeamSoulSlotList::RefreshMyTeamInfo(std::string teamKey, StageType stageType, bool, bool)
{
    const UserData& player = *DataManager::UserData();
    const GameMode& mode = GameModes::Of(stageType);
    // The key is replaced before the lookup, so the room check and the team name below use the
    // sole team too.
    if (!mode.SoleTeamKey.empty())
        teamKey = mode.SoleTeamKey;
    const std::vector<int> ids = IdsOf(mode.TeamsOf(player), teamKey);

    // This list keeps the gaps, so that a soul stays at its place, while mCurrentTeamSoulList is
    // packed. Ids that start 7, 0, 9 give soul, null, soul here and two neighbours there.
    std::vector<Shared<BaseSoulData>> bySlot(ids.size());
    mCurrentTeamSoulList.clear();
    for (size_t slot = 0; slot < ids.size(); ++slot)
    {
        if (ids[slot] == 0)
            continue;
        // A clan team may name a soul that the player no longer has a record of.
        bySlot[slot] = ValueOr(player.AvailableSouls, ids[slot]);
        if (bySlot[slot])
            mCurrentTeamSoulList.push_back(bySlot[slot]);
    }
    // Synergies depend on the whole team, so no slot is set up until the loop above has collected
    // every soul.
    const SynergyMap synergies = StatusHelper::GetAvailableSynergies(mCurrentTeamSoulList);
    const bool onSelected = CanSoulSetting(teamKey, StageType::NONE);
    for (size_t slot = 0; slot < mTeamSoulSlots.size() && slot < bySlot.size(); ++slot)
    {
        mTeamSoulSlots[slot]->Setup(bySlot[slot], stageType, onSelected);
        mTeamSoulSlots[slot]->SetupSynergyInfo(&synergies);
    }
    OptionalParts::SetText(mText_BattlePower, InterfaceUtility::FormatCurrency(GetTeamBattlePower()));
    if (mText_TeamName)
        mText_TeamName->SetTextId(TeamNameTextId(teamKey));
}

void TeamSoulSlotList::RefreshOtherTeamInfo(const std::vector<Shared<BaseSoulData>>& souls, StageType stageType, bool,
                                            bool)
{
    for (size_t slot = 0; slot < mTeamSoulSlots.size(); ++slot)
    {
        // Places past the end of the list are set up with null, so they are not left with a soul
        // from an earlier team.
        mTeamSoulSlots[slot]->Setup(slot < souls.size() ? souls[slot] : nullptr, stageType);
        mTeamSoulSlots[slot]->HideAddMark();
    }
}

Shared<BaseSoulData> TeamSoulSlotList::GetFirstSoul() const
{
    for (const auto& slot : mTeamSoulSlots)
        if (slot->SoulData)
            return slot->SoulData;
    return nullptr;
}

Shared<BaseSoulData> TeamSoulSlotList::SoulAt(int place) const
{
    // A place outside the row makes at throw; an empty place gives null.
    return mTeamSoulSlots.at(place)->SoulData;
}

int TeamSoulSlotList::SoulSlotCount() const
{
    return static_cast<int>(
        std::ranges::count_if(mTeamSoulSlots, [](const auto& slot) { return slot->SoulData != nullptr; }));
}

bool TeamSoulSlotList::HasDispathedSoul() const
{
    return std::ranges::any_of(mTeamSoulSlots,
                               [](const auto& slot) { return slot->SoulData && slot->SoulData->IsDispatched(); });
}

int TeamSoulSlotList::GetTeamBattlePower() const
{
    if (mCurrentTeamSoulList.empty())
        return 0;
    const SynergyMap synergies = StatusHelper::GetAvailableSynergies(mCurrentTeamSoulList);
    return StatusHelper::GetTeamBattlePower(mCurrentTeamSoulList, &synergies);
}

bool TeamSoulSlotList::CanSoulSetting(const std::string& teamKey, StageType stageType)
{
    const UserData& player = *DataManager::UserData();
    // Only COLOSSEUM has its own parties here; other types, NONE included, are checked against the
    // ordinary ones.
    const PartyMap& teams = stageType == StageType::COLOSSEUM ? player.ColosseumParties : player.Parties;
    const Shared<PartyData> team = ValueOr(teams, teamKey);
    // Nothing has been placed in a team without a record, so this answers true without counting
    // souls.
    if (!team)
        return true;
    const auto placed = std::ranges::count_if(team->SoulIDs, [](int id) { return id != 0; });
    // The map can hold records for which HasSoul is false, so its size would count too many. With
    // 3 placed, 3 owned souls give false and 4 give true.
    const auto owned =
        std::ranges::count_if(player.AvailableSouls, [](const auto& entry) { return entry.second->HasSoul(); });
    return placed < owned;
}

void TeamSoulSlotList::SetItemDataTeamInfo(const ItemMap& items)
{
    for (const auto& slot : mTeamSoulSlots)
        slot->SetupItemData(items);
}

void TeamSoulSlotList::SetupElement(Enumerations::ElementalType element)
{
    for (const auto& slot : mTeamSoulSlots)
        if (slot->SoulData)
            slot->SetupElement(element);
}

void TeamSoulSlotList::InitSouls()
{
    for (const auto& slot : mTeamSoulSlots)
        slot->Setup(nullptr, StageType::NONE);
}

void TeamSoulSlotList::OnUpEffects(int index, bool isOn, bool both)
{
    // An index outside a list is skipped, as these optional lists may be empty or shorter than the
    // row.
    const auto show = [index](const std::vector<Ref<Object>>& parts, bool on) {
        if (index >= 0 && index < std::ssize(parts))
            OptionalParts::Show(parts[index], on);
    };
    show(mObj_UpEffect, isOn);
    show(mObj_UpImage, isOn);
    // With both set, the down parts follow the up parts, so isOn shows or hides all four.
    // Otherwise they are opposites, and exactly one direction is on.
    show(mObj_DownEffect, both ? isOn : !isOn);
    show(mObj_DownImage, both ? isOn : !isOn);
}

void TeamSoulSlotList::SetTeamSoulAction(std::function<void(int)> listener)
{
    if (!mTeamDropDown)
        return;
    // Dropping the earlier subscription first keeps a single listener however often this is
    // called.
    mTeamDropDown->Changed.Unsubscribe(mTeamListener);
    mTeamListener = mTeamDropDown->Changed.Subscribe(this, std::move(listener));
}

void TeamSoulSlotList::OnValueChangeTeam(int value)
{
    // Raises the event by hand with the given value; the chooser's own selection is not set here.
    if (mTeamDropDown)
        mTeamDropDown->Changed(value);
}
