#pragma once

#include "core/data/enums/SocialEnums.h"
#include "core/state/BaseSoulData.h"
#include "core/text/SupportedCountry.h"

// Another player in one of the friend lists, with a helper soul per class; the one under ALL stands for them.
// The screens set the last three members: the list, the class tab and the soul picked.
struct FriendData
{
    uint64_t FriendID = 0;
    std::string Name;
    int Level = 0;
    SupportedCountry Nation{};
    int Grade = 0;
    DateTime LastPlayTime;
    std::string ClanName;
    int EmblemId = 0;
    Enumerations::FriendSendPointType SendPoint{};
    OrderedMap<Enumerations::CharacterType, Shared<BaseSoulData>> SoulData;
    Enumerations::FriendsType Type{};
    Enumerations::CharacterType SoulIndex{};
    Shared<BaseSoulData> CurrentSoulData;

    static void Describe(Members<FriendData>& m);
};
