/*
 * Fills the row from one of the player's teams and opens the team or the soul window on a click.
 * `UpdatePortrait` keeps the index that the click handlers use later. The current souls are read
 * back from the slots, not from the team, so they are those of the last update.
 */
#include "souls/widgets/SoulPortraitList.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "core/storage/StoredRecords.h"
#include "engine/ui/Image.h"
#include "souls/SoulOpeners.h"
#include "souls/widgets/SoulSlot.h"

REGISTER_COMPONENT(SoulPortraitList);

namespace
{
// Inclusive: `OnClickSoul` accepts the indexes 0 to 5.
constexpr int kLastTeamIndex = 5;
}

void SoulPortraitList::Describe(Members<SoulPortraitList>& m)
{
    m.Field(NAMED(soulSlots)).Field(NAMED(elemImgsOfSlot)).Field(NAMED(ElementalColor));
    m.Action(NAMED(OnClick)).Action(NAMED(ShowTeamSetting)).Action(NAMED(OnClickSoul));
}

void SoulPortraitList::UpdatePortrait(int teamIndex)
{
    // Only the stored index is clamped: -1 is saved as 0, but the member keeps -1, and
    // `OnClickSoul` then does nothing.
    StoredRecords::Instance().GameSave.StageTeamIndex = std::max(teamIndex, 0);
    selectedTeamIndex = teamIndex;

    // Teams are keyed from 1, so index 0 looks up 1.
    const Shared<PartyData> team = ValueOr(DataManager::UserData()->Parties, ToText(teamIndex + 1));
    for (size_t place = 0; place < soulSlots.size(); ++place)
    {
        // Places beyond the team's ids get null, which clears a portrait left by a larger team.
        const auto soul =
            team && place < team->SoulIDs.size() ? DataManager::Souls().Find(team->SoulIDs[place]) : nullptr;
        soulSlots[place]->Setup(soul, SoulSlot::UsePlace::MainPanel);
        elemImgsOfSlot.at(place)->SetColor(ElementalColor[soul ? soul->Elemental : Enumerations::ElementalType::None]);
    }
}

std::vector<Shared<BaseSoulData>> SoulPortraitList::GetCurrentTeamSouls() const
{
    std::vector<Shared<BaseSoulData>> souls;
    for (const Ref<SoulSlot>& slot : soulSlots)
    {
        if (slot->IsSoulData())
            souls.push_back(slot->GetSoulData());
    }
    return souls;
}

void SoulPortraitList::OnClick(int index)
{
    if (index < std::ssize(soulSlots))
        ShowTeamSetting();
}

void SoulPortraitList::ShowTeamSetting()
{
    SoulOpeners::OpenTeamSetting(std::max(selectedTeamIndex, 0), Enumerations::StageType::NONE);
}

void SoulPortraitList::OnClickSoul()
{
    if (selectedTeamIndex < 0 || selectedTeamIndex > kLastTeamIndex)
        return;
    SoulOpeners::OpenSoulPanel(GetCurrentTeamSouls());
}
