#pragma once

#include "engine/reflect/JsonValue.h"
#include "engine/reflect/Members.h"
#include "engine/runtime/OrderedMap.h"

// One team of five souls.
struct PartyData
{
    static constexpr int kSlotCount = 5;

    std::string PartyType;
    int TeamID = 0;
    // Soul prototype ids, 0 for an empty slot. The first is the leader.
    std::vector<int> SoulIDs = std::vector<int>(kSlotCount);

    void SetClanParty(const std::vector<int>& soulList);

    void OnDeserialized();
    static void Describe(Members<PartyData>& m);

private:
    JsonExtensionData mExtensionData;
};

// Teams by their number as text; "1" is the first.
using PartyMap = OrderedMap<std::string, Shared<PartyData>>;
