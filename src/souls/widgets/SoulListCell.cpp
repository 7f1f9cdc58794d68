/*
 * Implements three list cells that each pass their element on to a `SoulSlot` and add marks of
 * their own. `UpdateContent` stores the element and sets up the slot; `OnSelectionUpdate` then
 * changes marks without setting up the slot again.
 */
#include "souls/widgets/SoulListCell.h"

#include "core/state/DataManager.h"
#include "core/state/UserData.h"
#include "engine/ui/Selectable.h"
#include "souls/widgets/SoulSlot.h"

REGISTER_COMPONENT(SoulListCell);
REGISTER_COMPONENT(ProfileSoulListCell);
REGISTER_COMPONENT(SoulProtoListCell);

void SoulListCell::Describe(Members<SoulListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mSoulSlot)).Action(NAMED(OnPress));
}

// A list that is merely shown again does not refill its cells.
void SoulListCell::OnEnable()
{
    // `OnDisable` dropped the soul, but the slot still holds its record.
    CurrentSoulData = mSoulSlot->GetSoulData();
}

void SoulListCell::UpdateContent(const Shared<BaseSoulData>& soul)
{
    CurrentSoulData = soul;
    // Has to precede `Setup`, which reads the stage type to decide on the dispatch mark.
    mSoulSlot->SetStageType(GetStageType());
    mSoulSlot->Setup(soul, false, true);
}

void SoulListCell::OnSelectionUpdate(int flags)
{
    // The flags are bits: 3 shows both the selection and the team mark, 2 the team mark alone.
    mSoulSlot->SetSelected(flags & Select);
    mSoulSlot->SetAsTeam(flags & Team);
    // Asks the soul again, so the mark goes once the soul no longer counts as newly added.
    mSoulSlot->SetNewSoul(true);
}

void SoulListCell::OnPress()
{
    if (const auto panel = GetInParents<ITeamSettingPanel>())
        panel->OnClickSoulDetailInfo(CurrentSoulData);
}

Enumerations::StageType SoulListCell::GetStageType() const
{
    const auto panel = GetInParents<ITeamSettingPanel>();
    return panel ? panel->CurrentStageType() : Enumerations::StageType::NONE;
}

Ref<Selectable> SoulListCell::GetSelectableToDisable() const
{
    return Get<Selectable>();
}

void ProfileSoulListCell::Describe(Members<ProfileSoulListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mSoulSlot)).Field(NAMED(mSetting));
}

void ProfileSoulListCell::UpdateContent(const Shared<BaseSoulData>& soul)
{
    mSoulData = soul;
    mSoulSlot->Setup(soul, false, true);
    // The argument is not read; the call refreshes the leader mark for the soul just stored.
    OnSelectionUpdate(1);
}

void ProfileSoulListCell::OnSelectionUpdate(int)
{
    const auto isShown = [this](const auto& leader) {
        // Compares prototype ids, not pointers, and passes over empty leader entries.
        return mSoulData && leader.second && leader.second->ProtoID == mSoulData->ProtoID;
    };
    mSetting->SetActive(std::ranges::any_of(DataManager::UserData()->LeaderSoulInfos, isShown));
}

void SoulProtoListCell::Describe(Members<SoulProtoListCell>& m)
{
    m.Base<RecyclingCell>().Field(NAMED(mSoulSlot)).Field(NAMED(mObj_HaveNot));
}

void SoulProtoListCell::UpdateContent(const Shared<ProtoData::SoulProto>& proto)
{
    mCurrentProto = proto;
    mSoulSlot->Setup(proto);
    const Shared<BaseSoulData> record = ValueOr(DataManager::UserData()->AvailableSouls, proto->ID);
    // Needs a record whose `HasSoul` is false; without a record the mark stays off.
    mObj_HaveNot->SetActive(record && !record->HasSoul());
}

Ref<Selectable> SoulProtoListCell::GetSelectableToDisable() const
{
    return Get<Selectable>();
}
