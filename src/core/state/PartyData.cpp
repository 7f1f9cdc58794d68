#include "core/state/PartyData.h"

#include "core/data/json/JsonConverters.h"

void PartyData::SetClanParty(const std::vector<int>& soulList)
{
    PartyType = "CLAN";
    TeamID = 1;
    SoulIDs = soulList;
    SoulIDs.resize(kSlotCount);
}

void PartyData::OnDeserialized()
{
    SoulIDs = JsonConverters::JsonConverterUtil::GetArray<int>(mExtensionData, "charId_{0}", 0, kSlotCount - 1);
    // The slots are written back from here, but need not keep the whole answer alive.
    for (const auto& [name, value] : std::exchange(mExtensionData, {}).Entries())
        mExtensionData.Set(name, value);
}

void PartyData::Describe(Members<PartyData>& m)
{
    m.Json("partyType", &PartyData::PartyType)
        .Json("teamId", &PartyData::TeamID)
        .JsonExtension(&PartyData::mExtensionData)
        .AfterRead(&PartyData::OnDeserialized);
}
